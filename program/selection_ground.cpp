#include "program/selection_ground.h"

#include "common/number_text.h"

namespace tl {

namespace {

std::string metres(double value) {
    return NumberText().pattern(value, "0.0") + " m";
}

}  // namespace

std::string SelectionGround::tooltip(const std::vector<GroundSurvey::Point>& vertices,
                                     std::optional<double> elevation) {
    if (vertices.empty() || !survey_.hasTerrain()) {
        return {};
    }
    const GroundSurvey::Ground ground = survey_.ground(vertices);
    switch (ground.coverage) {
        case GroundSurvey::Coverage::Outside:
            return "; outside the terrain data";
        case GroundSurvey::Coverage::Void:
            return "; no ground: voids only";
        case GroundSurvey::Coverage::Covered:
            break;
    }
    const GroundSurvey::Figures& f = ground.figures;
    std::string text = "; ground " + NumberText().pattern(f.minimum, "0.0") + " to " +
                       metres(f.maximum) + ", median " + metres(f.median);
    if (elevation) {
        if (const auto step = survey_.edgeStep(vertices, *elevation)) {
            text += ", edge step " + metres(*step);
        }
    }
    return text + ", suggested " + metres(f.suggested);
}

std::optional<Colour> SelectionGround::edgeColour(GroundSurvey::Point from, GroundSurvey::Point to,
                                                  double elevation) {
    if (!survey_.hasTerrain()) {
        return std::nullopt;
    }
    const auto step = survey_.edgeStep({from, to}, elevation);
    if (!step) {
        return std::nullopt;
    }
    return colourOfStep(*step);
}

Colour SelectionGround::colourOfStep(double step) {
    if (step < smallStepBelow) {
        return smallStep;
    }
    return step < mediumStepBelow ? mediumStep : largeStep;
}

}  // namespace tl
