#pragma once

#include "base/log/InstalledLog.h"

#include <string>
#include <vector>

// The texts the uninstaller shows. A language file gives them in its
// UNINSTALL_DIALOG section, which setup copies into [COMMON] of setup.log
// (at most thirteen lines); a text the log lacks is the English one.
// "%ProductName%" is the product's name; "%1" is the file a question is
// about.
enum class UninstallText {
    Title,          // Dialog_Title: the caption of every window and box
    Question,       // Static1: the question before anything is changed
    Yes,            // Yes: its buttons
    No,             // No
    Progress,       // Progress: what the progress window says
    Done,           // Done: everything was removed
    ItemsLeft,      // ItemsLeft: heads the list of what was left
    SharedQuestion, // SharedQuestion: a shared file no program uses any more
    NoToAll,        // NoToAll: the third button of that question
    Restart,        // Restart: the restart question
    NotEmpty,       // NotEmpty: why a folder or key was left
    Kept,           // Kept: why a shared or protected item was left
    Failed,         // Failed: why an item could not be removed
};

// Every text, in the order of the enumeration.
constexpr UninstallText kAllUninstallTexts[] = {
    UninstallText::Title,    UninstallText::Question, UninstallText::Yes,       UninstallText::No,
    UninstallText::Progress, UninstallText::Done,     UninstallText::ItemsLeft, UninstallText::SharedQuestion,
    UninstallText::NoToAll,  UninstallText::Restart,  UninstallText::NotEmpty,  UninstallText::Kept,
    UninstallText::Failed,
};

// The key of a text in the language file and in setup.log.
const char* uninstallTextKey(UninstallText text);

// The code page the log's texts are shown with: a "CodePage=" line among
// them (a language file in a code page of its own gives one in
// UNINSTALL_DIALOG, so that it reaches the log), else the system's.
unsigned uninstallCodePage(const InstalledLog& log);

// The English text, before expansion.
const char* defaultUninstallText(UninstallText text);

// The text as the log gives it (the first line with its key), or the English
// one, with "%ProductName%" expanded to the log's product name. Nothing else
// in it is expanded.
std::string uninstallText(const InstalledLog& log, UninstallText text);

// The shared-file question about one file: its "%1" replaced by the path.
std::string sharedFileQuestion(const InstalledLog& log, const std::string& path);

// An item the uninstaller left, and why.
struct LeftItem {
    std::string target;
    UninstallText reason; // NotEmpty, Kept or Failed
};

// The result: the "done" text, or the "items left" text followed by one line
// for each item with its reason in brackets.
std::string uninstallResultText(const InstalledLog& log, const std::vector<LeftItem>& left);

// The box of an uninstaller that finds no log it can use: the log's path,
// and that nothing was changed. English, as there are no texts without a
// log.
std::string refusedLogText(const std::string& logPath);
// The uninstaller's message when users who are no administrators may change
// the log, or the folder that holds it (and the uninstaller): what it would
// remove cannot be trusted. English, as the log's own texts cannot be either.
std::string unprotectedLogText(const std::string& changeablePath);
