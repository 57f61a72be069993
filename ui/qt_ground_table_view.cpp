#include "ui/qt_ground_table_view.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/qt_convert.h"

namespace tl {

namespace {

// Fills the table with the rows; each button takes its row's suggestion and fills it again.
void fill(QTableWidget& table, const std::vector<GroundTableView::Row>& rows,
          const GroundTableView::UseSuggested& useSuggested) {
    const int buttonColumn = table.columnCount() - 1;
    table.clearContents();
    table.clearSpans();
    table.setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        for (std::size_t c = 0; c < rows[r].cells.size() && static_cast<int>(c) < buttonColumn;
             ++c) {
            auto* item = new QTableWidgetItem(toQString(rows[r].cells[c]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Figures read best right-aligned; the name and a reason stay on the left.
            if (c > 0 && rows[r].suggestible) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            table.setItem(row, static_cast<int>(c), item);
        }
        // A row without figures says why across the figures' columns.
        const auto last = static_cast<int>(rows[r].cells.size()) - 1;
        if (last > 0 && last + 1 < buttonColumn) {
            table.setSpan(row, last, 1, buttonColumn - last);
        }
        if (rows[r].suggestible) {
            auto* button = new QPushButton("Use Suggested");
            QObject::connect(button, &QPushButton::clicked, &table, [&table, r, useSuggested] {
                // Filled again once the click is over: the filling removes this button.
                QMetaObject::invokeMethod(
                    &table,
                    [&table, rows = useSuggested(r), useSuggested] {
                        fill(table, rows, useSuggested);
                    },
                    Qt::QueuedConnection);
            });
            table.setCellWidget(row, buttonColumn, button);
        }
    }
    table.resizeColumnsToContents();
}

}  // namespace

void QtGroundTableView::showTable(const std::vector<std::string>& columns,
                                  const std::vector<Row>& rows, const UseSuggested& useSuggested) {
    if (parent_.isNull()) {
        return;
    }
    QDialog dialog(parent_);
    dialog.setWindowTitle("Ground Elevations");
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(0, static_cast<int>(columns.size()) + 1, &dialog);
    table->setObjectName("tblGround");
    QStringList headers;
    for (const std::string& column : columns) {
        headers << toQString(column);
    }
    headers << QString();
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    fill(*table, rows, useSuggested);
    dialog.resize(760, 360);
    dialog.exec();
}

}  // namespace tl
