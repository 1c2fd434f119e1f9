/*
 * Checks Tokenizer, which splits text at any of the given delimiter characters. first() starts
 * over, next() moves on, and both return null when no token is left. count() counts the tokens,
 * and a length can limit how much text is read.
 */
#include "base/text/Tokenizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects every token, from first() up to the null that ends the walk.
std::vector<std::string> tokens(Tokenizer& tokenizer) {
    std::vector<std::string> all;
    for (const char* t = tokenizer.first(); t; t = tokenizer.next()) {
        all.push_back(t);
    }
    return all;
}

using Tokens = std::vector<std::string>;

} // namespace

TEST(Tokenizer, RunsOfDelimitersSeparateOnce) {
    Tokenizer tokenizer("  01 2\tff\r\n", " \t\r\n");
    EXPECT_EQ(tokens(tokenizer), (Tokens{"01", "2", "ff"}));
    EXPECT_EQ(tokenizer.next(), nullptr);
    EXPECT_EQ(tokenizer.count(), 3);
    // count() walks the tokens itself, so afterwards the position is at the end and next() still
    // gives null.
    EXPECT_EQ(tokenizer.next(), nullptr); // count leaves the position at the end
}

TEST(Tokenizer, NothingToSplitGivesNoToken) {
    for (const char* text : {" \t ", ""}) {
        Tokenizer tokenizer(text, " \t");
        EXPECT_EQ(tokenizer.first(), nullptr) << '"' << text << '"';
        EXPECT_EQ(tokenizer.count(), 0);
    }
    Tokenizer none(nullptr, " ");
    EXPECT_EQ(none.first(), nullptr);
}

TEST(Tokenizer, LooksOnlyAtTheGivenLength) {
    // Only the first 5 characters, "ab cd", are split, so "ef" is never returned.
    Tokenizer tokenizer("ab cd ef", 5, " ");
    EXPECT_EQ(tokens(tokenizer), (Tokens{"ab", "cd"}));
    Tokenizer empty("ab", 0, " ");
    EXPECT_EQ(empty.first(), nullptr);
}

TEST(Tokenizer, ReadsLongTokensWhole) {
    std::string text = "01 " + std::string(300, 'f') + " 02";
    Tokenizer tokenizer(text.c_str(), " ");
    EXPECT_EQ(tokens(tokenizer), (Tokens{"01", std::string(300, 'f'), "02"}));
}

TEST(Tokenizer, FirstStartsOver) {
    Tokenizer tokenizer("a b", " ");
    tokenizer.first();
    tokenizer.next();
    EXPECT_STREQ(tokenizer.first(), "a");
}
