#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "editing/area_model.h"

namespace tl {

// One edit of the areas, undone and redone without limit: it replaces a run of areas by others.
// Each maker checks the edit against the model it is made for and throws EditRefused, naming
// the reason, when it would break a limit or make an unusable name or elevation. Areas and
// vertices are numbered from 0.
class AreaEdit {
public:
    static AreaEdit moveVertex(const AreaModel& model, std::size_t area, std::size_t vertex,
                               AreaTable::Vertex to);
    // Inserts a vertex before the given one (at the end when it is the vertex count).
    static AreaEdit insertVertex(const AreaModel& model, std::size_t area, std::size_t vertex,
                                 AreaTable::Vertex at);
    static AreaEdit deleteVertex(const AreaModel& model, std::size_t area, std::size_t vertex);
    static AreaEdit deleteArea(const AreaModel& model, std::size_t area);
    static AreaEdit rename(const AreaModel& model, std::size_t area, const std::string& name);
    static AreaEdit setElevation(const AreaModel& model, std::size_t area,
                                 const std::string& elevation, const NumberText& numbers);
    static AreaEdit reverse(const AreaModel& model, std::size_t area);

    // What the edit does, for the messages: "Move Vertex", "Delete Area", ...
    const std::string& title() const { return title_; }

    // Each throws EditRefused, changing nothing, when the model no longer holds the areas the
    // edit replaces or the result would hold more than 128 areas or 512 vertices in an area.
    void apply(AreaModel& model) const;
    void revert(AreaModel& model) const;

private:
    AreaEdit(std::string title, const AreaModel& model, std::size_t first, std::size_t count);

    // Areas after `first` that carry an elevation from before take it as their own, so that an
    // edit of one area's elevation leaves the build of the areas after it as it was.
    void keepFollowingElevations(const AreaModel& model);

    static void replace(AreaModel& model, std::size_t first, const std::vector<EditArea>& from,
                        const std::vector<EditArea>& to);

    std::string title_;
    std::size_t first_;
    std::vector<EditArea> before_;
    std::vector<EditArea> after_;
};

}  // namespace tl
