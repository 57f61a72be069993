// The names the program and the test window use are exactly those of the window's layout table.
#include "core/control_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "tests/support/fake_window.h"
#include "ui/window_layout.h"

namespace tl {
namespace {

using Names = std::set<std::string_view>;

TEST(ControlNames, AreTheControlsAndMenuEntriesOfTheLayout) {
    Names layoutControls;
    for (const ControlSpec& control : WindowLayout::controls()) {
        layoutControls.insert(control.name);
    }
    Names layoutEntries;
    for (const MenuSpec& menu : WindowLayout::menus()) {
        for (const MenuEntrySpec& entry : menu.entries) {
            layoutEntries.insert(entry.name);
        }
    }
    EXPECT_EQ(Names(controls::all.begin(), controls::all.end()), layoutControls);
    EXPECT_EQ(controls::all.size(), layoutControls.size());
    EXPECT_EQ(Names(controls::menuEntries.begin(), controls::menuEntries.end()), layoutEntries);
    EXPECT_EQ(controls::menuEntries.size(), layoutEntries.size());
}

TEST(ControlNamesDeathTest, TheTestWindowStopsAtANameTheLayoutDoesNotHave) {
    test::FakeWindow window;
    window.setText(controls::lblPC, "1");
    window.setChecked(controls::mnuGridLod[10], true);
    EXPECT_EQ(window.text(controls::lblPC), "1");
    EXPECT_DEATH(window.setText("lblPc", "1"), "no control named \"lblPc\"");
    EXPECT_DEATH((void)window.text("mnuGrid"), "no control named \"mnuGrid\"");
    EXPECT_DEATH(window.setVisible("lblCounter", false), "lblCounter");
    EXPECT_DEATH(window.setChecked("lblPC", true), "no menu entry named \"lblPC\"");
    EXPECT_DEATH((void)window.isChecked("mnuGridLod(11)"), "mnuGridLod\\(11\\)");
}

}  // namespace
}  // namespace tl
