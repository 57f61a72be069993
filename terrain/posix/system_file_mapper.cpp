#include "terrain/system_file_mapper.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "terrain/terrain_error.h"

namespace tl {

namespace {

class PosixMappedFile : public MappedFile {
public:
    PosixMappedFile(void* address, std::size_t size) : address_(address), size_(size) {}
    ~PosixMappedFile() override { munmap(address_, size_); }
    PosixMappedFile(const PosixMappedFile&) = delete;
    PosixMappedFile& operator=(const PosixMappedFile&) = delete;

    std::span<const std::byte> bytes() const override {
        return {static_cast<const std::byte*>(address_), size_};
    }

private:
    void* address_;
    std::size_t size_;
};

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& why) {
    throw TerrainError(file.string() + ": " + why);
}

// Closes the descriptor when it goes; the mapping outlives it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::unique_ptr<MappedFile> SystemFileMapper::map(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(file, std::strerror(errno));
    }
    const Descriptor descriptor(fd);
    struct stat status {};
    if (fstat(descriptor.get(), &status) != 0) {
        fail(file, std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        fail(file, "not a plain file");
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size == 0) {
        fail(file, "empty");
    }
    void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor.get(), 0);
    if (address == MAP_FAILED) {
        fail(file, std::strerror(errno));
    }
    return std::make_unique<PosixMappedFile>(address, size);
}

}  // namespace tl
