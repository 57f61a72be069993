#include "interchange/foreign_file.h"

#include "common/shown_text.h"

namespace tl {

namespace {

// How messages name a feature.
std::string label(std::string_view kind, std::size_t number, std::string_view name) {
    return std::string(kind) + " " + std::to_string(number) + " \"" + shownText(name) + "\"";
}

// Rings repeat their first position at the end; an area holds it once.
void dropClosingRepeat(std::vector<ForeignFile::Position>& positions) {
    if (positions.size() > 1 && positions.front().lat == positions.back().lat &&
        positions.front().lon == positions.back().lon) {
        positions.pop_back();
    }
}

}  // namespace

void ForeignFile::addFeature(std::string_view kind, std::size_t number, const std::string& name,
                             std::optional<double> elevation, std::vector<Part> parts,
                             std::size_t holes) {
    if (holes > 0) {
        warnings.push_back(label(kind, number, name) + ": " + std::to_string(holes) +
                           (holes == 1 ? " hole" : " holes") + " left out");
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Area area;
        area.name = parts.size() == 1 ? name : name + "-" + std::to_string(i + 1);
        area.feature = label(kind, number, area.name);
        area.elevation = elevation ? elevation : parts[i].altitude;
        area.positions = std::move(parts[i].positions);
        dropClosingRepeat(area.positions);
        areas.push_back(std::move(area));
    }
}

void ForeignFile::refuse(std::string_view kind, std::size_t number, std::string_view name,
                         std::string_view why) {
    refusals.push_back(label(kind, number, name) + ": " + std::string(why));
}

}  // namespace tl
