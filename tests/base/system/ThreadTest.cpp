#include "base/system/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace {

class CountingThread : public thread::Thread {
public:
    void run() override { ++runs; }
    std::atomic<int> runs{0};
};

class ThrowingThread : public thread::Thread {
public:
    void run() override { throw std::runtime_error("lost"); }
};

struct Task : thread::Runnable {
    void run() override { ran = true; }
    std::atomic<bool> ran{false};
};

DWORD waitAndExitCode(thread::Thread& t) {
    EXPECT_EQ(WaitForSingleObject(t.nativeHandle(), 10000), WAIT_OBJECT_0);
    DWORD code = 12345;
    GetExitCodeThread(t.nativeHandle(), &code);
    return code;
}

} // namespace

TEST(Thread, RunsOnceStartedAndOnlyThen) {
    CountingThread t;
    Sleep(50);
    EXPECT_EQ(t.runs, 0);
    EXPECT_EQ(t.start(), 1u); // it was created suspended
    EXPECT_EQ(waitAndExitCode(t), 0u);
    EXPECT_EQ(t.runs, 1);
}

TEST(Thread, StartsOnlyOnce) {
    CountingThread t;
    t.start();
    try {
        t.start();
        FAIL() << "second start accepted";
    } catch (const thread::GenericError& e) {
        EXPECT_STREQ(e.className, "class Thread");
        EXPECT_STREQ(e.message, "Thread can be started only once.");
    }
    waitAndExitCode(t);
}

TEST(Thread, AThrowingRunEndsTheThreadNormally) {
    ThrowingThread t;
    t.start();
    EXPECT_EQ(waitAndExitCode(t), 0u);
}

TEST(Thread, DefaultRunRunsTheTask) {
    Task task;
    thread::Thread t(&task);
    t.start();
    waitAndExitCode(t);
    EXPECT_TRUE(task.ran);

    thread::Thread idle;
    idle.start();
    EXPECT_EQ(waitAndExitCode(idle), 0u);
}

TEST(Thread, DestroyingTheOwnerWaitsForTheRun) {
    struct SlowThread : thread::Thread {
        void run() override {
            Sleep(200);
            done = true;
        }
        std::atomic<bool> done{false};
    };
    auto slow = std::make_unique<SlowThread>();
    std::atomic<bool>* done = &slow->done;
    slow->start();
    slow->join();
    EXPECT_TRUE(*done);

    Task task;
    {
        thread::Thread owner(&task);
        owner.start();
    }
    EXPECT_TRUE(task.ran); // the destructor returned only after the run
}

TEST(Thread, AThreadNeverStartedEndsWithoutRunning) {
    {
        CountingThread never; // its destructor must not wait for ever
    }
    CountingThread joined;
    joined.join();
    EXPECT_EQ(joined.runs, 0);
    EXPECT_EQ(WaitForSingleObject(joined.nativeHandle(), 0), WAIT_OBJECT_0);
}

TEST(Thread, SleepPausesTheCallingThread) {
    // The tick count moves in coarse steps; the performance counter does not.
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    EXPECT_TRUE(thread::sleep(50));
    QueryPerformanceCounter(&after);
    EXPECT_GE((after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart, 45);
}
