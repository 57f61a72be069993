#pragma once

#include <cstdint>
#include <string_view>

#include "core/handler_context.h"
#include "core/option_marks.h"

namespace tl {

// Reads flatten.ini once at start-up into the options, the grid settings and the link settings;
// the menu marks and the counter's visibility then show the options. The file is never written.
class SettingsReader {
public:
    explicit SettingsReader(const HandlerContext& context);

    // Sets the defaults, then applies flatten.ini; failures are reported under "Read Settings".
    void readSettings();

    // The defaults that hold before the file is read.
    void setDefaults();

    // Applies the lines of a settings text in order. A failing line throws and stops the reading;
    // the lines before it stay applied.
    //  - lod: a value outside 5 to 15 is refused with failure 9 and changes nothing, so the grid
    //    keeps a level from 5 to 15 and exactly one Grid LOD entry stays checked. A valid value
    //    moves the check mark from the current level's entry to the new one.
    //  - delay: a negative value is stored as 0 (no pause), so that outlines never stall.
    //  - poll: 0, or 10 to 1000 milliseconds; any other value is refused with failure 9, a value
    //    that is no number as the conversion fails, and either leaves the default in force.
    //  - reconnect: a last character "0" turns the retries of a dropped link off.
    //  - background: the background picture shown at start (relative to the data folder).
    //  - dem: the folder of the terrain tiles.
    //  - ground_tolerance: metres from 0 up; any other value is refused with failure 9, a value
    //    that is no number as the conversion fails, and either leaves the default in force.
    void apply(std::string_view text);

private:
    void applyLine(std::string_view line);
    void setGridLod(std::string_view value);
    void setLinkDelay(std::string_view value);
    void setPollPeriod(std::string_view value);
    void setGroundTolerance(std::string_view value);
    std::int16_t value16(std::string_view value) const;

    HandlerContext context_;
    Options& options_;
    GridSettings& grid_;
    LinkSettings& link_;
    GroundSettings& ground_;
    OptionMarks marks_;
};

}  // namespace tl
