#include "areas/area_document.h"

#include "areas/area_line.h"
#include "areas/area_line_reader.h"
#include "areas/line_failure.h"
#include "common/text_file.h"
#include "model/area_table.h"

namespace tl {

namespace {

// Builds the records, refusing what the load's area table refuses: a 129th area, a 513th vertex
// and a vertex before the first area (failure 9).
class DocumentLoad {
public:
    DocumentLoad(AreaDocument& document, const NumberText& numbers)
        : document_(document), numbers_(numbers) {}

    void name(std::string_view text, std::size_t line) {
        if (document_.areas.size() >= AreaTable::maxAreas) {
            throw Failure(FailureCode::IndexOutOfRange);
        }
        AreaRecord area;
        area.name = std::string(text);
        area.nameLine = line;
        area.elevation = elevation_;
        document_.areas.push_back(std::move(area));
    }

    void elevation(std::string_view text, std::size_t line) {
        elevation_ = std::string(text);
        if (!document_.elevationFailure) {
            try {
                AreaLine::elevation(text, numbers_);
            } catch (const Failure& failure) {
                document_.elevationFailure = areaLineFailure(failure, line, text);
                document_.elevationFailureLine = line;
            }
        }
        if (document_.areas.empty()) {
            document_.strayLines.push_back(line);
            return;
        }
        document_.areas.back().elevation = elevation_;
        document_.areas.back().elevationLine = line;
    }

    void vertex(double lat, double lon, std::size_t line) {
        if (document_.areas.empty() ||
            document_.areas.back().vertices.size() >= AreaTable::maxVertices) {
            throw Failure(FailureCode::IndexOutOfRange);
        }
        document_.areas.back().vertices.push_back({lat, lon, line});
    }

private:
    AreaDocument& document_;
    const NumberText& numbers_;
    std::optional<std::string> elevation_;
};

}  // namespace

AreaDocument AreaDocument::parse(std::string_view text, const NumberText& numbers) {
    AreaDocument document;
    DocumentLoad handler(document, numbers);
    if (auto stop = readAreaLines(text, numbers, handler)) {
        document.failure = std::move(stop->failure);
        document.failedLine = stop->line;
    }
    return document;
}

AreaDocument AreaDocument::read(const std::filesystem::path& file, const NumberText& numbers) {
    return parse(TextFile::readText(file), numbers);
}

std::string AreaDocument::format(const AreaRecord& area, const NumberText& numbers) {
    std::string text = "\r\n#" + area.name + "\r\n" + area.elevation.value_or("") + "\r\n";
    for (const AreaRecord::Vertex& vertex : area.vertices) {
        numbers.appendFormat(text, vertex.lat);
        text += ' ';
        numbers.appendFormat(text, vertex.lon);
        text += "\r\n";
    }
    return text;
}

}  // namespace tl
