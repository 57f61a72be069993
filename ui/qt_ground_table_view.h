#pragma once

#include <QPointer>
#include <QWidget>

#include "core/ground_table_view.h"

namespace tl {

// The ground table as a modal dialog over the window, titled "Ground Elevations": one row per
// area, a "Use Suggested" button at the end of each row that offers it, and Close.
class QtGroundTableView : public GroundTableView {
public:
    explicit QtGroundTableView(QWidget& parent) : parent_(&parent) {}

    void showTable(const std::vector<std::string>& columns, const std::vector<Row>& rows,
                   const UseSuggested& useSuggested) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace tl
