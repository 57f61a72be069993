#include "terrain/ground_table.h"

#include "checks/ground_check.h"
#include "common/failure.h"

namespace tl {

std::vector<GroundTable::Row> GroundTable::rows(const AreaDocument& document, GroundSurvey& survey,
                                                const NumberText& numbers) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < GroundCheck::wholeAreas(document); ++i) {
        const AreaRecord& area = document.areas[i];
        std::optional<double> elevation;
        try {
            if (area.elevation) {
                elevation = numbers.parse(*area.elevation);
            }
        } catch (const Failure&) {
            elevation.reset();
        }
        rows.push_back(row(area.name, elevation, GroundCheck::points(area), survey));
        rows.back().nameLine = area.nameLine;
    }
    return rows;
}

GroundTable::Row GroundTable::row(std::string name, std::optional<double> elevation,
                                  const std::vector<GroundSurvey::Point>& vertices,
                                  GroundSurvey& survey) {
    Row row{std::move(name), 0, elevation, survey.ground(vertices), std::nullopt};
    if (row.ground.coverage == GroundSurvey::Coverage::Covered && elevation) {
        row.edgeStep = survey.edgeStep(vertices, *elevation);
    }
    return row;
}

std::string GroundTable::metres(std::optional<double> value) {
    return value ? NumberText().pattern(*value, "0.0") : "-";
}

std::vector<std::string> GroundTable::cells(const Row& row) {
    std::vector<std::string> fields{row.name, metres(row.elevation)};
    switch (row.ground.coverage) {
        case GroundSurvey::Coverage::Outside:
            fields.emplace_back("outside the terrain data");
            return fields;
        case GroundSurvey::Coverage::Void:
            fields.emplace_back("no ground: voids only");
            return fields;
        case GroundSurvey::Coverage::Covered:
            break;
    }
    const GroundSurvey::Figures& f = row.ground.figures;
    for (const auto value :
         {std::optional<double>(f.minimum), std::optional<double>(f.median),
          std::optional<double>(f.maximum), row.edgeStep, std::optional<double>(f.suggested)}) {
        fields.push_back(metres(value));
    }
    return fields;
}

std::string GroundTable::line(const Row& row) {
    const std::vector<std::string> fields = cells(row);
    std::string text = fields.front();
    for (std::size_t i = 1; i < fields.size(); ++i) {
        text += "\t" + fields[i];
    }
    return text;
}

}  // namespace tl
