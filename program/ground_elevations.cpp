#include "program/ground_elevations.h"

#include "common/failure.h"
#include "editing/area_edit.h"
#include "editing/edit_refused.h"
#include "terrain/ground_table.h"

namespace tl {

namespace {

std::vector<GroundSurvey::Point> pointsOf(const EditArea& area) {
    std::vector<GroundSurvey::Point> points;
    for (const AreaTable::Vertex& v : area.vertices) {
        points.push_back({v.lat, v.lon});
    }
    return points;
}

}  // namespace

const std::vector<std::string>& GroundElevations::columns() {
    static const std::vector<std::string> names{"Area", "Elevation", "Ground min", "Median",
                                                "Max",  "Edge step", "Suggested"};
    return names;
}

GroundElevations::GroundElevations(const HandlerContext& context, TerrainData& terrain,
                                   AreaEditor& editor, MapDrawing& drawing)
    : context_(context), terrain_(terrain), editor_(editor), drawing_(drawing) {}

void GroundElevations::mnuGroundElevations_Click() {
    if (view_ == nullptr) {
        return;
    }
    Window& window = context_.window();
    if (!terrain_.hasTerrain()) {
        window.showMessage("No terrain tiles (.hgt) in " + terrain_.tileFolder().string());
        return;
    }
    std::vector<GroundTableView::Row> rows;
    try {
        rows = table();
    } catch (const Failure& failure) {
        window.showMessage(failure.description());
        return;
    }
    view_->showTable(columns(), rows, [this](std::size_t area) { return useSuggested(area); });
}

std::vector<GroundTableView::Row> GroundElevations::table() {
    const AreaModel& model = editor_.model();
    std::vector<GroundTableView::Row> rows;
    for (std::size_t i = 0; i < model.areas.size(); ++i) {
        std::optional<double> elevation;
        try {
            if (const auto text = model.effectiveElevation(i)) {
                elevation = context_.numbers().parse(*text);
            }
        } catch (const Failure&) {
            elevation.reset();
        }
        const GroundTable::Row row =
            GroundTable::row(model.areas[i].name, elevation, pointsOf(model.areas[i]), terrain_);
        rows.push_back(
            {GroundTable::cells(row), row.ground.coverage == GroundSurvey::Coverage::Covered});
    }
    return rows;
}

std::vector<GroundTableView::Row> GroundElevations::useSuggested(std::size_t area) {
    Window& window = context_.window();
    const NumberText& numbers = context_.numbers();
    try {
        editor_.perform([&](const AreaModel& model) {
            const auto ground = terrain_.ground(pointsOf(model.areas.at(area)));
            if (ground.coverage != GroundSurvey::Coverage::Covered) {
                throw EditRefused("The terrain data does not cover area " +
                                  std::to_string(area + 1) + ".");
            }
            return AreaEdit::setElevation(model, area, numbers.format(ground.figures.suggested),
                                          numbers);
        });
        editor_.model().fillTable(context_.state().areas);
        drawing_.redrawMap();
    } catch (const EditRefused& refused) {
        window.showMessage(refused.what());
    } catch (const Failure& failure) {
        window.showMessage(failure.description());
    }
    return table();
}

}  // namespace tl
