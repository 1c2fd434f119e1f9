#include "base/system/UniqueHandle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Handles that are plain numbers, 0 for none; releasing one records it.
struct CountedTraits {
    using Handle = int;
    static Handle none() { return 0; }
    static void release(Handle handle) { released.push_back(handle); }
    static std::vector<int> released;
};
std::vector<int> CountedTraits::released;
using Counted = UniqueHandle<CountedTraits>;

} // namespace

TEST(UniqueHandle, EveryHandleIsReleasedExactlyOnce) {
    CountedTraits::released.clear();
    {
        Counted first(1);
        Counted second(std::move(first)); // moved: only the new owner releases
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get(), 1);

        Counted third(3);
        third = std::move(second); // 3 goes, 1 moves on
        EXPECT_EQ(CountedTraits::released, (std::vector<int>{3}));
        third = std::move(third); // moving into itself changes nothing
        EXPECT_EQ(third.get(), 1);

        third.reset(4);
        EXPECT_EQ(CountedTraits::released, (std::vector<int>{3, 1}));
        EXPECT_EQ(third.release(), 4); // given up, never released
        EXPECT_FALSE(third);

        Counted received(5);
        *received.receive() = 6; // a new handle through a pointer: the old one goes first
        EXPECT_EQ(received.get(), 6);
    }
    EXPECT_EQ(CountedTraits::released, (std::vector<int>{3, 1, 5, 6}));
}

TEST(UniqueHandle, KernelHandlesAreClosed) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD flags = 0;
    {
        KernelHandle owner(event);
        EXPECT_TRUE(GetHandleInformation(event, &flags));
    }
    EXPECT_FALSE(GetHandleInformation(event, &flags));

    FileHandle none(INVALID_HANDLE_VALUE);
    EXPECT_FALSE(none); // a failed CreateFile owns nothing
}
