#include "terrain/tile_name.h"

#include <array>

namespace tl {

namespace {

constexpr std::array<int, 2> sides{1201, 3601};

std::uintmax_t bytesOfSide(int side) {
    return static_cast<std::uintmax_t>(side) * static_cast<std::uintmax_t>(side) *
           TileName::bytesPerSample;
}

// The digits of `text`, exactly `count` of them, as a number; nothing otherwise.
std::optional<int> digits(std::string_view text, std::size_t count) {
    if (text.size() != count) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "N47", "W071": the hemisphere's letter and the whole degrees in `width` digits.
std::string hemisphere(int degrees, char positive, char negative, std::size_t width) {
    std::string digits = std::to_string(degrees < 0 ? -degrees : degrees);
    digits.insert(0, width > digits.size() ? width - digits.size() : 0, '0');
    return (degrees < 0 ? negative : positive) + digits;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string TileName::of(TileCorner corner) {
    return hemisphere(corner.lat, 'N', 'S', 2) + hemisphere(corner.lon, 'E', 'W', 3) + ".hgt";
}

std::optional<TileCorner> TileName::parse(std::string_view fileName) {
    // N47E008.hgt: a hemisphere letter and 2 digits, a hemisphere letter and 3 digits, ".hgt".
    if (fileName.size() != 11) {
        return std::nullopt;
    }
    std::string name(fileName);
    for (char& c : name) {
        c = upper(c);
    }
    const std::string_view text(name);
    if (text.substr(7) != ".HGT" || (text[0] != 'N' && text[0] != 'S') ||
        (text[3] != 'E' && text[3] != 'W')) {
        return std::nullopt;
    }
    const auto lat = digits(text.substr(1, 2), 2);
    const auto lon = digits(text.substr(4, 3), 3);
    // The south-west corners run from 90 S to 89 N and from 180 W to 179 E.
    if (!lat || !lon || *lat > 90 || *lon > 180 || (text[0] == 'N' && *lat > 89) ||
        (text[3] == 'E' && *lon > 179)) {
        return std::nullopt;
    }
    return TileCorner{text[0] == 'S' ? -*lat : *lat, text[3] == 'W' ? -*lon : *lon};
}

std::optional<int> TileName::samplesPerSide(std::uintmax_t bytes) {
    for (const int side : sides) {
        if (bytes == bytesOfSide(side)) {
            return side;
        }
    }
    return std::nullopt;
}

std::string TileName::sizeProblem(std::uintmax_t bytes) {
    std::string text = std::to_string(bytes) + " bytes, not ";
    for (std::size_t i = 0; i < sides.size(); ++i) {
        text += (i > 0 ? " or " : "") + std::to_string(bytesOfSide(sides[i])) + " (" +
                std::to_string(sides[i]) + " x " + std::to_string(sides[i]) + ")";
    }
    return text;
}

}  // namespace tl
