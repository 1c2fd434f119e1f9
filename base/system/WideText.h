#pragma once

#include <windows.h>

#include <string>

// Texts are kept as the bytes of their files; these convert them where they
// meet the wide-character functions of the system. Code page 0 is the
// system's ANSI code page, which gives what the ANSI functions would show.

// The bytes as UTF-16 in the code page. A byte the code page does not define
// becomes the system's default character rather than ending the text.
std::wstring widen(const std::string& bytes, unsigned codePage);

// The UTF-16 text as bytes of the code page; a character the code page lacks
// becomes the code page's default character.
std::string narrow(const std::wstring& text, unsigned codePage);

// The bytes of one code page as bytes of another, for a text shown in a
// code page other than its own; what the target lacks becomes its default
// character.
std::string recode(const std::string& bytes, unsigned from, unsigned to);

// A window's text through the wide-character functions.
void setWindowText(HWND window, const std::string& bytes, unsigned codePage);

// A message box whose text and caption are in the code page.
int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type, unsigned codePage);
