/*
 * Reads and writes whole text files through a platform file handle that turns each system error
 * into a Failure naming the file. Reads either load the whole file or, in forEachLine, stream it
 * in blocks. A leading byte-order mark is dropped where asked, and lines are split on "\n" with a
 * "\r" before it removed. Writes join lines with "\r\n" and go through one FileHandle, opened in a
 * Mode that decides whether the file is created, kept, emptied or must be new; a write that fails
 * partway is cut back off. replaceText and createNew flush to disk, and replaceText swaps in a
 * finished temporary file by rename.
 */
#include "common/text_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <system_error>

#include "common/failure.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace tl {
namespace {

// Each Mode picks the open flags in FileHandle: read opens an existing file; append and create
// keep existing content and create a missing file; truncate empties or creates; createNew fails
// when the file exists.
enum class Mode { read, append, truncate, create, createNew };

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The failure of an operation on a file, naming the file and, for access failures, the system's
// reason.
Failure fileFailure(FailureCode code, const std::filesystem::path& path,
                    const std::string& reason) {
    // Only the file name, not its folder, goes into the failure, and the system's reason is kept
    // only for PathFileAccess.
    return Failure::aboutFile(code, path.filename().string(),
                              code == FailureCode::PathFileAccess ? reason : std::string());
}

#ifdef _WIN32

FailureCode codeFor(DWORD error, Mode mode) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return FailureCode::FileNotFound;
        case ERROR_PATH_NOT_FOUND:
            // When reading, a missing folder is reported like a missing file; in a writing mode
            // the file itself would have been created, so the folder is what is missing.
            return mode == Mode::read ? FailureCode::FileNotFound : FailureCode::PathNotFound;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FailureCode::DiskFull;
        default:
            // Every other error, such as denied access, becomes PathFileAccess carrying the
            // system's text.
            return FailureCode::PathFileAccess;
    }
}

Failure failureFor(DWORD error, Mode mode, const std::filesystem::path& path) {
    std::string reason = std::system_category().message(static_cast<int>(error));
    // Trims trailing line breaks, dots and spaces from the system message: a message ending in
    // ".\r\n" ends at its last word.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == '.' || reason.back() == ' ')) {
        reason.pop_back();
    }
    return fileFailure(codeFor(error, mode), path, reason);
}

// An open file, closed when it goes out of scope.
class FileHandle {
public:
    FileHandle(const std::filesystem::path& path, Mode mode) : mode_(mode), path_(path) {
        // Readers get read access only, every writing mode write access only; the share flags let
        // other opens read, write or delete the file meanwhile.
        const DWORD access = mode == Mode::read ? GENERIC_READ : GENERIC_WRITE;
        // append and create both map to OPEN_ALWAYS, which creates a missing file and keeps an
        // existing one; appending comes from write seeking to the end each time.
        const DWORD disposition = mode == Mode::read        ? OPEN_EXISTING
                                  : mode == Mode::truncate  ? CREATE_ALWAYS
                                  : mode == Mode::createNew ? CREATE_NEW
                                                            : OPEN_ALWAYS;
        handle_ = CreateFileW(path.c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            throw failureFor(GetLastError(), mode, path);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }

    std::uint64_t size() const {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle_, &size)) {
            throw failureFor(GetLastError(), mode_, path_);
        }
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    std::size_t read(char* data, std::size_t count) {
        DWORD got = 0;
        // One read asks for at most MAXDWORD bytes, so callers loop until their count is reached;
        // 0 bytes read means the end of the file.
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(count, MAXDWORD));
        if (!ReadFile(handle_, data, wanted, &got, nullptr)) {
            throw failureFor(GetLastError(), mode_, path_);
        }
        return got;
    }

    // Writes at the end in one call; a short write is cut back off before the failure.
    void write(std::string_view data) {
        // The old end offset is kept in start so that a partial write can be cut back to it.
        LARGE_INTEGER start{};
        if (!SetFilePointerEx(handle_, LARGE_INTEGER{}, &start, FILE_END)) {
            throw failureFor(GetLastError(), mode_, path_);
        }
        if (data.size() > MAXDWORD) {
            throw fileFailure(FailureCode::PathFileAccess, path_, "too much at once");
        }
        DWORD written = 0;
        const BOOL ok =
            WriteFile(handle_, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
        if (ok && written == data.size()) {
            return;
        }
        // WriteFile succeeding with fewer bytes than asked is treated as a full disk.
        const DWORD error = ok ? ERROR_DISK_FULL : GetLastError();
        // The file is cut back only when something was written; if the seek fails, the written
        // bytes stay and the write's error is still thrown.
        if (written > 0 && SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN)) {
            SetEndOfFile(handle_);
        }
        throw failureFor(error, mode_, path_);
    }

    void flush() {
        if (!FlushFileBuffers(handle_)) {
            throw failureFor(GetLastError(), mode_, path_);
        }
    }

    void close() {
        const HANDLE handle = handle_;
        // Marked closed before CloseHandle, so the destructor never closes the handle again, even
        // when this throws.
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) {
            throw failureFor(GetLastError(), mode_, path_);
        }
    }

