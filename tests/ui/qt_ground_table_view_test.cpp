#include "ui/qt_ground_table_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/qt_application.h"

namespace tl {
namespace {

using Rows = std::vector<GroundTableView::Row>;

// Runs `act` on the dialog once it is shown, then closes it.
void whileShown(const std::function<void(QDialog&)>& act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
        dialog->reject();
    });
}

TEST(QtGroundTableViewTest, ShowsTheRowsAndUseSuggestedFillsThemAgain) {
    QWidget parent;
    QtGroundTableView view(parent);
    const Rows before{{{"Apron", "432.0", "406.4", "457.5", "521.0", "80.5", "457.5"}, true},
                      {{"Far", "300.0", "outside the terrain data"}, false}};
    Rows after = before;
    after[0].cells[1] = "457.5";
    std::vector<std::size_t> pressed;
    std::vector<std::string> shown;
    std::vector<std::string> refilled;
    whileShown([&](QDialog& dialog) {
        auto* table = dialog.findChild<QTableWidget*>("tblGround");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Ground Elevations");
        EXPECT_EQ(table->rowCount(), 2);
        shown = {table->item(0, 1)->text().toStdString(), table->item(1, 2)->text().toStdString()};
        EXPECT_EQ(table->columnSpan(1, 2), 5);  // the reason across the figures
        EXPECT_EQ(table->cellWidget(1, 7), nullptr);
        auto* button = qobject_cast<QPushButton*>(table->cellWidget(0, 7));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Use Suggested");
        button->click();
        QApplication::processEvents();
        refilled = {table->item(0, 1)->text().toStdString()};
    });
    view.showTable({"Area", "Elevation", "Ground min", "Median", "Max", "Edge step", "Suggested"},
                   before, [&](std::size_t row) {
                       pressed.push_back(row);
                       return after;
                   });
    EXPECT_EQ(shown, (std::vector<std::string>{"432.0", "outside the terrain data"}));
    EXPECT_EQ(pressed, std::vector<std::size_t>{0});
    EXPECT_EQ(refilled, std::vector<std::string>{"457.5"});
}

}  // namespace
}  // namespace tl
