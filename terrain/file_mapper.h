#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>

namespace tl {

// The bytes of a file mapped into memory read-only; unmapped when it goes.
class MappedFile {
public:
    virtual ~MappedFile() = default;
    virtual std::span<const std::byte> bytes() const = 0;
};

// Maps files: pages are read when first touched, not when mapped.
class FileMapper {
public:
    virtual ~FileMapper() = default;
    // Throws TerrainError naming the file when it cannot be opened or mapped.
    virtual std::unique_ptr<MappedFile> map(const std::filesystem::path& file) = 0;
};

}  // namespace tl
