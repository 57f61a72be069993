#include "areas/area_file.h"

#include "areas/area_growth.h"
#include "areas/area_line_reader.h"
#include "areas/file_names.h"
#include "areas/line_failure.h"
#include "common/text_file.h"
#include "core/control_names.h"

namespace tl {

AreaFile::AreaFile(Window& window, ErrorReporter& errors, const ProgramFolder& folder,
                   const NumberText& numbers, AreaTable& table, PathRecord& path,
                   MapSurface& surface)
    : window_(window),
      errors_(errors),
      folder_(folder),
      numbers_(numbers),
      table_(table),
      path_(path),
      surface_(surface) {}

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
    errors_.guard("readData", [this] {
        const auto path = folder_.file(files::areaFile);
        if (!TextFile::exists(path)) {
            TextFile::touch(path);
            return;
        }
        const LoadResult result = load(TextFile::readAll(path), numbers_, table_);
        if (result.areaName) {
            window_.setText(controls::txtArea, *result.areaName);
        }
        if (result.elevation) {
            window_.setText(controls::txtElevation, *result.elevation);
        }
        if (result.failure) {
            throw *result.failure;
        }
    });
}

void AreaFile::cmdNewFile_Click() {
    if (window_.isChecked(controls::mnuMethodArea16N)) {
        TextFile::remove(folder_.file(files::areaFile));
        table_.areaCount = 0;
        path_.pathCount = 0;
        table_.vertexCount = 0;
        surface_.clear();
    } else {
        TextFile::remove(folder_.file(files::lwmFile));
    }
}

}  // namespace tl
