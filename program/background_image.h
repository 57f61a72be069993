#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/background_layer.h"
#include "core/file_chooser.h"
#include "core/handler_context.h"
#include "core/map_drawing.h"

namespace tl {

// The map's background picture: Areas > "Background Image..." shows a KML image overlay or a
// picture with a world file beside it under the map, "No Background" takes it away, and the
// opacity entries choose 25 to 100 %. The choice is kept for the data folder in background.ini,
// which is read at start before flatten.ini's background= key; flatten.ini is never written. A
// file that cannot be shown is named in a message, and the map goes on without a picture.
class BackgroundImage {
public:
    static constexpr std::string_view choiceFile = "background.ini";
    static constexpr std::string_view filter =
        "Image overlays (*.kml);;Pictures with a world file (*.png *.jpg *.jpeg *.tif *.tiff "
        "*.bmp *.gif)";
    static constexpr int opacities[] = {25, 50, 75, 100};

    BackgroundImage(const HandlerContext& context, FileChooser& chooser, MapDrawing& drawing);

    // Where the picture is drawn; without it the entries do nothing.
    void attachLayer(BackgroundLayer& layer) { layer_ = &layer; }

    // The remembered choice of the folder, else flatten.ini's; after the settings are read.
    void showAtStart();
    void mnuBackgroundImage_Click();
    void mnuNoBackground_Click();
    // Entries 0 to 3: 25, 50, 75 and 100 %.
    void mnuBackgroundOpacity_Click(int index);

private:
    // Shows the file; false, after a message naming it, when it cannot be shown.
    bool show(const std::string& file);
    ImagePlacement place(const std::filesystem::path& file);
    std::filesystem::path resolve(const std::string& file) const;
    std::string readBounded(const std::filesystem::path& file, std::size_t maxBytes) const;
    void remember() const;
    void showMarks() const;

    HandlerContext context_;
    FileChooser& chooser_;
    MapDrawing& drawing_;
    BackgroundLayer* layer_ = nullptr;
    std::optional<ImagePlacement> placement_;
};

}  // namespace tl
