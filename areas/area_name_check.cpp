#include "areas/area_name_check.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/failure.h"
#include "common/local_text.h"
#include "common/shown_text.h"

namespace tl {

namespace {

constexpr std::string_view forbidden = "<>:\"/\\|?*";

// Device names that Windows keeps whatever extension follows them.
bool isDeviceName(std::string_view base) {
    std::string upper(base);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
        if (upper == device) {
            return true;
        }
    }
    if (upper.size() < 4 || (upper.substr(0, 3) != "COM" && upper.substr(0, 3) != "LPT")) {
        return false;
    }
    // A digit, or a superscript one, two or three in the ANSI code page or in UTF-8.
    const std::string_view suffix = std::string_view(upper).substr(3);
    constexpr std::array<std::string_view, 6> superscripts = {"\xB9",     "\xB2",     "\xB3",
                                                              "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    return (suffix.size() == 1 && std::isdigit(static_cast<unsigned char>(suffix[0]))) ||
           std::find(superscripts.begin(), superscripts.end(), suffix) != superscripts.end();
}

// The name as messages show it.
std::string shown(std::string_view name) {
    return "area name \"" + shownText(name) + "\"";
}

}  // namespace

std::string AreaNameCheck::problem(std::string_view name) {
    if (name.empty()) {
        return "the area name is empty";
    }
    if (name.size() > maxLength) {
        return shown(name) + " is longer than " + std::to_string(maxLength) + " characters";
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return shown(name) + " holds a control character";
        }
        if (forbidden.find(c) != std::string_view::npos) {
            return shown(name) + " holds the character " + c + ", which file names may not hold";
        }
    }
    if (name.back() == '.' || name.back() == ' ') {
        return shown(name) + " ends in a dot or a space";
    }
    std::string_view base = name.substr(0, name.find('.'));
    base = base.substr(0, base.find_last_not_of(' ') + 1);
    if (isDeviceName(base)) {
        return shown(name) + " is the name of a device";
    }
    return {};
}

void AreaNameCheck::require(std::string_view name) {
    if (const std::string why = problem(name); !why.empty()) {
        throw Failure(FailureCode::BadFileName, why);
    }
}

std::string AreaNameCheck::fileBase(std::string_view name) {
#ifdef _WIN32
    return std::string(name);
#else
    return LocalText::toUtf8(name);
#endif
}

bool AreaNameCheck::sameFileName(std::string_view a, std::string_view b) {
    // ASCII only, whatever the locale says of other bytes.
    const auto fold = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return fold(x) == fold(y); });
}

}  // namespace tl
