#pragma once

#include "terrain/file_mapper.h"

namespace tl {

// Maps files with the system's own calls: mmap on POSIX, a file mapping on Windows.
class SystemFileMapper : public FileMapper {
public:
    std::unique_ptr<MappedFile> map(const std::filesystem::path& file) override;
};

}  // namespace tl
