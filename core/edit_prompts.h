#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// The questions the map's area editing asks the user, and where it shows the selected area.
class EditPrompts {
public:
    virtual ~EditPrompts() = default;

    // A menu of entries at the pointer; the index of the one chosen, or -1 when none was.
    virtual int choose(const std::vector<std::string>& entries) = 0;
    // A line of text to type, starting as `initial`; none when the user cancels.
    virtual std::optional<std::string> askText(std::string_view prompt,
                                               std::string_view initial) = 0;
    // A question answered Yes (true) or No.
    virtual bool confirm(std::string_view question) = 0;
    // The selected area, as the map's tooltip; an empty text when nothing is selected.
    virtual void showSelection(std::string_view text) = 0;
};

}  // namespace tl
