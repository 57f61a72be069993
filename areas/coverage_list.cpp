#include "areas/coverage_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "areas/file_names.h"
#include "areas/line_failure.h"
#include "common/text_file.h"

namespace tl {

namespace {

constexpr std::size_t nameLength = 13;
constexpr std::size_t fieldWidth = 20;
constexpr std::size_t northColumn = 20;

// Tilebound starts the bounds of a long name on a line of their own, at column 20: blanks up to
// there, then a number (a name that itself starts with 19 blanks is not such a line).
bool isBoundsOnlyLine(std::string_view line, const NumberText& numbers) {
    if (line.size() < northColumn || line.find_first_not_of(' ') != northColumn - 1) {
        return false;
    }
    try {
        numbers.parse(line.substr(northColumn - 1, fieldWidth));
        return true;
    } catch (const Failure&) {
        return false;
    }
}

double field(std::string_view line, std::size_t column, const NumberText& numbers) {
    if (column > line.size()) {
        throw Failure(FailureCode::TypeMismatch, "no number at column " + std::to_string(column));
    }
    return numbers.parse(line.substr(column - 1, fieldWidth));
}

// The least float not below the value, and the greatest not above it; beyond the float range, the
// infinity or the largest finite float on that side.
float floatUp(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest) {
        return std::numeric_limits<float>::infinity();
    }
    const float near =
        value < -largest ? -std::numeric_limits<float>::max() : static_cast<float>(value);
    return near < value ? std::nextafter(near, std::numeric_limits<float>::infinity()) : near;
}

float floatDown(double value) {
    return -floatUp(-value);
}

}  // namespace

void CoverageList::addRecord(std::string_view nameLine, std::string_view boundsLine,
                             const NumberText& numbers) {
    if (size() >= maxRecords) {
        throw Failure(FailureCode::Overflow,
                      "more than " + std::to_string(maxRecords) + " records");
    }
    // The record stays with the fields read before a failing one, and 0 for the rest.
    names_.emplace_back(nameLine.substr(0, nameLength));
    Bounds read;
    try {
        read.north = field(boundsLine, northColumn, numbers);
        read.south = field(boundsLine, northColumn + fieldWidth, numbers);
        read.east = field(boundsLine, northColumn + 2 * fieldWidth, numbers);
        read.west = field(boundsLine, northColumn + 3 * fieldWidth, numbers);
    } catch (const Failure&) {
        addBounds(read);
        throw;
    }
    addBounds(read);
}

void CoverageList::addBounds(const Bounds& bounds) {
    north_.push_back(bounds.north);
    south_.push_back(bounds.south);
    east_.push_back(bounds.east);
    west_.push_back(bounds.west);
    northUp_.push_back(floatUp(bounds.north));
    southDown_.push_back(floatDown(bounds.south));
    eastUp_.push_back(floatUp(bounds.east));
    westDown_.push_back(floatDown(bounds.west));
}

CoverageList::LoadResult CoverageList::load(std::string_view text, const NumberText& numbers) {
    LoadResult result;
    const std::vector<std::string_view> lines = TextFile::splitLineViews(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view nameLine = lines[i];
        if (nameLine.empty()) {
            continue;
        }
        if (i + 1 < lines.size() && !isBoundsOnlyLine(nameLine, numbers) &&
            isBoundsOnlyLine(lines[i + 1], numbers)) {
            ++i;
        }
        try {
            addRecord(nameLine, lines[i], numbers);
        } catch (const Failure& failure) {
            result.failure = failureAtLine(failure, files::coverageFile, i + 1);
            result.failedLine = i + 1;
            break;
        }
    }
    return result;
}

bool CoverageList::holds(std::size_t index, double lat, double lon) const noexcept {
    // Bitwise "and" of the four tests as integers on purpose: no branch per test.
    const int inside =
        static_cast<int>(north_[index] >= lat) & static_cast<int>(south_[index] <= lat) &
        static_cast<int>(east_[index] >= lon) & static_cast<int>(west_[index] <= lon);
    return inside != 0;
}

bool CoverageList::mayHold(std::size_t index, float latDown, float latUp, float lonDown,
                           float lonUp) const noexcept {
    // Widened bounds against the point rounded both ways: never false where holds() is true.
    const int inside = static_cast<int>(northUp_[index] >= latDown) &
                       static_cast<int>(southDown_[index] <= latUp) &
                       static_cast<int>(eastUp_[index] >= lonDown) &
                       static_cast<int>(westDown_[index] <= lonUp);
    return inside != 0;
}

std::size_t CoverageList::find(double lat, double lon) const noexcept {
    // Whole blocks of records are tested in single precision, with a fixed count and no branch per
    // record so that the compiler can test several at once; only a block with a candidate, and the
    // records after the last whole block, are tested exactly.
    constexpr std::size_t block = 64;
    const float latDown = floatDown(lat);
    const float latUp = floatUp(lat);
    const float lonDown = floatDown(lon);
    const float lonUp = floatUp(lon);
    const std::size_t count = size();
    std::size_t start = 0;
    for (; start + block <= count; start += block) {
        int any = 0;
        for (std::size_t k = 0; k < block; ++k) {
            any |= static_cast<int>(mayHold(start + k, latDown, latUp, lonDown, lonUp));
        }
        if (any == 0) {
            continue;
        }
        for (std::size_t i = start; i < start + block; ++i) {
            if (holds(i, lat, lon)) {
                return i;
            }
        }
    }
    for (std::size_t i = start; i < count; ++i) {
        if (holds(i, lat, lon)) {
            return i;
        }
    }
    return npos;
}

}  // namespace tl
