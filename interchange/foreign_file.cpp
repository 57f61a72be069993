#include "interchange/foreign_file.h"

#include <algorithm>
#include <iterator>

#include "common/shown_text.h"

namespace tl {

namespace {

bool samePosition(const ForeignFile::Position& a, const ForeignFile::Position& b) {
    return a.lat == b.lat && a.lon == b.lon;
}

// Rings repeat their first position at the end; an area holds it once.
void dropClosingRepeat(std::vector<ForeignFile::Position>& positions) {
    if (positions.size() > 1 && samePosition(positions.front(), positions.back())) {
        positions.pop_back();
    }
}

// Why a part gives no area, or an empty text when it gives one; a closed line becomes a ring.
std::string shapeProblem(ForeignFile::Part& part) {
    using Shape = ForeignFile::Part::Shape;
    const std::size_t count = part.positions.size();
    if (part.shape == Shape::Point) {
        return "a point is no area";
    }
    if (part.shape == Shape::Line) {
        if (count < 4 || !samePosition(part.positions.front(), part.positions.back())) {
            return "an open line is no area (a closed line has 4 or more positions, the last "
                   "the same as the first)";
        }
        part.shape = Shape::Ring;
    }
    dropClosingRepeat(part.positions);
    if (part.positions.size() < 3) {
        return "a ring of " + std::to_string(part.positions.size()) +
               (part.positions.size() == 1 ? " position" : " positions") +
               " is no area (it needs 3 or more)";
    }
    return {};
}

}  // namespace

std::string ForeignFile::label(std::string_view kind, std::size_t number, std::string_view name) {
    std::string text = std::string(kind) + " " + std::to_string(number);
    if (!name.empty()) {
        text += " \"" + shownText(name) + "\"";
    }
    return text;
}

void ForeignFile::addFeature(std::string_view kind, std::size_t number, const std::string& name,
                             Fields fields, std::optional<double> elevation,
                             std::vector<Part> parts, std::size_t holes) {
    if (holes > 0) {
        warnings.push_back(label(kind, number, name) + ": " + std::to_string(holes) +
                           (holes == 1 ? " hole" : " holes") + " left out");
    }
    if (parts.empty()) {
        refuse(kind, number, name, "it has no geometry");
        return;
    }
    std::vector<Area> found;
    const auto shared = std::make_shared<const Fields>(std::move(fields));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (std::string why = shapeProblem(parts[i]); !why.empty()) {
            refuse(kind, number, name,
                   parts.size() == 1 ? why : "part " + std::to_string(i + 1) + ": " + why);
            continue;
        }
        Area area;
        area.kind = kind;
        area.number = number;
        area.name = name;
        area.fields = shared;
        area.elevation = elevation ? elevation : parts[i].altitude;
        area.positions = std::move(parts[i].positions);
        found.push_back(std::move(area));
    }
    for (std::size_t i = 0; i < found.size() && found.size() > 1; ++i) {
        found[i].part = i + 1;
    }
    std::move(found.begin(), found.end(), std::back_inserter(areas));
}

void ForeignFile::refuse(std::string_view kind, std::size_t number, std::string_view name,
                         std::string_view why) {
    refusals.push_back(label(kind, number, name) + ": " + std::string(why));
}

std::string ForeignFile::nameIn(const Fields& fields) {
    for (const std::string_view key : {"name", "Name", "NAME", "title"}) {
        for (const auto& [field, value] : fields) {
            if (field == key && !value.empty()) {
                return value;
            }
        }
    }
    return {};
}

std::vector<std::string> ForeignFile::fieldsOfUnnamed() const {
    std::vector<std::string> names;
    for (const Area& area : areas) {
        if (!area.name.empty() || !area.fields) {
            continue;
        }
        for (const auto& [field, value] : *area.fields) {
            if (std::find(names.begin(), names.end(), field) == names.end()) {
                names.push_back(field);
            }
        }
    }
    return names;
}

std::string ForeignFile::nameOf(const Area& area, std::string_view nameField) const {
    std::string name = area.name;
    if (name.empty() && area.fields && !nameField.empty()) {
        const auto field =
            std::find_if(area.fields->begin(), area.fields->end(),
                         [&](const auto& entry) { return entry.first == nameField; });
        name = field != area.fields->end() ? field->second : std::string();
    }
    if (name.empty()) {
        name = source + "-" + std::to_string(area.number);
    }
    return area.part == 0 ? name : name + "-" + std::to_string(area.part);
}

}  // namespace tl
