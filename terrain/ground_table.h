#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "areas/area_document.h"
#include "common/number_text.h"
#include "core/ground_survey.h"

namespace tl {

// The ground under every area of flatten.txt, as --ground prints it and Ground Elevations shows it.
class GroundTable {
public:
    struct Row {
        std::string name;
        std::size_t nameLine = 0;
        std::optional<double> elevation;  // none when the area has no elevation that is a number
        GroundSurvey::Ground ground;
        std::optional<double> edgeStep;  // when covered and the elevation is known
    };

    static constexpr const char* header =
        "name\televation\tground_min\tground_median\tground_max\tedge_step\tsuggested";

    // One row per whole area, in file order; `numbers` reads the elevations.
    static std::vector<Row> rows(const AreaDocument& document, GroundSurvey& survey,
                                 const NumberText& numbers);
    // The row of one area.
    static Row row(std::string name, std::optional<double> elevation,
                   const std::vector<GroundSurvey::Point>& vertices, GroundSurvey& survey);

    // The fields of a row, numbers with one decimal and a decimal point, "-" for an unknown one:
    // name, elevation, minimum, median, maximum, edge step, suggested; or name, elevation and why
    // there are no figures.
    static std::vector<std::string> cells(const Row& row);
    // The fields separated by tabs.
    static std::string line(const Row& row);

    // Metres with one decimal and a decimal point, whatever the regional settings; "-" for none.
    static std::string metres(std::optional<double> value);
};

}  // namespace tl
