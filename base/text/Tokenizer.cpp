/*
 * Walks a text token by token, copying each token into the member string whose buffer first and
 * next return; count restarts through first, so it also ends any walk under way.
 */
#include "base/text/Tokenizer.h"

#include <cstring>

Tokenizer::Tokenizer(const char* text, const char* delimiters)
    : Tokenizer(text, text ? static_cast<int>(std::strlen(text)) : 0, delimiters) {}

Tokenizer::Tokenizer(const char* text, int length, const char* delimiters)
    : text(text), length(length), delimiters(delimiters ? delimiters : "") {}

const char* Tokenizer::first() {
    position = 0;
    return next();
}

const char* Tokenizer::next() {
    if (!text || length <= 0) {
        return nullptr;
    }
    while (position < length && isDelimiter(text[position])) {
        ++position;
    }
    token.clear();
    while (position < length && !isDelimiter(text[position])) {
        token += text[position++];
    }
    // An empty token arises only once the text is used up, so null ends the walk.
    return token.empty() ? nullptr : token.c_str();
}

int Tokenizer::count() {
    int tokens = 0;
    for (const char* t = first(); t; t = next()) {
        ++tokens;
    }
    return tokens;
}
