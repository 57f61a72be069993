#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace tl {

// Runs jobs in the order they are started, one at a time, on a thread of its own, so that the
// caller prepares the next jobs while the earlier ones write their files. Each job's failure is
// kept and rethrown when the caller waits for that job, so it is reported where the caller would
// have met it.
class WriteBehind {
public:
    WriteBehind();
    // Lets the jobs started finish, then stops the thread.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    void start(std::function<void()> job);
    // Jobs started and not yet waited for.
    std::size_t outstanding() const { return outstanding_; }
    // Waits for the oldest job not yet waited for and rethrows what it threw. Needs one.
    void waitOldest();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;  // started, not yet run
    std::deque<std::exception_ptr> results_;  // of jobs run, not yet waited for; null: done
    std::size_t outstanding_ = 0;             // the caller's count: started, not waited for
    bool stopping_ = false;
    std::thread thread_;  // last, so that it starts on a whole object
};

}  // namespace tl
