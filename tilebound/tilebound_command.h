#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_text.h"

namespace tl {

// Tilebound's command line: --help, --version, "--" before names that start with "--", and the
// scenery files. The text of the command line is first taken whole as one name, as it always was;
// when no file of that name exists and there are several arguments, each argument names a file.
// A name is found in the data folder first, else as a path of its own (absolute, or relative to
// the current folder); the record then keeps the file's own name.
class TileboundCommand {
public:
    struct Target {
        std::filesystem::path file;
        std::string name;  // as the record keeps it
    };

    // `args` are the arguments (--folder already taken out); `text` is the command-line text that
    // is taken whole. Returns the exit status: the worst of the files' (Tilebound::done, failed,
    // badCommandLine).
    static int run(const std::vector<std::string>& args, std::string_view text,
                   const std::filesystem::path& folder, const std::filesystem::path& current,
                   const NumberText& numbers, std::ostream& out, std::ostream& err);

    static Target resolve(std::string_view name, const std::filesystem::path& folder,
                          const std::filesystem::path& current);

    static const char* helpText();
};

}  // namespace tl
