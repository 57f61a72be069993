#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tl {

// Shows the ground under every area as a table whose rows offer "Use Suggested".
class GroundTableView {
public:
    struct Row {
        std::vector<std::string> cells;
        bool suggestible = false;  // the row offers "Use Suggested"
    };
    // Takes the suggested elevation for the row given and returns the table as it is then.
    using UseSuggested = std::function<std::vector<Row>(std::size_t row)>;

    virtual ~GroundTableView() = default;

    // Shows the table until the user closes it.
    virtual void showTable(const std::vector<std::string>& columns, const std::vector<Row>& rows,
                           const UseSuggested& useSuggested) = 0;
};

}  // namespace tl