private:
    HANDLE handle_;
    Mode mode_;
    std::filesystem::path path_;
};

#else

FailureCode codeFor(int error, Mode mode) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            // Every writing mode uses O_CREAT, so there ENOENT or ENOTDIR means a folder on the
            // path is missing; when reading it means the file is missing.
            return mode == Mode::read ? FailureCode::FileNotFound : FailureCode::PathNotFound;
        case ENOSPC:
        case EDQUOT:
        // EFBIG, a file over the size limit, counts as a full disk too.
        case EFBIG:
            return FailureCode::DiskFull;
        default:
            return FailureCode::PathFileAccess;
    }
}

Failure failureFor(int error, Mode mode, const std::filesystem::path& path) {
    return fileFailure(codeFor(error, mode), path, std::generic_category().message(error));
}

// An open file, closed when it goes out of scope.
class FileHandle {
public:
    FileHandle(const std::filesystem::path& path, Mode mode) : mode_(mode), path_(path) {
        const int flags = mode == Mode::read        ? O_RDONLY
                          : mode == Mode::append    ? O_WRONLY | O_APPEND | O_CREAT
                          : mode == Mode::truncate  ? O_WRONLY | O_TRUNC | O_CREAT
                          : mode == Mode::createNew ? O_WRONLY | O_CREAT | O_EXCL
                                                    : O_WRONLY | O_CREAT;
        // open is retried while a signal interrupts it; O_CLOEXEC keeps the descriptor from
        // programs this process starts, and 0666 is narrowed by the umask.
        do {
            fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) {
            throw failureFor(errno, mode, path);
        }
        struct stat status {};
        // A folder or device that opens is rejected as "not a file"; the descriptor is closed here
        // because the destructor does not run when the constructor throws.
        if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd_);
            throw fileFailure(FailureCode::PathFileAccess, path, "not a file");
        }
        // The size is taken once at open, so size() reports the file as it was then.
        size_ = static_cast<std::uint64_t>(status.st_size);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    std::uint64_t size() const { return size_; }

    std::size_t read(char* data, std::size_t count) {
        ssize_t got = 0;
        do {
            got = ::read(fd_, data, count);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            throw failureFor(errno, mode_, path_);
        }
        return static_cast<std::size_t>(got);
    }

    // Writes in one call; a short write is cut back off before the failure, so that no partial
    // line stays in the file.
    void write(std::string_view data) {
        ssize_t written = 0;
        do {
            written = ::write(fd_, data.data(), data.size());
        } while (written < 0 && errno == EINTR);
        if (written == static_cast<ssize_t>(data.size())) {
            return;
        }
        // A short write without an error code means the disk (or the size limit) is full.
        const int error = written < 0 ? errno : ENOSPC;
        if (written > 0) {
            // After the write the offset stands just past the written bytes, so end - written is
            // the old end: 100 bytes plus 40 of 60 written gives 140, cut back to 100.
            const off_t end = ::lseek(fd_, 0, SEEK_CUR);
            // A failing truncate throws its own error instead of the write's.
            if (end >= written && ::ftruncate(fd_, end - written) != 0) {
                throw failureFor(errno, mode_, path_);
            }
        }
        throw failureFor(error, mode_, path_);
    }

    void flush() {
        if (::fsync(fd_) != 0) {
            throw failureFor(errno, mode_, path_);
        }
    }

    void close() {
        const int fd = fd_;
        // Marked closed first for the same reason as on Windows; EINTR from close is not reported
        // as a failure.
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            throw failureFor(errno, mode_, path_);
        }
    }

