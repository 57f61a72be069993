#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tl {

// Whole-file reads and writes whose failures name the file: "/site/flatten.txt: File not found".
class NamedFile {
public:
    static std::string read(const std::filesystem::path& file);
    // Replaces the file whole, as TextFile::replaceText does.
    static void replace(const std::filesystem::path& file, std::string_view text);
};

}  // namespace tl
