#pragma once

#include "base/text/TextCodec.h"

#include <windows.h>

#include <optional>
#include <string>

// Texts and paths are UTF-8 inside the programs; these convert them where
// they meet the wide-character functions of the system.

// UTF-16 for a wide-character function. A byte that starts no UTF-8
// character becomes U+FFFD, which names no file a program made.
std::wstring widen(const std::string& text);

// UTF-8 from what a wide-character function gave. An unpaired surrogate
// (a name only a program can make) becomes U+FFFD.
std::string narrow(const std::wstring& text);
std::string narrow(const wchar_t* text);

// The same, for a path the program goes on to use: nothing when the text
// holds an unpaired surrogate, since no UTF-8 text names that path.
std::optional<std::string> narrowExactly(const std::wstring& text);

// A window's text through the wide-character functions.
void setWindowText(HWND window, const std::string& text);
std::string windowText(HWND window);

int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

// The system's conversion tables: code pages as Windows has them
// (SystemCodec.cpp).
const TextCodec& systemCodec();
