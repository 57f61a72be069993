#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/colour.h"
#include "core/ground_survey.h"

namespace tl {

// The ground under the area selected in Edit Areas: its figures for the tooltip, and the colour
// of each edge by its step (under 2 m, under 10 m, 10 m or more). Without terrain data it adds
// nothing.
class SelectionGround {
public:
    static constexpr Colour smallStep = rgb(0, 170, 0);
    static constexpr Colour mediumStep = rgb(230, 190, 0);
    static constexpr Colour largeStep = rgb(220, 0, 0);
    static constexpr double smallStepBelow = 2;
    static constexpr double mediumStepBelow = 10;

    explicit SelectionGround(GroundSurvey& survey) : survey_(survey) {}

    // What the tooltip adds: "; ground 410.2 to 415.8 m, median 412.9 m, edge step 3.4 m,
    // suggested 412.9 m", or why there are no figures; empty without terrain data.
    std::string tooltip(const std::vector<GroundSurvey::Point>& vertices,
                        std::optional<double> elevation);

    // The colour of an edge held at `elevation`; nothing where no point of it has ground.
    std::optional<Colour> edgeColour(GroundSurvey::Point from, GroundSurvey::Point to,
                                     double elevation);

    static Colour colourOfStep(double step);

private:
    GroundSurvey& survey_;
};

}  // namespace tl
