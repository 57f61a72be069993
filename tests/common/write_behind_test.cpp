/*
 * Checks WriteBehind, which runs started jobs in the order they were started and hands each one
 * back to the caller through waitOldest. A Failure thrown by a job is rethrown only by the
 * waitOldest that collects that job. Destroying the object finishes every job already started.
 */
#include "common/write_behind.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "common/failure.h"

namespace tl {
namespace {

// What the jobs did, in the order they did it.
struct Log {
    // Guarded by the mutex because jobs call add, while the test reads jobs only after they have
    // been waited for or destroyed.
    void add(int job) {
        const std::lock_guard lock(mutex);
        jobs.push_back(job);
    }
    std::mutex mutex;
    std::vector<int> jobs;
};

TEST(WriteBehind, RunsJobsInOrderAndGivesEachFailureToItsOwnWait) {
    Log log;
    WriteBehind writes;
    for (int job = 0; job < 6; ++job) {
        writes.start([&log, job] {
            log.add(job);
            // Jobs 1 and 4 throw; the others finish normally.
            if (job % 3 == 1) {
                throw Failure(FailureCode::DiskFull, "job " + std::to_string(job));
            }
        });
    }
    // A job counts as outstanding until it is waited for, whether or not it has run yet.
    EXPECT_EQ(writes.outstanding(), 6u);

    std::vector<std::string> outcomes;
    while (writes.outstanding() > 0) {
        // A waitOldest that throws still removes its job from the count, so this loop ends.
        try {
            writes.waitOldest();
            outcomes.emplace_back("done");
        } catch (const Failure& failure) {
            outcomes.push_back(failure.description());
        }
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"done", "Disk full: job 1", "done", "done",
                                                  "Disk full: job 4", "done"}));
    EXPECT_EQ(log.jobs, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(WriteBehind, JobsStartedAreFinishedBeforeItStops) {
    Log log;
    {
        // The test leaves this block without waiting, so all 50 jobs must run, in order, before
        // the destructor returns.
        WriteBehind writes;
        for (int job = 0; job < 50; ++job) {
            writes.start([&log, job] { log.add(job); });
        }
    }
    ASSERT_EQ(log.jobs.size(), 50u);
    for (int job = 0; job < 50; ++job) {
        EXPECT_EQ(log.jobs[static_cast<std::size_t>(job)], job);
    }
}

TEST(WriteBehind, ANewJobAfterAWaitRunsAsTheFirstDid) {
    Log log;
    WriteBehind writes;
    writes.start([&log] { log.add(1); });
    writes.waitOldest();
    // After the queue has emptied, a new job runs as usual.
    EXPECT_EQ(writes.outstanding(), 0u);
    writes.start([&log] { log.add(2); });
    writes.waitOldest();
    EXPECT_EQ(log.jobs, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tl
