#include "checks/ground_check.h"

#include <algorithm>
#include <cmath>

#include "common/failure.h"

namespace tl {

namespace {

// Metres with one decimal and a decimal point, whatever the regional settings.
std::string metres(double value) {
    return NumberText().pattern(value, "0.0") + " m";
}

}  // namespace

std::size_t GroundCheck::wholeAreas(const AreaDocument& document) {
    return document.areas.size() - (document.failure && !document.areas.empty());
}

std::vector<GroundSurvey::Point> GroundCheck::points(const AreaRecord& area) {
    std::vector<GroundSurvey::Point> result;
    result.reserve(area.vertices.size());
    for (const AreaRecord::Vertex& v : area.vertices) {
        result.push_back({v.lat, v.lon});
    }
    return result;
}

std::optional<AreaProblem> GroundCheck::check(const AreaRecord& area) const {
    if (tolerance_ <= 0 || !area.elevation || area.vertices.empty()) {
        return std::nullopt;
    }
    double elevation = 0;
    try {
        elevation = numbers_.parse(*area.elevation);
    } catch (const Failure&) {
        return std::nullopt;
    }
    const std::vector<GroundSurvey::Point> vertices = points(area);
    const GroundSurvey::Ground ground = survey_->ground(vertices);
    if (ground.coverage != GroundSurvey::Coverage::Covered ||
        std::abs(elevation - ground.figures.median) <= tolerance_) {
        return std::nullopt;
    }
    std::string explanation = "elevation " + metres(elevation) + " is " +
                              metres(std::abs(elevation - ground.figures.median)) +
                              " off the ground's median of " + metres(ground.figures.median);
    if (const auto step = survey_->edgeStep(vertices, elevation)) {
        explanation += "; its edges step up to " + metres(*step);
    }
    return AreaProblem{area.name, area.nameLine, "off-ground", explanation};
}

std::vector<AreaProblem> GroundCheck::check(const AreaDocument& document) const {
    std::vector<AreaProblem> problems;
    for (std::size_t i = 0; i < wholeAreas(document); ++i) {
        if (auto problem = check(document.areas[i])) {
            problems.push_back(std::move(*problem));
        }
    }
    return problems;
}

void GroundCheck::addTo(std::vector<AreaProblem>& problems, const AreaDocument& document) const {
    const auto found = check(document);
    problems.insert(problems.end(), found.begin(), found.end());
    std::stable_sort(
        problems.begin(), problems.end(),
        [](const AreaProblem& a, const AreaProblem& b) { return a.nameLine < b.nameLine; });
}

}  // namespace tl
