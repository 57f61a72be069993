#include "editing/area_edit.h"

#include <algorithm>
#include <utility>

#include "areas/area_line.h"
#include "areas/area_name_check.h"
#include "checks/elevation_range.h"
#include "checks/name_clashes.h"
#include "common/shown_text.h"
#include "editing/edit_refused.h"

namespace tl {

namespace {

std::string areaText(std::size_t area) {
    return "area " + std::to_string(area + 1);
}

// Why the elevation cannot be set: besides the range every area keeps, the line must read back
// as an elevation line.
std::string elevationProblem(const std::string& elevation, const NumberText& numbers) {
    if (elevation.empty()) {
        return "the elevation is empty";
    }
    if (AreaLine::classify(elevation) != AreaLine::Kind::Elevation) {
        return "the elevation \"" + elevation +
               "\" would read back as another kind of line (it holds a space or starts with #)";
    }
    return ElevationRange::problem(elevation, numbers);
}

void requireArea(const AreaModel& model, std::size_t area) {
    if (area >= model.areas.size()) {
        throw EditRefused("There is no " + areaText(area) + ".");
    }
}

void requireVertex(const AreaModel& model, std::size_t area, std::size_t vertex) {
    requireArea(model, area);
    if (vertex >= model.areas[area].vertices.size()) {
        throw EditRefused("There is no vertex " + std::to_string(vertex + 1) + " in " +
                          areaText(area) + ".");
    }
}

void requirePosition(AreaTable::Vertex position) {
    if (!(position.lat >= -90 && position.lat <= 90 && position.lon >= -180 &&
          position.lon <= 180)) {
        throw EditRefused(
            "A vertex must lie within latitudes -90 to 90 and longitudes -180 to "
            "180.");
    }
}

bool sameContent(const EditArea& a, const EditArea& b) {
    const auto same = [](const AreaTable::Vertex& p, const AreaTable::Vertex& q) {
        return p.lat == q.lat && p.lon == q.lon;
    };
    return a.name == b.name && a.elevation == b.elevation &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(),
                      same);
}

}  // namespace

AreaEdit::AreaEdit(std::string title, const AreaModel& model, std::size_t first, std::size_t count)
    : title_(std::move(title)),
      first_(first),
      before_(model.areas.begin() + static_cast<std::ptrdiff_t>(first),
              model.areas.begin() + static_cast<std::ptrdiff_t>(first + count)),
      after_(before_) {
    for (EditArea& area : after_) {
        area.bytes.reset();
    }
}

void AreaEdit::keepFollowingElevations(const AreaModel& model) {
    std::optional<std::string> carried;
    for (auto area = after_.rbegin(); area != after_.rend() && !carried; ++area) {
        carried = area->elevation;
    }
    if (!carried && first_ > 0) {
        carried = model.effectiveElevation(first_ - 1);
    }
    for (std::size_t next = first_ + before_.size();
         next < model.areas.size() && !model.areas[next].elevation; ++next) {
        const std::optional<std::string> held = model.effectiveElevation(next);
        if (held == carried || !held) {
            break;
        }
        before_.push_back(model.areas[next]);
        EditArea pinned = model.areas[next];
        pinned.elevation = held;
        pinned.bytes.reset();
        after_.push_back(std::move(pinned));
    }
}

AreaEdit AreaEdit::moveVertex(const AreaModel& model, std::size_t area, std::size_t vertex,
                              AreaTable::Vertex to) {
    requireVertex(model, area, vertex);
    requirePosition(to);
    AreaEdit edit("Move Vertex", model, area, 1);
    edit.after_.front().vertices[vertex] = to;
    return edit;
}

