#include "terrain/system_file_mapper.h"

#include <windows.h>

#include <string>

#include "terrain/terrain_error.h"

namespace tl {

namespace {

class Win32MappedFile : public MappedFile {
public:
    Win32MappedFile(const void* view, std::size_t size) : view_(view), size_(size) {}
    ~Win32MappedFile() override { UnmapViewOfFile(view_); }
    Win32MappedFile(const Win32MappedFile&) = delete;
    Win32MappedFile& operator=(const Win32MappedFile&) = delete;

    std::span<const std::byte> bytes() const override {
        return {static_cast<const std::byte*>(view_), size_};
    }

private:
    const void* view_;
    std::size_t size_;
};

// Closes the handle when it goes; the view outlives the file and the mapping handles.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& why) {
    throw TerrainError(file.string() + ": " + why);
}

std::string lastError(const char* call) {
    return std::string(call) + " failed (error " + std::to_string(GetLastError()) + ")";
}

}  // namespace

std::unique_ptr<MappedFile> SystemFileMapper::map(const std::filesystem::path& file) {
    const Handle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
        fail(file, lastError("CreateFile"));
    }
    if (GetFileType(handle.get()) != FILE_TYPE_DISK) {
        fail(file, "not a plain file");
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle.get(), &size)) {
        fail(file, lastError("GetFileSizeEx"));
    }
    if (size.QuadPart == 0) {
        fail(file, "empty");
    }
    const Handle mapping(CreateFileMappingW(handle.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping.valid()) {
        fail(file, lastError("CreateFileMapping"));
    }
    const void* view = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    if (view == nullptr) {
        fail(file, lastError("MapViewOfFile"));
    }
    return std::make_unique<Win32MappedFile>(view, static_cast<std::size_t>(size.QuadPart));
}

}  // namespace tl
