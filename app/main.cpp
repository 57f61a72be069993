// Terralevel: the command-line options first, without a display; otherwise the window, its ports
// and the program, run until Exit.
#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <iostream>
#include <string>
#include <vector>

#include "common/data_folder_option.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "common/system_folder_access.h"
#include "core/control_names.h"
#include "core/steady_clock.h"
#include "program/program_command_line.h"
#include "program/terralevel.h"
#include "scasm/batch_launcher.h"
#include "ui/main_window.h"
#include "ui/qt_convert.h"
#include "ui/qt_edit_prompts.h"
#include "ui/qt_event_pump.h"
#include "ui/qt_file_chooser.h"
#include "ui/qt_ground_table_view.h"
#include "ui/qt_import_prompts.h"
#include "ui/qt_map_surface.h"
#include "ui/window_layout.h"
#ifdef _WIN32
#include "app/parent_console.h"
#include "simlink/win32/win32_transport.h"
using PlatformTransport = tl::Win32Transport;
#else
#include "simlink/posix/posix_transport.h"
using PlatformTransport = tl::PosixTransport;
#endif

namespace {

// The decimal separator of the user's regional settings; '.' when it is not one plain character.
char decimalMark() {
    const QString mark = QLocale::system().decimalPoint();
    return mark.size() == 1 && mark.front().unicode() < 0x80 ? mark.front().toLatin1() : '.';
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    tl::useParentConsole();
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    const tl::SystemFolderAccess access;
    const auto data = tl::DataFolderOption::take(args, tl::ProgramFolder::ofExecutable().path(),
                                                 access, "terralevel", std::cerr);
    if (data.status) {
        return *data.status;
    }
    const tl::ProgramFolder folder(data.folder);
    if (const auto status = tl::runProgramCommandLine(args, folder, std::cout, std::cerr)) {
        return *status;
    }

    QApplication application(argc, argv);
    const tl::NumberText numbers(decimalMark());
    tl::MainWindow window;
    if (data.made) {
        // Said once, at the start that made the folder; the method's caption replaces it.
        window.setCaption(std::string(tl::WindowLayout::caption) + " - files in " +
                          folder.path().string());
    }
    tl::QtEventPump pump;
    tl::BatchLauncher launcher;
    PlatformTransport transport;
    tl::QtFileChooser chooser(window.widget());
    tl::SteadyClock clock;
    tl::Terralevel program(window, window.surface(), pump, launcher, transport, chooser, folder,
                           numbers, clock);
    tl::QtEditPrompts prompts(
        *window.widget()->findChild<QWidget*>(tl::toQString(tl::controls::picMap)));
    program.attachEditPrompts(prompts);
    program.attachBackground(window.surface().background());
    tl::QtGroundTableView groundTable(*window.widget());
    program.attachGroundTableView(groundTable);
    tl::QtImportPrompts importPrompts(window.widget(), prompts);
    program.attachImportPrompts(importPrompts);
    window.setEvents(program);
    program.Main();
    return 0;
}
