#pragma once

#include <windows.h>

#include <string>

// A question of the uninstaller, in the texts of its log: the buttons carry
// the log's words for Yes and No, and for "No to all" when it is offered.
struct Question {
    std::string title;
    std::string text;
    std::string yes;
    std::string no;
    std::string noToAll; // empty: no such button
    bool noIsDefault = false;
    unsigned codePage = 0; // of the texts; 0 is the system's
};

enum class Answer { Yes, No, NoToAll };

// Asks the question and waits for the answer; Esc and the close box answer
// No. A dialog that cannot be shown answers No too.
Answer askQuestion(HINSTANCE instance, HWND owner, const Question& question);