private:
    int fd_ = -1;
    Mode mode_;
    std::filesystem::path path_;
    std::uint64_t size_ = 0;
};

#endif

// Ends every line, the last one too, with "\r\n" after reserving the exact size: {"a", "bc"} gives
// "a\r\nbc\r\n", 7 bytes.
std::string joinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// The file is opened, and so created or emptied as mode says, even for empty text; durable adds a
// flush to disk before the close.
void write(const std::filesystem::path& path, std::string_view text, Mode mode, bool durable) {
    FileHandle file(path, mode);
    if (!text.empty()) {
        file.write(text);
    }
    if (durable) {
        file.flush();
    }
    file.close();
}

// Renames a file over another in one step; the old one stays until the new one takes its place.
void renameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Failure codes are chosen as for a write, so a missing target folder gives PathNotFound.
        throw failureFor(GetLastError(), Mode::truncate, to);
    }
#else
    if (::rename(from.c_str(), to.c_str()) != 0) {
        throw failureFor(errno, Mode::truncate, to);
    }
#endif
    // The rename lasts once the folder that holds the name is on the disk.
    TextFile::syncFolder(to.parent_path().empty() ? "." : to.parent_path());
}

}  // namespace

// Splits on "\n" and removes a "\r" only when "\n" follows it; a final "\n" adds no empty line:
// "a\r\nb\r" gives {"a", "b\r"}, "a\n\n" gives {"a", ""}, "" gives none. The views point into
// text, which must outlive them.
std::vector<std::string_view> TextFile::splitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    // One line per newline, plus one for an unterminated last line.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        // find gives npos for the last line, which min turns into the text's end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::size_t lineEnd = end;
        if (end < text.size() && lineEnd > start && text[lineEnd - 1] == '\r') {
            --lineEnd;
        }
        lines.push_back(text.substr(start, lineEnd - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> TextFile::splitLines(std::string_view text) {
    const std::vector<std::string_view> views = splitLineViews(text);
    // Copying each view into its own string frees the result from text.
    return {views.begin(), views.end()};
}

std::vector<std::string> TextFile::readLines(const std::filesystem::path& path) {
    // The file's text lives only until splitLines has copied its lines out.
    return splitLines(readAll(path));
}

std::string TextFile::readAll(const std::filesystem::path& path) {
    FileHandle file(path, Mode::read);
    const std::uint64_t size = file.size();
    // A file larger than half the addressable size is refused as OutOfMemory before any buffer is
    // made.
    if (size > std::numeric_limits<std::size_t>::max() / 2) {
        throw Failure(FailureCode::OutOfMemory);
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    // Reads until the buffer is full or a read returns 0; resize drops the unfilled end when the
    // file shrank after its size was taken.
    while (got < text.size()) {
        const std::size_t n = file.read(text.data() + got, text.size() - got);
        if (n == 0) {
            break;
        }
        got += n;
    }
    text.resize(got);
    return text;
}

// Returns the text past a leading byte-order mark, or the text unchanged when it does not start
// with one.
std::string_view TextFile::withoutByteOrderMark(std::string_view text) {
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) {
        text.remove_prefix(byteOrderMark.size());
    }
    return text;
}

std::string TextFile::readText(const std::filesystem::path& path) {
    std::string text = readAll(path);
    // Erases exactly as many leading bytes as withoutByteOrderMark skipped: 3 with a mark, 0
    // without.
    text.erase(0, text.size() - withoutByteOrderMark(text).size());
    return text;
}

// Streams the file in 64 KiB blocks with the line rules of splitLineViews, after dropping a
// byte-order mark; each view given to onLine points into the block or into begun and is valid only
// during that call.
void TextFile::forEachLine(const std::filesystem::path& path,
                           const std::function<void(std::string_view)>& onLine) {
    constexpr std::size_t blockSize = 64 * 1024;
    FileHandle file(path, Mode::read);
    std::vector<char> block(blockSize);
    std::string begun;  // the start of a line that the next block goes on with
    bool first = true;
    while (const std::size_t got = file.read(block.data(), block.size())) {
        std::string_view rest(block.data(), got);
        if (first) {
            // A byte-order mark split over two blocks is too rare to look for.
            rest = withoutByteOrderMark(rest);
            first = false;
        }
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
             end = rest.find('\n')) {
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end + 1);
            // A line begun in an earlier block is joined with its end before the "\r" check, so a
            // "\r\n" split across two blocks is still handled.
            if (!begun.empty()) {
                begun.append(line);
                line = begun;
            }
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            onLine(line);
            begun.clear();
        }
        // Whatever follows a block's last newline waits in begun for the next block.
        begun.append(rest);
    }
    // A last line with no newline is reported as it is, trailing "\r" included.
    if (!begun.empty()) {
        onLine(begun);
    }
}

