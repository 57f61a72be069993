#pragma once

#include <string>
#include <string_view>

namespace tl {

// Whether an area name can serve as the base of the file names a build derives from it
// ("<name>.sca", "<name>.bgl", "<name>-flatten.txt") on Windows, and so on any system.
class AreaNameCheck {
public:
    // The longest derived name adds "-flatten.txt" and must stay within 255 characters.
    static constexpr std::size_t maxLength = 255 - 12;

    // Why the name cannot be used, or an empty text when it can.
    static std::string problem(std::string_view name);

    static bool usable(std::string_view name) { return problem(name).empty(); }

    // Throws a Failure numbered 52 (bad file name) that says why the name cannot be used.
    static void require(std::string_view name);

    // The base of the file names a build derives from the name: the name itself on Windows, in
    // its ANSI code page; elsewhere its UTF-8 text, so that a name written on Windows gives the
    // file name its characters spell ("M\xFCller" becomes "Müller").
    static std::string fileBase(std::string_view name);

    // Whether the build writes files for an area of that name: a usable name once made a file
    // base. Other areas are refused or passed over and write nothing.
    static bool givesFiles(std::string_view name) { return usable(fileBase(name)); }

    // Whether two names give the same file names on Windows, whose file names are case-blind:
    // equal once ASCII letters are folded to one case (other bytes compare as they are).
    static bool sameFileName(std::string_view a, std::string_view b);
};

}  // namespace tl
