#include "common/version_text.h"

namespace tl {

std::string versionLine(std::string_view program) {
    return std::string(program) + " " + TL_VERSION + "\n";
}

}  // namespace tl
