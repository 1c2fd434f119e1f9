#pragma once

#include <string>

// Splits a text at any of a set of delimiter characters. Runs of delimiters
// count as one separator; leading and trailing ones give no empty tokens.
// Tokens have no length limit.
class Tokenizer {
public:
    Tokenizer(const char* text, const char* delimiters);
    Tokenizer(const char* text, int length, const char* delimiters);

    // Each returns the next token, or null when there is none. The text stays
    // valid until the next call.
    const char* first();
    const char* next();

    // Walks all tokens; leaves the position at the end.
    int count();

private:
    bool isDelimiter(char c) const { return delimiters.find(c) != std::string::npos; }

    const char* text;
    int length;
    int position = 0;
    std::string delimiters;
    std::string token;
};
