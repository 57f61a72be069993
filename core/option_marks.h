#pragma once

#include <span>
#include <string_view>

#include "core/window.h"
#include "model/grid_settings.h"
#include "model/options.h"

namespace tl {

// Writes the options into the window: each option's menu check mark, the counter's visibility with
// its mark, the Grid LOD entries and the method entries. The window's marks are never read back.
class OptionMarks {
public:
    // One on/off option and the menu entry that shows it.
    struct Switch {
        bool Options::*option;
        std::string_view entry;
    };
    static std::span<const Switch> switches();

    OptionMarks(Window& window, const Options& options, const GridSettings& grid)
        : window_(window), options_(options), grid_(grid) {}

    // The mark of one on/off option; the counter's label shows or hides with its mark.
    void show(bool Options::*option) const;
    // Exactly the entry of the grid's level is marked; a level outside the menu marks none.
    void showGridLod() const;
    void showMethod() const;

private:
    Window& window_;
    const Options& options_;
    const GridSettings& grid_;
};

}  // namespace tl
