#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace tl::durability {

// A drill as a child process whose standard output comes through a pipe. Whatever happens, the
// child is killed and waited for when this goes.
class DrillChild {
public:
    using Clock = std::chrono::steady_clock;

    explicit DrillChild(std::vector<std::string> words);
    ~DrillChild();
    DrillChild(const DrillChild&) = delete;
    DrillChild& operator=(const DrillChild&) = delete;

    // Appends what the child wrote next to `output`; false once it can write no more. Throws
    // when nothing comes before the deadline.
    bool read(std::string& output, Clock::time_point deadline);

    // Sends SIGKILL (a child that already ended is only waited for) and returns the wait status.
    int kill();

    // When a drill is killed: the moment its `wanted`-th report line arrives, or `wait` after its
    // first.
    struct KillMoment {
        bool onReport = true;
        std::size_t wanted = 1;
        std::chrono::microseconds wait{0};

        // Either kind, half the time each: on report 1 to 8, or 0 to 20 ms after the first.
        static KillMoment random(std::mt19937& random);
        std::string describe() const;
    };

    // Runs the drill and kills it with SIGKILL at the moment; returns its output. Throws
    // std::runtime_error, saying why, when the drill says nothing for 10 s, or ends or dies
    // otherwise than by that kill.
    static std::string runKilled(std::vector<std::string> words, const KillMoment& moment);

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    int status_ = 0;
};

}  // namespace tl::durability
