#include "base/system/ComInitialization.h"

#include "base/system/Thread.h"

#include <gtest/gtest.h>

#include <objbase.h>

namespace {

// Whether COM is initialised on the calling thread: initialising it again
// only counts (S_FALSE), and is undone at once.
bool comReady() {
    const HRESULT again = CoInitialize(nullptr);
    if (SUCCEEDED(again))
        CoUninitialize();
    return again == S_FALSE;
}

} // namespace

// COM starts on the thread of the ComOnDemand when it is first asked for,
// once, and ends with the object; another thread is left as it is.
TEST(ComOnDemand, StartsOnTheFirstDemandOfItsThreadAndEndsWithIt) {
    ASSERT_FALSE(comReady());
    {
        ComOnDemand com;
        EXPECT_FALSE(comReady()) << "nothing before it is asked for";
        bool otherThreadReady = true, otherThreadAnswer = false;
        thread::Thread other([&] {
            otherThreadAnswer = ensureCom();
            otherThreadReady = comReady();
        });
        other.start();
        WaitForSingleObject(other.nativeHandle(), INFINITE);
        EXPECT_TRUE(otherThreadAnswer);
        EXPECT_FALSE(otherThreadReady) << "another thread's COM is its own affair";

        EXPECT_TRUE(ensureCom());
        EXPECT_TRUE(comReady());
        EXPECT_TRUE(ensureCom()) << "asked again: initialised once";
    }
    EXPECT_FALSE(comReady()) << "ended with the object";

    ComOnDemand unused;
    EXPECT_FALSE(comReady());
}