void TextFile::appendLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                           bool durable) {
    write(path, joinLines(lines), Mode::append, durable);
}

void TextFile::appendText(const std::filesystem::path& path, std::string_view text, bool durable) {
    write(path, text, Mode::append, durable);
}

// Writes path plus ".new", so data.txt becomes data.txt.new, durably, then renames it over path;
// when either step fails the temporary is removed and the failure rethrown.
void TextFile::replaceText(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temporary = path;
    temporary += ".new";
    try {
        write(temporary, text, Mode::truncate, true);
        renameOver(temporary, path);
    } catch (const Failure&) {
        remove(temporary);
        throw;
    }
}

void TextFile::writeLines(const std::filesystem::path& path,
                          const std::vector<std::string>& lines) {
    write(path, joinLines(lines), Mode::truncate, false);
}

void TextFile::writeText(const std::filesystem::path& path, std::string_view text) {
    write(path, text, Mode::truncate, false);
}

void TextFile::createNew(const std::filesystem::path& path, std::string_view text) {
    // Fails when path already exists; that failure is thrown before the try, so an existing file
    // is never removed.
    FileHandle file(path, Mode::createNew);
    try {
        if (!text.empty()) {
            file.write(text);
        }
        file.flush();
        file.close();
    } catch (...) {
        remove(path);
        throw;
    }
}

void TextFile::syncFolder(const std::filesystem::path& folder) {
#ifdef _WIN32
    // Windows keeps a folder's entries with the files' own metadata: nothing to flush.
    (void)folder;
#else
    int fd = -1;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Mode::read makes a missing folder a FileNotFound.
        throw failureFor(errno, Mode::read, folder);
    }
    const int synced = ::fsync(fd);
    // errno is saved before close, which may change it.
    const int error = errno;
    ::close(fd);
    if (synced != 0) {
        throw failureFor(error, Mode::read, folder);
    }
#endif
}

void TextFile::touch(const std::filesystem::path& path) {
    // Mode::create with no text creates a missing file and leaves an existing one's content
    // untouched.
    write(path, {}, Mode::create, false);
}

// Returns false instead of throwing when the file cannot be deleted, for example when it is
// missing.
bool TextFile::remove(const std::filesystem::path& path) noexcept {
#ifdef _WIN32
    return DeleteFileW(path.c_str()) != 0;
#else
    return ::unlink(path.c_str()) == 0;
#endif
}

bool TextFile::exists(const std::filesystem::path& path) noexcept {
    std::error_code error;
    // The error_code overload never throws; a folder, a missing path or an error all give false.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace tl
