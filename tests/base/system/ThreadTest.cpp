/*
 * Tests thread::Thread, which creates a suspended thread that runs a stored function once started,
 * and thread::Worker, which owns a work object, runs it on such a thread and stops it when the
 * worker goes. The tests observe runs, exit codes, the start-only-once rule, how destructors wait,
 * and the order in which a Worker stops and destroys its work.
 */
#include "base/system/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Waits at most ten seconds; the starting value stays only if GetExitCodeThread fails.
DWORD waitAndExitCode(thread::Thread& t) {
    EXPECT_EQ(WaitForSingleObject(t.nativeHandle(), 10000), WAIT_OBJECT_0);
    DWORD code = 12345;
    GetExitCodeThread(t.nativeHandle(), &code);
    return code;
}

// Work that records the order of what happens to it, and takes its time.
struct SlowWork {
    explicit SlowWork(std::vector<std::string>& events) : events(events) {}
    ~SlowWork() { events.push_back("work gone"); }
    void run() {
        Sleep(200);
        events.push_back(stopped ? "ran, stopped" : "ran");
    }
    void requestStop() { stopped = true; }

    std::vector<std::string>& events;
    std::atomic<bool> stopped{false};
};

} // namespace

TEST(Thread, RunsOnceStartedAndOnlyThen) {
    std::atomic<int> runs{0};
    thread::Thread t([&runs] { ++runs; });
    Sleep(50);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(t.start(), 1u); // it was created suspended
    EXPECT_EQ(waitAndExitCode(t), 0u);
    EXPECT_EQ(runs, 1);
}

TEST(Thread, StartsOnlyOnce) {
    thread::Thread t([] {});
    t.start();
    try {
        t.start();
        FAIL() << "second start accepted";
    } catch (const thread::Thread::Error& e) {
        EXPECT_STREQ(e.message, "Thread can be started only once.");
    }
    waitAndExitCode(t);
}

TEST(Thread, AThrowingRunEndsTheThreadNormally) {
    thread::Thread t([] { throw std::runtime_error("lost"); });
    t.start();
    // An exception thrown by the body does not escape the thread, which still exits with code 0.
    EXPECT_EQ(waitAndExitCode(t), 0u);
}

TEST(Thread, AThreadWithoutABodyEndsAtOnce) {
    thread::Thread idle{std::function<void()>()};
    idle.start();
    EXPECT_EQ(waitAndExitCode(idle), 0u);
}

TEST(Thread, DestroyingTheOwnerWaitsForTheRun) {
    std::atomic<bool> done{false};
    {
        thread::Thread owner([&done] {
            Sleep(200);
            done = true;
        });
        owner.start();
    }
    EXPECT_TRUE(done); // the destructor returned only after the run
}

TEST(Thread, AThreadNeverStartedEndsWithoutRunning) {
    std::atomic<int> runs{0};
    {
        // Never started, the thread must still end on destruction without running its body;
        // joining an unstarted thread likewise returns, leaving its handle signalled.
        thread::Thread never([&runs] { ++runs; }); // its destructor must not wait for ever
    }
    thread::Thread joined([&runs] { ++runs; });
    joined.join();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(WaitForSingleObject(joined.nativeHandle(), 0), WAIT_OBJECT_0);
}

TEST(Worker, ItsEndStopsTheWorkAndWaitsForItBeforeTheWorkGoes) {
    std::vector<std::string> events;
    {
        thread::Worker<SlowWork> worker(events);
        worker.start();
        Sleep(50);
    }
    // Ending the worker asks the work to stop while run is still sleeping, waits for run to
    // finish, and only then destroys the work.
    EXPECT_EQ(events, (std::vector<std::string>{"ran, stopped", "work gone"}));

    events.clear();
    { thread::Worker<SlowWork> never(events); }
    EXPECT_EQ(events, (std::vector<std::string>{"work gone"}));
}

TEST(Worker, TheWorkIsReachedThroughTheWorker) {
    std::vector<std::string> events;
    thread::Worker<SlowWork> worker(events);
    // The arrow operator and work() reach the same object, so a stop requested before start is
    // already seen by run.
    worker->requestStop();
    EXPECT_TRUE(worker.work().stopped);
    worker.start();
    worker.join();
    EXPECT_EQ(events, (std::vector<std::string>{"ran, stopped"}));
}

TEST(Thread, SleepPausesTheCallingThread) {
    // The tick count moves in coarse steps; the performance counter does not.
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    thread::sleep(50);
    QueryPerformanceCounter(&after);
    // Counter ticks times 1000 over the frequency give milliseconds; 45 leaves room for the
    // granularity of the sleep.
    EXPECT_GE((after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart, 45);
}
