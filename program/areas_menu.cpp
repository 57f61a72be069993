#include "program/areas_menu.h"

#include <string>
#include <vector>

#include "areas/file_names.h"
#include "common/failure.h"
#include "common/local_text.h"
#include "common/shown_text.h"
#include "core/control_names.h"
#include "interchange/area_export.h"
#include "interchange/area_import.h"
#include "interchange/interchange_error.h"
#include "interchange/interchange_format.h"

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
    const auto saved = chooser_.fileToSave("Export Areas", filter, context_.folder().path());
    if (!saved) {
        return;
    }
    const std::filesystem::path target = withKindExtension(saved->file, saved->kind);
    Window& window = context_.window();
    telling(window, [&] {
        const AreaExport::Outcome outcome =
            AreaExport::run(context_.folder().file(files::areaFile), target, context_.numbers());
        std::string text = count(outcome.areas, "area") + " written to " + target.string();
        appendLines(text, outcome.warnings);
        window.showMessage(text);
    });
}

bool AreasMenu::askChoices(const ForeignFile& file, AreaImport::Choices& choices) {
    if (prompts_ == nullptr) {
        return true;
    }
    Window& window = context_.window();
    if (const std::vector<std::string> fields = file.fieldsOfUnnamed(); !fields.empty()) {
        std::vector<std::string> entries;
        for (const std::string& field : fields) {
            entries.push_back(LocalText::fromUtf8(field).value_or(shownText(field)));
        }
        const std::string source = LocalText::fromUtf8(file.source).value_or("file");
        entries.push_back("none: " + source + "-1, " + source + "-2, ...");
        const auto chosen =
            prompts_->chooseField("Some features have no name. Which field names them?", entries);
        if (!chosen) {
            return false;
        }
        if (*chosen < fields.size()) {
            choices.nameField = fields[*chosen];
        }
    }
    if (AreaImport::lacksElevation(file)) {
        const auto typed = prompts_->askElevation("Elevation (m) of the areas that bring none:",
                                                  window.text(controls::txtElevation));
        if (!typed) {
            return false;
        }
        try {
            choices.elevation = context_.numbers().parse(*typed);
        } catch (const Failure&) {
            window.showMessage("\"" + *typed +
                               "\" is no elevation in metres; nothing was imported");
            return false;
        }
    }
    return true;
}

void AreasMenu::mnuImportAreas_Click() {
    const auto source = chooser_.fileToOpen("Import Areas", importFilter, context_.folder().path());
    if (!source) {
        return;
    }
    Window& window = context_.window();
    telling(window, [&] {
        const ForeignFile file = AreaImport::readFile(*source);
        AreaImport::Choices choices;
        if (!askChoices(file, choices)) {
            return;
        }
        const AreaImport::Outcome outcome = AreaImport::append(
            file, context_.folder().file(files::areaFile), context_.numbers(), choices);
        if (outcome.imported > 0) {
            AreaTable& table = context_.state().areas;
            table.areaCount = 0;
            table.vertexCount = 0;
            // The load shows the last area's name; the box keeps the one the user typed.
            const std::string name = window.text(controls::txtArea);
            areaFile_.readData();
            window.setText(controls::txtArea, name);
            drawing_.redrawMap();
        }
        std::string text = outcome.summary();
        appendLines(text, outcome.notes());
        if (!outcome.refusals.empty()) {
            text += "\r\nNot imported:";
        }
        appendLines(text, outcome.refusals);
        appendLines(text, outcome.warnings);
        window.showMessage(text);
    });
}

}  // namespace tl
