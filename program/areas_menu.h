#pragma once

#include "areas/area_file.h"
#include "core/file_chooser.h"
#include "core/handler_context.h"
#include "core/map_drawing.h"

namespace tl {

// The "Areas" menu. Export Areas... writes the areas of flatten.txt to a GeoJSON or KML file;
// Import Areas... appends the areas of such a file to flatten.txt, then loads the area table
// afresh and redraws the map. Each tells its outcome in a message box.
class AreasMenu {
public:
    // The kinds of file both dialogs offer.
    static constexpr std::string_view filter = "GeoJSON (*.geojson *.json);;KML (*.kml)";

    AreasMenu(const HandlerContext& context, FileChooser& chooser, AreaFile& areaFile,
              MapDrawing& drawing);

    void mnuExportAreas_Click();
    // Areas that bring no elevation take the one in the elevation box when it holds a number.
    void mnuImportAreas_Click();

private:
    HandlerContext context_;
    FileChooser& chooser_;
    AreaFile& areaFile_;
    MapDrawing& drawing_;
};

}  // namespace tl
