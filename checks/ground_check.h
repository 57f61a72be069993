#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "areas/area_document.h"
#include "checks/area_problem.h"
#include "common/number_text.h"
#include "core/ground_survey.h"

namespace tl {

// The "off-ground" check: an area whose elevation is farther than the tolerance from the median
// of the ground under it. Areas the terrain data does not cover, or with no elevation that reads
// as a number, are not checked.
class GroundCheck {
public:
    // `numbers` reads the elevations of flatten.txt.
    GroundCheck(std::shared_ptr<GroundSurvey> survey, double tolerance, NumberText numbers)
        : survey_(std::move(survey)), tolerance_(tolerance), numbers_(numbers) {}

    std::optional<AreaProblem> check(const AreaRecord& area) const;
    // The problems of every whole area, in file order.
    std::vector<AreaProblem> check(const AreaDocument& document) const;

    // Adds the problems of the document to `problems` after each area's own, keeping file order.
    void addTo(std::vector<AreaProblem>& problems, const AreaDocument& document) const;

    // The areas of the document read whole: the area that a stopped read was in is left out, the
    // rest of it was never read.
    static std::size_t wholeAreas(const AreaDocument& document);

    // The vertices of an area as the survey takes them.
    static std::vector<GroundSurvey::Point> points(const AreaRecord& area);

private:
    std::shared_ptr<GroundSurvey> survey_;
    double tolerance_;
    NumberText numbers_;
};

// Makes the ground check of the data folder given, when there is terrain data and the check is
// on there; nothing otherwise.
using GroundCheckMaker =
    std::function<std::optional<GroundCheck>(const std::filesystem::path& folder)>;

}  // namespace tl
