#include "areas/settings_reader.h"

#include <array>
#include <string>
#include <vector>

#include "areas/file_names.h"
#include "areas/line_failure.h"
#include "common/integer_conversion.h"
#include "common/text_file.h"

namespace tl {

namespace {

// A switch key acts when the line's last character is `last`, and sets its option to `value`.
struct SwitchKey {
    std::string_view key;
    char last;
    bool Options::*option;
    bool value;
};

constexpr std::array<SwitchKey, 7> switchKeys{{
    {"path", '0', &Options::plotPath, false},
    {"sound", '0', &Options::sound, false},
    {"coords", '1', &Options::coords, true},
    {"grid", '0', &Options::grid, false},
    {"numbers", '1', &Options::areaNumbers, true},
    {"counter", '0', &Options::counter, false},
    {"areas", '0', &Options::allAreas, false},
}};

}  // namespace

SettingsReader::SettingsReader(const HandlerContext& context)
    : context_(context),
      options_(context.state().options),
      grid_(context.state().grid),
      link_(context.state().link),
      ground_(context.state().ground),
      marks_(context.window(), options_, grid_) {}

void SettingsReader::readSettings() {
    context_.errors().guard("Read Settings", [this] {
        setDefaults();
        apply(TextFile::readText(context_.folder().file(files::settingsFile)));
    });
}

void SettingsReader::setDefaults() {
    options_.plotPath = true;
    options_.sound = true;
    options_.coords = false;
    options_.grid = true;
    grid_.gridLod = GridSettings::defaultGridLod;
    options_.areaNumbers = false;
    grid_.linkDelay = GridSettings::defaultLinkDelay;
    options_.counter = true;
    options_.allAreas = true;
    link_ = LinkSettings{};
    context_.state().background.atStart.clear();
    ground_ = GroundSettings{};
    for (const OptionMarks::Switch& s : OptionMarks::switches()) {
        marks_.show(s.option);
    }
    marks_.showGridLod();
}

void SettingsReader::apply(std::string_view text) {
    const std::vector<std::string_view> lines = TextFile::splitLineViews(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            applyLine(lines[i]);
        } catch (const Failure& failure) {
            throw failureAtLine(failure, files::settingsFile, i + 1);
        }
    }
}

void SettingsReader::applyLine(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || line.front() == '#') {
        return;
    }
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (key == "lod") {
        setGridLod(value);
        return;
    }
    if (key == "delay") {
        setLinkDelay(value);
        return;
    }
    if (key == "poll") {
        setPollPeriod(value);
        return;
    }
    if (key == "background") {
        context_.state().background.atStart = std::string(value);
        return;
    }
    if (key == "dem") {
        ground_.demFolder = std::string(value);
        return;
    }
    if (key == "ground_tolerance") {
        setGroundTolerance(value);
        return;
    }
    if (key == "reconnect") {
        if (line.back() == '0') {
            link_.reconnect = false;
        }
        return;
    }
    for (const SwitchKey& s : switchKeys) {
        if (key == s.key) {
            if (line.back() == s.last) {
                options_.*s.option = s.value;
                marks_.show(s.option);
            }
            return;
        }
    }
}

std::int16_t SettingsReader::value16(std::string_view value) const {
    return toInt16(context_.numbers().parse(value));
}

void SettingsReader::setGridLod(std::string_view value) {
    const std::int16_t lod = value16(value);
    if (lod < GridSettings::lowestGridLod || lod > GridSettings::highestGridLod) {
        throw Failure(FailureCode::IndexOutOfRange,
                      "lod=" + std::to_string(lod) + " names no Grid LOD entry (5 to 15)");
    }
    grid_.gridLod = lod;
    marks_.showGridLod();
}

void SettingsReader::setLinkDelay(std::string_view value) {
    const std::int16_t delay = value16(value);
    grid_.linkDelay = delay < 0 ? std::int16_t{0} : delay;
}

void SettingsReader::setPollPeriod(std::string_view value) {
    link_.pollMs = LinkSettings::defaultPollMs;
    const std::int16_t period = value16(value);
    if (period != 0 && (period < LinkSettings::fewestPollMs || period > LinkSettings::mostPollMs)) {
        throw Failure(FailureCode::IndexOutOfRange,
                      "poll=" + std::to_string(period) + " is neither 0 nor 10 to 1000 ms");
    }
    link_.pollMs = period;
}

void SettingsReader::setGroundTolerance(std::string_view value) {
    ground_.tolerance = GroundSettings::defaultTolerance;
    const double metres = context_.numbers().parse(value);
    if (!(metres >= 0)) {
        throw Failure(FailureCode::IndexOutOfRange, "ground_tolerance=" + std::string(value) +
                                                        " is no number of metres from 0 up");
    }
    ground_.tolerance = metres;
}

}  // namespace tl
