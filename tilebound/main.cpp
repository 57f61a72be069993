#include <clocale>
#include <exception>
#include <iostream>

#include "common/data_folder_option.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "common/system_folder_access.h"
#include "tilebound/command_line_text.h"
#include "tilebound/tilebound.h"
#include "tilebound/tilebound_command.h"

namespace {

// The decimal separator of the user's regional settings; '.' when it is not a single byte.
char regionalDecimalMark() {
    std::setlocale(LC_NUMERIC, "");
    const char* mark = std::localeconv()->decimal_point;
    return mark != nullptr && mark[0] != '\0' && mark[1] == '\0' ? mark[0] : '.';
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const tl::NumberText numbers(regionalDecimalMark());
        std::vector<std::string> args(argv + 1, argv + argc);
        const std::size_t given = args.size();
        const tl::SystemFolderAccess access;
        const auto data = tl::DataFolderOption::take(args, tl::ProgramFolder::ofExecutable().path(),
                                                     access, "tilebound", std::cerr);
        if (data.status) {
            return *data.status;
        }
        if (data.made) {
            std::cerr << "tilebound: made the folder " << data.folder.string() << "\n";
        }
        // The command line is taken whole, as it is, unless --folder was on it.
        const std::string text = args.size() == given
                                     ? tl::CommandLineText::ofProcess(argc, argv)
                                     : tl::CommandLineText::join(args.begin(), args.end());
        return tl::TileboundCommand::run(args, text, data.folder, std::filesystem::current_path(),
                                         numbers, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "tilebound: " << e.what() << "\n";
        return tl::Tilebound::failed;
    }
}
