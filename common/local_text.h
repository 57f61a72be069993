#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tl {

// The program's texts (area names, what the window shows) are in the system's local 8-bit
// encoding: the ANSI code page on Windows, UTF-8 elsewhere. GeoJSON and KML hold UTF-8.
class LocalText {
public:
    // A local text in UTF-8. Elsewhere than Windows a text that is not valid UTF-8 is taken as
    // Windows-1252, as flatten.txt written on Windows holds it; a byte that code page leaves
    // unassigned becomes U+FFFD.
    static std::string toUtf8(std::string_view local);

    // A UTF-8 text in the local encoding; none when it is not valid UTF-8 or holds a character
    // that the local encoding lacks.
    static std::optional<std::string> fromUtf8(std::string_view utf8);
};

}  // namespace tl
