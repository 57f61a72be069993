#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// Plain text files: lines end in CR LF when written; CR LF and bare LF both end a line when read.
// Failures are thrown as tl::Failure (53 file not found, 75 path or file access error, 61 disk
// full), their descriptions naming the file.
class TextFile {
public:
    // Splits text into lines. A last line without a line end counts; an empty text has no lines.
    static std::vector<std::string> splitLines(std::string_view text);
    // The same lines as views into the text, without a copy per line.
    static std::vector<std::string_view> splitLineViews(std::string_view text);

    // Reads a whole file and splits it into lines.
    static std::vector<std::string> readLines(const std::filesystem::path& path);
    static std::string readAll(const std::filesystem::path& path);
    // Reads a whole text file without the UTF-8 byte-order mark that some editors put first.
    static std::string readText(const std::filesystem::path& path);
    static std::string_view withoutByteOrderMark(std::string_view text);
    // Reads a text file block by block and hands each line to onLine, as splitLines would split
    // it, without a byte-order mark first; the view lasts until onLine returns. Holds only a block
    // and one line in memory.
    static void forEachLine(const std::filesystem::path& path,
                            const std::function<void(std::string_view)>& onLine);

    // Appends lines (each followed by CR LF), creating the file when it is missing. With durable
    // set, the data is flushed to the disk before the call returns.
    static void appendLines(const std::filesystem::path& path,
                            const std::vector<std::string>& lines, bool durable = false);

    // Appends the text as it is, creating the file when it is missing: one write, cut back off
    // when it falls short, so that the file gains all of it or nothing.
    static void appendText(const std::filesystem::path& path, std::string_view text,
                           bool durable = false);

    // Creates or empties the file and writes the lines.
    static void writeLines(const std::filesystem::path& path,
                           const std::vector<std::string>& lines);

    // Creates or empties the file and writes the text as it is.
    static void writeText(const std::filesystem::path& path, std::string_view text);

    // Creates a file that must not exist yet (75 when it does), writes the text and flushes it to
    // the disk; a file that cannot be written whole is removed again.
    static void createNew(const std::filesystem::path& path, std::string_view text);

    // Flushes a folder's entries (files created, renamed or removed in it) to the disk.
    static void syncFolder(const std::filesystem::path& folder);

    // Creates the file empty when it is missing; leaves an existing file alone.
    static void touch(const std::filesystem::path& path);

    // Deletes a file; returns false, without a failure, when it could not be deleted.
    static bool remove(const std::filesystem::path& path) noexcept;

    // True when a regular file of that name exists.
    static bool exists(const std::filesystem::path& path) noexcept;

    // Replaces the file whole: the text goes into a new file beside it ("<name>.new"), which is
    // flushed to the disk and renamed over the file, then the folder is flushed. A failure at any
    // point leaves the old file as it was; a kill leaves either the old file or the new one.
    static void replaceText(const std::filesystem::path& path, std::string_view text);
};

}  // namespace tl
