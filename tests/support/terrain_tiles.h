#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tl::test {

// Writes a terrain tile of side x side big-endian samples, `height(row, column)` each, rows from
// north to south.
inline void writeTile(const std::filesystem::path& file, int side,
                      const std::function<std::int16_t(int row, int column)>& height) {
    std::vector<char> bytes(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 2);
    std::size_t at = 0;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const auto value = static_cast<std::uint16_t>(height(row, column));
            bytes[at++] = static_cast<char>(value >> 8);
            bytes[at++] = static_cast<char>(value & 0xff);
        }
    }
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// A tile of one height everywhere.
inline void writeFlatTile(const std::filesystem::path& file, int side, std::int16_t height) {
    writeTile(file, side, [height](int, int) { return height; });
}

}  // namespace tl::test
