#pragma once

#include <optional>
#include <sstream>
#include <string>

namespace tl::test {

// What a command line did: its status (none when the window is to start) and what it wrote to
// standard output and standard error.
struct CommandLineRun {
    std::optional<int> status;
    std::string out;
    std::string err;

    // Runs entry(out, err), an entry of the command line given its two streams.
    template <typename Entry>
    static CommandLineRun of(Entry&& entry) {
        std::ostringstream out;
        std::ostringstream err;
        const std::optional<int> status = entry(out, err);
        return {status, out.str(), err.str()};
    }
};

}  // namespace tl::test
