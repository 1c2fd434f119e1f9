#pragma once

#include <vector>

// Where each dialog text of a language file goes: section, key and variable.
struct DialogText {
    const char* section;
    const char* key;
    const char* variable;
};

enum class DialogTexts {
    Reinstall,
    Language,
    Welcome,
    License,
    Readme,
    UserInfo,
    TargetDirectory, // with the folder chooser's texts
    ProgramGroup,
    Start,
    Process,
    Finish, // without the texts of the two check boxes
    FinishCheck1,
    FinishCheck2,
    ExitSetup,
};

const std::vector<DialogText>& dialogTexts(DialogTexts group);

// Every group, in the order of the enumeration.
constexpr DialogTexts kAllDialogTexts[] = {
    DialogTexts::Reinstall,    DialogTexts::Language,  DialogTexts::Welcome,         DialogTexts::License,
    DialogTexts::Readme,       DialogTexts::UserInfo,  DialogTexts::TargetDirectory, DialogTexts::ProgramGroup,
    DialogTexts::Start,        DialogTexts::Process,   DialogTexts::Finish,          DialogTexts::FinishCheck1,
    DialogTexts::FinishCheck2, DialogTexts::ExitSetup,
};

// The numbered texts of the language file's STRINGS section that setup
// shows, never expanded.
enum StringText : int {
    kMessageCaption = 1,  // the caption of setup's message boxes
    kRestartCaption = 10, // the restart question's caption and text
    kRestartQuestion = 11,
    kSystemRefused = 21, // the system refusal and warning; "%1" is the Windows version
    kSystemWarning = 22,
};
constexpr StringText kAllStringTexts[] = {kMessageCaption, kRestartCaption, kRestartQuestion, kSystemRefused,
                                          kSystemWarning};
