#include "scasm/flatten_writer.h"

#include "areas/area_name_check.h"
#include "areas/file_names.h"
#include "common/failure.h"
#include "common/print_line.h"
#include "common/text_file.h"
#include "scasm/batch_line.h"

namespace tl {

FlattenWriter::FlattenWriter(const BuildState& state, const ProgramFolder& folder,
                             const NumberText& numbers)
    : state_(state), folder_(folder), numbers_(numbers) {}

FlattenWriter::AreaFiles FlattenWriter::areaFiles() const {
    const std::string name = AreaNameCheck::fileBase(state_.buildAreaName);
    AreaNameCheck::require(name);
    if (state_.buildVertexIndex < 1 || state_.buildVertexIndex > BuildState::maxVertices + 1) {
        throw Failure(FailureCode::IndexOutOfRange,
                      "vertex index " + std::to_string(state_.buildVertexIndex));
    }
    return {folder_.file(files::batchFile), BatchLine::compile(name), folder_.file(name + ".sca"),
            sourceText()};
}

void FlattenWriter::AreaFiles::write() const {
    TextFile::appendLines(batch, {compileLine});
    TextFile::writeText(source, sourceText);
}

std::string FlattenWriter::sourceText() const {
    const BuildState& s = state_;
    const std::string north = numbers_.format(s.buildNorth);
    const std::string south = numbers_.format(s.buildSouth);
    std::string text = "; SCASM file created by Terralevel.exe\r\n";
    text.reserve(static_cast<std::size_t>(s.buildVertexIndex) * 48 + 256);
    text += noticeLine;
    text += "\r\n\r\nHeader ( 1 " + north + " " + south + " " + numbers_.format(s.buildEast) + " " +
            numbers_.format(s.buildWest) + ")\r\n";
    text += "LatRange ( " + south + " " + north + ")\r\n";
    text += "Set ( areamx 64 )\r\nArea16N\r\n  Elevation ( " + numbers_.format(s.buildElevation) +
            "\r\n";
    for (int slot = 0; slot < s.buildVertexIndex - 1; ++slot) {
        appendVertexLine(text, slot);
    }
    text += "  )\r\nEND16\r\n";
    return text;
}

void FlattenWriter::appendVertexLine(std::string& text, int slot) const {
    const auto index = static_cast<std::size_t>(slot);
    PrintLine line(text);
    line.print("    ");
    numbers_.appendFormat(text, state_.buildLat[index]);
    line.nextZone();
    numbers_.appendItem(text, state_.buildLon[index]);
    line.nextZone();
    line.print(";");
    line.print(std::to_string(slot + 1));
    text += "\r\n";
}

}  // namespace tl
