#pragma once

#include "areas/area_file.h"
#include "core/file_chooser.h"
#include "core/handler_context.h"
#include "core/import_prompts.h"
#include "core/map_drawing.h"
#include "interchange/area_import.h"
#include "interchange/foreign_file.h"

namespace tl {

// The "Areas" menu. Export Areas... writes the areas of flatten.txt to a GeoJSON or KML file;
// Import Areas... appends the areas of such a file (or a KMZ) to flatten.txt, then loads the area
// table afresh and redraws the map. Both dialogs open in the data folder; each tells its outcome
// in a message box.
class AreasMenu {
public:
    // The kinds of file each dialog offers.
    static constexpr std::string_view filter = "GeoJSON (*.geojson *.json);;KML (*.kml)";
    static constexpr std::string_view importFilter =
        "GeoJSON (*.geojson *.json);;KML (*.kml *.kmz)";

    AreasMenu(const HandlerContext& context, FileChooser& chooser, AreaFile& areaFile,
              MapDrawing& drawing);

    // The questions about what a file lacks; without them, Import asks none: features without
    // a name are named after the file, and areas without an elevation are refused.
    void attachPrompts(ImportPrompts& prompts) { prompts_ = &prompts; }

    // A name without an extension of the formats gets the one of the kind of file chosen.
    void mnuExportAreas_Click();
    // When features bring no name, asks which of their fields names them; when areas bring no
    // elevation, asks for it, starting from the elevation box. The area name box keeps its text.
    void mnuImportAreas_Click();

private:
    // Fills in what the user gives for what the file lacks; false when the user cancels.
    bool askChoices(const ForeignFile& file, AreaImport::Choices& choices);

    HandlerContext context_;
    FileChooser& chooser_;
    AreaFile& areaFile_;
    MapDrawing& drawing_;
    ImportPrompts* prompts_ = nullptr;
};

}  // namespace tl
