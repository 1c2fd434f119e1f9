/*
 * Checks that replaceFirstPlaceholder swaps only the first %1 and returns text without one
 * unchanged.
 */
#include "base/text/Placeholder.h"

#include <gtest/gtest.h>

TEST(Placeholder, OnlyTheFirstIsReplaced) {
    EXPECT_EQ(replaceFirstPlaceholder("%1 is not %1", "Windows ME"), "Windows ME is not %1");
    EXPECT_EQ(replaceFirstPlaceholder("no placeholder", "Windows ME"), "no placeholder");
    EXPECT_EQ(replaceFirstPlaceholder("%1", ""), "");
}
