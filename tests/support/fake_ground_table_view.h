#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "core/ground_table_view.h"

namespace tl::test {

// Records the tables shown, and presses "Use Suggested" on the rows queued, in order.
class FakeGroundTableView : public GroundTableView {
public:
    std::deque<std::size_t> presses;

    std::vector<std::string> columns;
    std::vector<std::vector<Row>> tables;  // as shown, then after each press

    void showTable(const std::vector<std::string>& shownColumns, const std::vector<Row>& rows,
                   const UseSuggested& useSuggested) override {
        columns = shownColumns;
        tables.push_back(rows);
        while (!presses.empty()) {
            const std::size_t row = presses.front();
            presses.pop_front();
            tables.push_back(useSuggested(row));
        }
    }
};

}  // namespace tl::test
