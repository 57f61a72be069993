/*
 * Copies the text, turning each byte below 0x20 into "?" and leaving every other byte unchanged.
 */
#include "common/shown_text.h"

#include <algorithm>

namespace tl {

std::string shownText(std::string_view text) {
    std::string shown(text);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; },
        '?');
    return shown;
}

}  // namespace tl
