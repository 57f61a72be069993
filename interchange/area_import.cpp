#include "interchange/area_import.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "areas/area_document.h"
#include "areas/area_name_check.h"
#include "checks/area_checker.h"
#include "checks/new_area_check.h"
#include "common/failure.h"
#include "common/local_text.h"
#include "common/shown_text.h"
#include "common/text_file.h"
#include "interchange/geojson_reader.h"
#include "interchange/interchange_error.h"
#include "interchange/interchange_format.h"
#include "interchange/kml_reader.h"
#include "interchange/kmz_archive.h"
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

// The first of name, name-2, name-3, ... that no area in `held` or `taken` has.
std::string freeName(const std::string& name, const std::vector<std::string>& held,
                     const std::vector<AreaImport::Plan::Taken>& taken) {
    const auto inUse = [&](const std::string& candidate) {
        return std::any_of(held.begin(), held.end(),
                           [&](const std::string& other) {
                               return AreaNameCheck::sameFileName(candidate, other);
                           }) ||
               std::any_of(taken.begin(), taken.end(), [&](const AreaImport::Plan::Taken& other) {
                   return AreaNameCheck::sameFileName(candidate, other.name);
               });
    };
    std::string candidate = name;
    for (std::size_t suffix = 2; inUse(candidate); ++suffix) {
        candidate = name + "-" + std::to_string(suffix);
    }
    return candidate;
}

// Turns an area that the checks find clockwise counter-clockwise, as the build needs it, keeping
// its first vertex. Flat and self-crossing outlines have no order to turn.
bool turnedCounterClockwise(AreaRecord& record, const AreaChecker& checker) {
    const std::vector<AreaProblem> problems = checker.check(record);
    if (std::none_of(problems.begin(), problems.end(),
                     [](const AreaProblem& problem) { return problem.kind == "clockwise"; })) {
        return false;
    }
    std::reverse(record.vertices.begin() + 1, record.vertices.end());
    return true;
}

}  // namespace

std::string AreaImport::Outcome::summary() const {
    return std::to_string(imported) + (imported == 1 ? " area" : " areas") + " imported";
}

std::vector<std::string> AreaImport::Outcome::notes() const {
    std::vector<std::string> lines;
    if (reversed > 0) {
        lines.push_back(std::to_string(reversed) + (reversed == 1 ? " ring" : " rings") +
                        " turned from clockwise to counter-clockwise");
    }
    lines.insert(lines.end(), renamed.begin(), renamed.end());
    return lines;
}

ForeignFile AreaImport::readFile(const std::filesystem::path& file) {
    const InterchangeFormat format = requireInterchangeFormat(file, InterchangeUse::Import);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > maxFileSize) {
        throw InterchangeError(file.string() + ": the file is larger than " +
                               std::to_string(maxFileSize / (1024 * 1024)) + " MB");
    }
    const std::string bytes = NamedFile::read(file);
    try {
        ForeignFile read = format == InterchangeFormat::GeoJson ? GeoJsonReader::read(bytes)
                           : format == InterchangeFormat::Kml
                               ? KmlReader::read(bytes)
                               : KmlReader::read(KmzArchive::kml(bytes));
        const std::u8string stem = file.stem().u8string();
        read.source.assign(stem.begin(), stem.end());
        return read;
    } catch (const InterchangeError& problem) {
        throw InterchangeError(file.string() + ": " + problem.what());
    }
}

bool AreaImport::lacksElevation(const ForeignFile& file) {
    return std::any_of(file.areas.begin(), file.areas.end(),
                       [](const ForeignFile::Area& area) { return !area.elevation; });
}

AreaImport::Plan AreaImport::plan(const ForeignFile& file, const std::vector<std::string>& held,
                                  const NumberText& numbers, const Choices& choices) {
    Plan plan;
    plan.refusals = file.refusals;
    const AreaChecker checker(numbers);
    for (std::size_t index = 0; index < file.areas.size(); ++index) {
        const ForeignFile::Area& area = file.areas[index];
        const std::string wanted = file.nameOf(area, choices.nameField);
        const std::string label = ForeignFile::label(area.kind, area.number, wanted);
        const std::optional<double> elevation = area.elevation ? area.elevation : choices.elevation;
        if (!elevation) {
            plan.refusals.push_back(
                label + ": it has no elevation_m and no absolute altitude, and none was given");
            continue;
        }
        const std::optional<std::string> local = LocalText::fromUtf8(wanted);
        if (!local) {
            plan.refusals.push_back(
                label +
                ": its name is not UTF-8 or holds characters that this system's texts cannot"
                " hold");
            continue;
        }
        // A full table takes no more areas: no name is sought for them.
        const bool full =
            held.size() + plan.taken.size() >= static_cast<std::size_t>(AreaTable::maxAreas);
        const std::string name = full ? *local : freeName(*local, held, plan.taken);
        const std::string suffix = name.substr(local->size());
        const std::string shown = ForeignFile::label(area.kind, area.number, wanted + suffix);
        if (std::string why = problem(area, name, *elevation, held.size() + plan.taken.size());
            !why.empty()) {
            plan.refusals.push_back(shown + ": " + why);
            continue;
        }
        if (!suffix.empty()) {
            plan.renamed.push_back(label + ": named \"" + shownText(wanted + suffix) + "\", as \"" +
                                   shownText(wanted) + "\" is taken");
        }
        AreaRecord record;
        record.name = name;
        record.elevation = numbers.format(*elevation);
        for (const ForeignFile::Position& position : area.positions) {
            record.vertices.push_back({position.lat, position.lon, 0});
        }
        plan.reversed += turnedCounterClockwise(record, checker) ? 1 : 0;
        plan.text += AreaDocument::format(record, numbers);
        plan.taken.push_back({index, shown, name});
    }
    return plan;
}

AreaImport::Outcome AreaImport::append(const ForeignFile& file,
                                       const std::filesystem::path& areaFile,
                                       const NumberText& numbers, const Choices& choices) {
    std::vector<std::string> held;
    if (TextFile::exists(areaFile)) {
        const AreaDocument document = AreaDocument::parse(NamedFile::read(areaFile), numbers);
        if (document.failure) {
            throw InterchangeError(document.failure->description() + "; nothing was imported");
        }
        for (const AreaRecord& area : document.areas) {
            held.push_back(area.name);
        }
    }
    Plan plan = AreaImport::plan(file, held, numbers, choices);
    Outcome outcome{0, 0, {}, std::move(plan.refusals), file.warnings};
    if (plan.taken.empty()) {
        return outcome;
    }
    try {
        TextFile::appendText(areaFile, plan.text, true);
        outcome.imported = plan.taken.size();
        outcome.reversed = plan.reversed;
        outcome.renamed = std::move(plan.renamed);
    } catch (const Failure& failure) {
        for (const Plan::Taken& taken : plan.taken) {
            outcome.refusals.push_back(taken.label + ": " + areaFile.string() + ": " +
                                       failure.description());
        }
    }
    return outcome;
}

}  // namespace tl