AreaEdit AreaEdit::insertVertex(const AreaModel& model, std::size_t area, std::size_t vertex,
                                AreaTable::Vertex at) {
    requireArea(model, area);
    std::vector<AreaTable::Vertex> vertices = model.areas[area].vertices;
    if (vertex > vertices.size()) {
        throw EditRefused("There is no vertex " + std::to_string(vertex + 1) + " in " +
                          areaText(area) + ".");
    }
    if (vertices.size() >= static_cast<std::size_t>(AreaTable::maxVertices)) {
        throw EditRefused("Area " + std::to_string(area + 1) + " already holds " +
                          std::to_string(AreaTable::maxVertices) +
                          " vertices, the most an area can hold.");
    }
    requirePosition(at);
    AreaEdit edit("Insert Vertex", model, area, 1);
    auto& edited = edit.after_.front().vertices;
    edited.insert(edited.begin() + static_cast<std::ptrdiff_t>(vertex), at);
    return edit;
}

AreaEdit AreaEdit::deleteVertex(const AreaModel& model, std::size_t area, std::size_t vertex) {
    requireVertex(model, area, vertex);
    AreaEdit edit("Delete Vertex", model, area, 1);
    auto& edited = edit.after_.front().vertices;
    edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(vertex));
    return edit;
}

AreaEdit AreaEdit::deleteArea(const AreaModel& model, std::size_t area) {
    requireArea(model, area);
    AreaEdit edit("Delete Area", model, area, 1);
    edit.after_.clear();
    edit.keepFollowingElevations(model);
    return edit;
}

AreaEdit AreaEdit::rename(const AreaModel& model, std::size_t area, const std::string& name) {
    requireArea(model, area);
    if (const std::string problem = AreaNameCheck::problem(name); !problem.empty()) {
        throw EditRefused("The name cannot be used: " + problem + ".");
    }
    // Another area of the same name, in any case, would share its source file. The area's own
    // name is left out (an empty name clashes with nothing): it may change its case.
    std::vector<NameClashes::Named> names;
    for (const EditArea& each : model.areas) {
        names.push_back({each.name, 0});
    }
    names[area].name.clear();
    if (const NameClashes::Named* taken = NameClashes::earlierOf(name, names)) {
        throw EditRefused(
            "The name cannot be used: " + areaText(static_cast<std::size_t>(taken - names.data())) +
            " is named \"" + shownText(taken->name) +
            "\" already, and names that differ only in case give one file.");
    }
    AreaEdit edit("Rename Area", model, area, 1);
    edit.after_.front().name = name;
    return edit;
}

AreaEdit AreaEdit::setElevation(const AreaModel& model, std::size_t area,
                                const std::string& elevation, const NumberText& numbers) {
    requireArea(model, area);
    if (const std::string problem = elevationProblem(elevation, numbers); !problem.empty()) {
        throw EditRefused("The elevation cannot be used: " + problem + ".");
    }
    AreaEdit edit("Set Elevation", model, area, 1);
    edit.after_.front().elevation = elevation;
    edit.keepFollowingElevations(model);
    return edit;
}

AreaEdit AreaEdit::reverse(const AreaModel& model, std::size_t area) {
    requireArea(model, area);
    AreaEdit edit("Reverse Order", model, area, 1);
    auto& edited = edit.after_.front().vertices;
    std::reverse(edited.begin(), edited.end());
    return edit;
}

void AreaEdit::apply(AreaModel& model) const {
    replace(model, first_, before_, after_);
}

void AreaEdit::revert(AreaModel& model) const {
    replace(model, first_, after_, before_);
}

void AreaEdit::replace(AreaModel& model, std::size_t first, const std::vector<EditArea>& from,
                       const std::vector<EditArea>& to) {
    auto& areas = model.areas;
    const bool held = first + from.size() <= areas.size() &&
                      std::equal(from.begin(), from.end(),
                                 areas.begin() + static_cast<std::ptrdiff_t>(first), sameContent);
    if (!held) {
        throw EditRefused(
            "The areas have changed since this edit was made; it cannot be made "
            "again.");
    }
    if (areas.size() - from.size() + to.size() > static_cast<std::size_t>(AreaTable::maxAreas)) {
        throw EditRefused("The file would hold more than " + std::to_string(AreaTable::maxAreas) +
                          " areas, the most it can hold.");
    }
    const auto at = areas.begin() + static_cast<std::ptrdiff_t>(first);
    areas.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    areas.insert(areas.begin() + static_cast<std::ptrdiff_t>(first), to.begin(), to.end());
}

}  // namespace tl
