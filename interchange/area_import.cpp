#include "interchange/area_import.h"

#include <cmath>
#include <system_error>

#include "areas/area_document.h"
#include "checks/new_area_check.h"
#include "common/failure.h"
#include "common/local_text.h"
#include "common/text_file.h"
#include "interchange/geojson_reader.h"
#include "interchange/interchange_error.h"
#include "interchange/interchange_format.h"
#include "interchange/kml_reader.h"
#include "interchange/named_file.h"
#include "model/area_table.h"

namespace tl {

namespace {

bool onEarth(const ForeignFile::Position& position) {
    return std::isfinite(position.lat) && std::isfinite(position.lon) && position.lat >= -90 &&
           position.lat <= 90 && position.lon >= -180 && position.lon <= 180;
}

// Why the area, named in the local encoding, cannot go into a file that holds `held` areas, or an
// empty text when it can.
std::string problem(const ForeignFile::Area& area, const std::string& name, double elevation,
                    std::size_t held) {
    if (std::string why = NewAreaCheck::problem(name, elevation); !why.empty()) {
        return why;
    }
    for (std::size_t i = 0; i < area.positions.size(); ++i) {
        if (!onEarth(area.positions[i])) {
            return "vertex " + std::to_string(i + 1) +
                   " lies outside latitudes -90 to 90 and longitudes -180 to 180";
        }
    }
    constexpr auto maxVertices = static_cast<std::size_t>(AreaTable::maxVertices);
    constexpr auto maxAreas = static_cast<std::size_t>(AreaTable::maxAreas);
    if (area.positions.size() > maxVertices) {
        return "it has " + std::to_string(area.positions.size()) + " vertices, more than the " +
               std::to_string(maxVertices) + " an area holds";
    }
    if (held >= maxAreas) {
        return "flatten.txt already holds " + std::to_string(maxAreas) +
               " areas, as many as the area table takes";
    }
    return {};
}

}  // namespace

ForeignFile AreaImport::readFile(const std::filesystem::path& file) {
    const InterchangeFormat format = requireInterchangeFormat(file);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > maxFileSize) {
        throw InterchangeError(file.string() + ": the file is larger than " +
                               std::to_string(maxFileSize / (1024 * 1024)) + " MB");
    }
    const std::string text = NamedFile::read(file);
    try {
        return format == InterchangeFormat::Kml ? KmlReader::read(text) : GeoJsonReader::read(text);
    } catch (const InterchangeError& problem) {
        throw InterchangeError(file.string() + ": " + problem.what());
    }
}

AreaImport::Plan AreaImport::plan(const ForeignFile& file, std::size_t held,
                                  const NumberText& numbers,
                                  std::optional<double> defaultElevation) {
    Plan plan;
    plan.refusals = file.refusals;
    for (const ForeignFile::Area& area : file.areas) {
        const std::optional<double> elevation = area.elevation ? area.elevation : defaultElevation;
        if (!elevation) {
            plan.refusals.push_back(area.feature +
                                    ": it has no elevation_m and no absolute altitude");
            continue;
        }
        const std::optional<std::string> name = LocalText::fromUtf8(area.name);
        if (!name) {
            plan.refusals.push_back(
                area.feature +
                ": its name is not UTF-8 or holds characters that this system's texts cannot"
                " hold");
            continue;
        }
        if (std::string why = problem(area, *name, *elevation, held + plan.taken.size());
            !why.empty()) {
            plan.refusals.push_back(area.feature + ": " + why);
            continue;
        }
        AreaRecord record;
        record.name = *name;
        record.elevation = numbers.format(*elevation);
        for (const ForeignFile::Position& position : area.positions) {
            record.vertices.push_back({position.lat, position.lon, 0});
        }
        plan.text += AreaDocument::format(record, numbers);
        plan.taken.push_back(area.feature);
    }
    return plan;
}

AreaImport::Outcome AreaImport::append(const ForeignFile& file,
                                       const std::filesystem::path& areaFile,
                                       const NumberText& numbers,
                                       std::optional<double> defaultElevation) {
    std::size_t held = 0;
    if (TextFile::exists(areaFile)) {
        const AreaDocument document = AreaDocument::parse(NamedFile::read(areaFile), numbers);
        if (document.failure) {
            throw InterchangeError(document.failure->description() + "; nothing was imported");
        }
        held = document.areas.size();
    }
    Plan plan = AreaImport::plan(file, held, numbers, defaultElevation);
    Outcome outcome{0, std::move(plan.refusals), file.warnings};
    if (plan.taken.empty()) {
        return outcome;
    }
    try {
        TextFile::appendText(areaFile, plan.text, true);
        outcome.imported = plan.taken.size();
    } catch (const Failure& failure) {
        for (const std::string& feature : plan.taken) {
            outcome.refusals.push_back(feature + ": " + areaFile.string() + ": " +
                                       failure.description());
        }
    }
    return outcome;
}

}  // namespace tl
