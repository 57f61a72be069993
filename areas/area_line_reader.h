#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "areas/area_line.h"
#include "areas/line_failure.h"
#include "common/failure.h"
#include "common/number_text.h"
#include "common/text_file.h"

namespace tl {

// Where a read of an area file stopped: the failure, naming the file and the line, and that line.
struct AreaLineStop {
    Failure failure;
    std::size_t line;  // 1-based
};

// Reads the lines of an area file by the start-up load's rules and hands each to the handler:
// name(text, line), elevation(text, line) and vertex(lat, lon, line), with 1-based line numbers;
// empty lines are passed over. Stops at the first line whose numbers or handling fail.
template <class Handler>
std::optional<AreaLineStop> readAreaLines(std::string_view text, const NumberText& numbers,
                                          Handler& handler) {
    const std::vector<std::string_view> lines = TextFile::splitLineViews(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t number = i + 1;
        try {
            switch (AreaLine::classify(line)) {
                case AreaLine::Kind::Empty:
                    break;
                case AreaLine::Kind::Name:
                    handler.name(AreaLine::name(line), number);
                    break;
                case AreaLine::Kind::Elevation:
                    handler.elevation(line, number);
                    break;
                case AreaLine::Kind::Vertex: {
                    const AreaLine::Position at = AreaLine::position(line, numbers);
                    handler.vertex(at.lat, at.lon, number);
                    break;
                }
            }
        } catch (const Failure& failure) {
            return AreaLineStop{areaLineFailure(failure, number, line), number};
        }
    }
    return std::nullopt;
}

}  // namespace tl
