#include "tilebound/command_line_text.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tl {

std::string CommandLineText::ofProcess([[maybe_unused]] int argc,
                                       [[maybe_unused]] const char* const* argv) {
#ifdef _WIN32
    return afterProgramName(GetCommandLineA());
#else
    return joinArguments(argc, argv);
#endif
}

std::string CommandLineText::afterProgramName(std::string_view commandLine) {
    std::size_t end = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        end = commandLine.find('"', 1);
        end = end == std::string_view::npos ? commandLine.size() : end + 1;
    } else {
        end = std::min(commandLine.find_first_of(" \t"), commandLine.size());
    }
    const std::size_t start = commandLine.find_first_not_of(" \t", end);
    return start == std::string_view::npos ? std::string() : std::string(commandLine.substr(start));
}

std::string CommandLineText::joinArguments(int argc, const char* const* argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    return join(args.begin(), args.end());
}

std::string CommandLineText::join(std::vector<std::string>::const_iterator first,
                                  std::vector<std::string>::const_iterator last) {
    std::string text;
    for (auto arg = first; arg != last; ++arg) {
        if (arg != first) {
            text += ' ';
        }
        text += *arg;
    }
    return text;
}

}  // namespace tl
