#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// Areas whose names give one source file: names compare as Windows file names do, without
// regard to case, after the build has made them file bases. Names that give no files (empty, or
// no file name) clash with nothing.
class NameClashes {
public:
    struct Clash {
        std::size_t earlier;  // the first name that gives the same files, by its index
        std::size_t later;
    };

    // A name line of the area file.
    struct Named {
        std::string name;
        std::size_t line = 0;  // 1-based
    };

    // Each name that repeats an earlier one, in order, paired with the first of its kind.
    static std::vector<Clash> find(const std::vector<Named>& names);

    // The name lines of an area file, read to its end whatever its other lines hold; a Failure
    // when it cannot be read.
    static std::vector<Named> namesIn(const std::filesystem::path& areaFile);

    // The first of the names that gives the same files as the name, or none.
    static const Named* earlierOf(std::string_view name, const std::vector<Named>& names);

    // The source file that a name gives: "<file base>.sca".
    static std::string sourceFile(std::string_view name);
};

}  // namespace tl
