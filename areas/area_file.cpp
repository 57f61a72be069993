#include "areas/area_file.h"

#include "areas/area_growth.h"
#include "areas/area_line_reader.h"
#include "areas/file_names.h"
#include "areas/line_failure.h"
#include "common/file_backup.h"
#include "common/text_file.h"
#include "core/control_names.h"

namespace tl {

AreaFile::AreaFile(const HandlerContext& context, MapSurface& surface)
    : context_(context), surface_(surface) {}

namespace {

// The load's handler: names and vertices grow the table, the last name and elevation are kept.
struct TableLoad {
    AreaTable& table;
    AreaFile::LoadResult& result;

    void name(std::string_view text, std::size_t) {
        startArea(table);
        result.areaName = std::string(text);
    }
    void elevation(std::string_view text, std::size_t) { result.elevation = std::string(text); }
    void vertex(double lat, double lon, std::size_t) { addVertex(table, lat, lon); }
};

}  // namespace

AreaFile::LoadResult AreaFile::load(std::string_view text, const NumberText& numbers,
                                    AreaTable& table) {
    LoadResult result;
    TableLoad handler{table, result};
    if (auto stop = readAreaLines(text, numbers, handler)) {
        result.failure = std::move(stop->failure);
        result.failedLine = stop->line;
    }
    return result;
}

void AreaFile::readData() {
    context_.errors().guard("readData", [this] {
        const auto path = context_.folder().file(files::areaFile);
        if (!TextFile::exists(path)) {
            TextFile::touch(path);
            return;
        }
        const LoadResult result =
            load(TextFile::readText(path), context_.numbers(), context_.state().areas);
        if (result.areaName) {
            context_.window().setText(controls::txtArea, *result.areaName);
        }
        if (result.elevation) {
            context_.window().setText(controls::txtElevation, *result.elevation);
        }
        if (result.failure) {
            throw *result.failure;
        }
    });
}

void AreaFile::cmdNewFile_Click() {
    ProgramState& state = context_.state();
    const bool area16N = state.options.area16N();
    const auto file = context_.folder().file(area16N ? files::areaFile : files::lwmFile);
    // The file goes into the backups folder instead of away; when it cannot, it stays, nothing
    // else changes and the user is told.
    std::optional<std::filesystem::path> kept;
    if (!context_.errors().guard("cmdNewFile",
                                 [&] { kept = FileBackup::keep(file, FileBackup::localNow()); })) {
        return;
    }
    if (kept) {
        state.notice = "Old " + file.filename().string() + " kept as " + FileBackup::folderName +
                       "/" + kept->filename().string();
    }
    if (area16N) {
        state.resetCapture();
        surface_.clear();
    }
}

}  // namespace tl
