#pragma once

#include <minizip/zip.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tl::test {

// Writes a zip archive of the given entries (name, bytes), deflated, each encrypted with
// `password` when one is given, as map tools save KMZ files.
inline void writeZip(const std::filesystem::path& path,
                     const std::vector<std::pair<std::string, std::string>>& entries,
                     const char* password = nullptr) {
    const zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, bytes] : entries) {
        const auto crc =
            crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
        zipOpenNewFileInZip3_64(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_BEST_SPEED, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                password, crc, 0);
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

}  // namespace tl::test
