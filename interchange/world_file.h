#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/background_layer.h"

namespace tl {

// A world file beside a picture: six numbers, one a line, in degrees of WGS 84: the pixel's width
// (A), the two rotation terms (D, B), the pixel's height, negative for a picture north up (E),
// and the centre of the top-left pixel (C, F). Pixel (column, row) has its centre at
// x = A column + B row + C, y = D column + E row + F.
struct WorldFile {
    // Six numbers take a few hundred bytes; a larger file is refused unread.
    static constexpr std::size_t maxBytes = 4096;

    double a = 0;
    double d = 0;
    double b = 0;
    double e = 0;
    double c = 0;
    double f = 0;

    // Throws InterchangeError naming the line that is missing or holds no number, or the terms
    // that place no picture.
    static WorldFile read(std::string_view text);
    // The world files a picture may have, in the order they are looked for: its extension's first
    // and last letters and a "w" (".pgw" for ".png", ".jgw" for ".jpg" and ".jpeg", ".tfw" for
    // ".tif" and ".tiff"), then ".wld".
    static std::vector<std::filesystem::path> besideImage(const std::filesystem::path& image);
    ImagePlacement placement() const;
};

}  // namespace tl
