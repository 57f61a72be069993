#pragma once

#include "areas/area_file.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "core/file_chooser.h"
#include "core/map_drawing.h"
#include "core/window.h"
#include "model/area_table.h"

namespace tl {

// The "Areas" menu. Export Areas... writes the areas of flatten.txt to a GeoJSON or KML file;
// Import Areas... appends the areas of such a file to flatten.txt, then loads the area table
// afresh and redraws the map. Each tells its outcome in a message box.
class AreasMenu {
public:
    // The kinds of file both dialogs offer.
    static constexpr std::string_view filter = "GeoJSON (*.geojson *.json);;KML (*.kml)";

    AreasMenu(Window& window, FileChooser& chooser, const ProgramFolder& folder,
              const NumberText& numbers, AreaTable& table, AreaFile& areaFile, MapDrawing& drawing);

    void mnuExportAreas_Click();
    // Areas that bring no elevation take the one in the elevation box when it holds a number.
    void mnuImportAreas_Click();

private:
    Window& window_;
    FileChooser& chooser_;
    const ProgramFolder& folder_;
    const NumberText& numbers_;
    AreaTable& table_;
    AreaFile& areaFile_;
    MapDrawing& drawing_;
};

}  // namespace tl
