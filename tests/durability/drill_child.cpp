#include "tests/durability/drill_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace tl::durability {

DrillChild::DrillChild(std::vector<std::string> words) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
#ifdef __linux__
        // The child goes when its parent does, even when the parent crashes.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        dup2(fds[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    readFd_ = fds[0];
}

DrillChild::~DrillChild() {
    kill();
    close(readFd_);
}

bool DrillChild::read(std::string& output, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{readFd_, POLLIN, 0};
        const int count =
            poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        if (count == 0) {
            throw std::runtime_error("the drill said nothing for 10 s");
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        char buffer[4096];
        const ssize_t got = ::read(readFd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw std::system_error(errno, std::generic_category(), "read");
        }
        output.append(buffer, static_cast<std::size_t>(got));
        return got > 0;
    }
}

int DrillChild::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    return status_;
}

DrillChild::KillMoment DrillChild::KillMoment::random(std::mt19937& random) {
    KillMoment moment;
    moment.onReport = std::bernoulli_distribution(0.5)(random);
    moment.wanted = moment.onReport ? std::uniform_int_distribution<std::size_t>(1, 8)(random) : 1;
    moment.wait = std::chrono::microseconds(
        moment.onReport ? 0 : std::uniform_int_distribution<>(0, 20000)(random));
    return moment;
}

std::string DrillChild::KillMoment::describe() const {
    return onReport ? "killed on report " + std::to_string(wanted)
                    : "killed " + std::to_string(wait.count()) + " us after the first report";
}

std::string DrillChild::runKilled(std::vector<std::string> words, const KillMoment& moment) {
    std::string output;
    int status = 0;
    {
        DrillChild child(std::move(words));
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (static_cast<std::size_t>(std::count(output.begin(), output.end(), '\n')) <
                   moment.wanted &&
               child.read(output, deadline)) {
        }
        std::this_thread::sleep_for(moment.wait);
        status = child.kill();
        while (child.read(output, deadline)) {
        }
    }
    if (WIFEXITED(status)) {
        throw std::runtime_error("the drill ended with status " +
                                 std::to_string(WEXITSTATUS(status)) + " before it was killed");
    }
    if (WTERMSIG(status) != SIGKILL) {
        throw std::runtime_error("the drill died of signal " + std::to_string(WTERMSIG(status)));
    }
    return output;
}

}  // namespace tl::durability
