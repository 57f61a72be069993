#include "program/areas_menu.h"

#include <string>
#include <vector>

#include "areas/file_names.h"
#include "common/failure.h"
#include "core/control_names.h"
#include "interchange/area_export.h"
#include "interchange/area_import.h"
#include "interchange/interchange_error.h"

namespace tl {

namespace {

// A message box shows at most this many lines of refusals and warnings.
constexpr std::size_t shownLines = 20;

void appendLines(std::string& text, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size() && i < shownLines; ++i) {
        text += "\r\n" + lines[i];
    }
    if (lines.size() > shownLines) {
        text += "\r\n... and " + std::to_string(lines.size() - shownLines) + " more";
    }
}

std::string count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// Runs an export or import; a file that cannot be read or written is told in a message box.
template <typename Body>
void telling(Window& window, Body&& body) {
    try {
        body();
    } catch (const InterchangeError& error) {
        window.showMessage(error.what());
    } catch (const Failure& failure) {
        window.showMessage(failure.description());
    }
}

}  // namespace

AreasMenu::AreasMenu(const HandlerContext& context, FileChooser& chooser, AreaFile& areaFile,
                     MapDrawing& drawing)
    : context_(context), chooser_(chooser), areaFile_(areaFile), drawing_(drawing) {}

void AreasMenu::mnuExportAreas_Click() {
    const auto target = chooser_.fileToSave("Export Areas", filter);
    if (!target) {
        return;
    }
    Window& window = context_.window();
    telling(window, [&] {
        const AreaExport::Outcome outcome =
            AreaExport::run(context_.folder().file(files::areaFile), *target, context_.numbers());
        std::string text = count(outcome.areas, "area") + " written to " + target->string();
        appendLines(text, outcome.warnings);
        window.showMessage(text);
    });
}

void AreasMenu::mnuImportAreas_Click() {
    const auto source = chooser_.fileToOpen("Import Areas", filter);
    if (!source) {
        return;
    }
    Window& window = context_.window();
    const NumberText& numbers = context_.numbers();
    std::optional<double> elevation;
    try {
        elevation = numbers.parse(window.text(controls::txtElevation));
    } catch (const Failure&) {
        elevation.reset();
    }
    telling(window, [&] {
        const AreaImport::Outcome outcome =
            AreaImport::append(AreaImport::readFile(*source),
                               context_.folder().file(files::areaFile), numbers, elevation);
        if (outcome.imported > 0) {
            AreaTable& table = context_.state().areas;
            table.areaCount = 0;
            table.vertexCount = 0;
            areaFile_.readData();
            drawing_.redrawMap();
        }
        std::string text = count(outcome.imported, "area") + " imported";
        if (!outcome.refusals.empty()) {
            text += "\r\nNot imported:";
        }
        appendLines(text, outcome.refusals);
        appendLines(text, outcome.warnings);
        window.showMessage(text);
    });
}

}  // namespace tl
