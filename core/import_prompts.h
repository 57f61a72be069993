#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// The questions that Import Areas... asks about what a file lacks.
class ImportPrompts {
public:
    virtual ~ImportPrompts() = default;

    // One of `entries` chosen from a list, by its index; none when the user cancels.
    virtual std::optional<std::size_t> chooseField(std::string_view prompt,
                                                   const std::vector<std::string>& entries) = 0;
    // A number typed by the user, starting as `initial`, as text; none when the user cancels.
    virtual std::optional<std::string> askElevation(std::string_view prompt,
                                                    std::string_view initial) = 0;
};

}  // namespace tl
