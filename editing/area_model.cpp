#include "editing/area_model.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "areas/area_document.h"
#include "areas/area_line.h"
#include "areas/file_names.h"
#include "common/failure.h"
#include "common/text_file.h"

namespace tl {

namespace {

constexpr std::size_t shownLength = 40;

std::string lineRefusal(std::size_t line, std::string_view text, std::string_view why) {
    std::string shown(text.substr(0, shownLength));
    if (text.size() > shownLength) {
        shown += "...";
    }
    return std::string(files::areaFile) + " cannot be edited: line " + std::to_string(line) +
           " (\"" + shown + "\") " + std::string(why) + ", and an edit would lose it.";
}

// The first line that a rewrite would lose: an elevation line that no area uses (one before the
// first area, or one that a later elevation line of the same area replaces), else the line at
// which the load stops.
std::string refusalOf(const AreaDocument& document, const std::vector<std::string_view>& lines) {
    std::set<std::size_t> used;
    for (const AreaRecord& area : document.areas) {
        used.insert(area.elevationLine);
    }
    const std::size_t read = document.failure ? document.failedLine - 1 : lines.size();
    auto area = document.areas.begin();
    for (std::size_t number = 1; number <= read; ++number) {
        while (area != document.areas.end() && area->nameLine < number) {
            ++area;
        }
        const std::string_view line = lines[number - 1];
        if (AreaLine::classify(line) != AreaLine::Kind::Elevation || used.contains(number)) {
            continue;
        }
        if (area == document.areas.begin()) {
            return lineRefusal(number, line, "comes before the first area");
        }
        return lineRefusal(number, line,
                           "is an elevation line that line " +
                               std::to_string(std::prev(area)->elevationLine) + " replaces");
    }
    if (document.failure) {
        const auto code = static_cast<FailureCode>(document.failure->number());
        return lineRefusal(document.failedLine, lines[document.failedLine - 1],
                           "stops the load (" + Failure::describe(code) + ")");
    }
    return {};
}

}  // namespace

AreaModel AreaModel::parse(std::string_view text, const NumberText& numbers) {
    const AreaDocument document = AreaDocument::parse(text, numbers);
    const std::vector<std::string_view> lines = TextFile::splitLineViews(text);
    // The offset just past a 1-based line and its line end.
    const auto end = [&](std::size_t line) {
        return line < lines.size() ? static_cast<std::size_t>(lines[line].data() - text.data())
                                   : text.size();
    };

    AreaModel model;
    model.refusal_ = refusalOf(document, lines);
    std::size_t start = 0;
    for (const AreaRecord& record : document.areas) {
        EditArea area;
        area.name = record.name;
        std::size_t last = std::max(record.nameLine, record.elevationLine);
        if (record.elevationLine != 0) {
            area.elevation = record.elevation;
        }
        for (const AreaRecord::Vertex& vertex : record.vertices) {
            area.vertices.push_back({vertex.lat, vertex.lon});
            last = std::max(last, vertex.line);
        }
        const std::size_t stop = end(last);
        area.bytes = std::make_shared<const std::string>(text.substr(start, stop - start));
        start = stop;
        model.areas.push_back(std::move(area));
    }
    model.tail = std::string(text.substr(start));
    return model;
}

std::string AreaModel::format(const EditArea& area, const NumberText& numbers) {
    AreaRecord record;
    record.name = area.name;
    record.elevation = area.elevation;
    record.vertices.reserve(area.vertices.size());
    for (const AreaTable::Vertex& vertex : area.vertices) {
        record.vertices.push_back({vertex.lat, vertex.lon, 0});
    }
    return AreaDocument::format(record, numbers);
}

std::string AreaModel::text(const NumberText& numbers) const {
    std::size_t size = tail.size();
    for (const EditArea& area : areas) {
        size += area.bytes ? area.bytes->size() : 0;
    }
    std::string text;
    text.reserve(size);
    for (const EditArea& area : areas) {
        text += area.bytes ? *area.bytes : format(area, numbers);
    }
    return text + tail;
}

void AreaModel::settle(const NumberText& numbers) {
    for (EditArea& area : areas) {
        if (!area.bytes) {
            area.bytes = std::make_shared<const std::string>(format(area, numbers));
        }
    }
}

std::optional<std::string> AreaModel::effectiveElevation(std::size_t area) const {
    for (std::size_t i = std::min(area + 1, areas.size()); i > 0; --i) {
        if (areas[i - 1].elevation) {
            return areas[i - 1].elevation;
        }
    }
    return std::nullopt;
}

void AreaModel::fillTable(AreaTable& table) const {
    table.areaCount = 0;
    table.vertexCount = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const auto number = static_cast<std::int32_t>(i + 1);
        const std::vector<AreaTable::Vertex>& vertices = areas[i].vertices;
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            table.setAreaPoint(number, static_cast<std::int32_t>(v + 1), vertices[v].lat,
                               vertices[v].lon);
        }
        table.setAreaVertexCount(number, static_cast<std::int16_t>(vertices.size()));
        table.areaCount = number;
        table.vertexCount = static_cast<std::int32_t>(vertices.size());
    }
}

}  // namespace tl
