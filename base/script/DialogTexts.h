#pragma once

#include <vector>

// Where each dialog text of a language file goes: its section and key, the
// variable it is kept in, and the control of the setup's dialog that shows it
// (DialogControlIds.h): kDialogTitle for the dialog's caption, kShownElsewhere
// for a text the dialog uses otherwise (a message box, the folder browser,
// the start page's summary).
struct DialogText {
    const char* section;
    const char* key;
    const char* variable;
    int control;
};

constexpr int kDialogTitle = 0;
constexpr int kShownElsewhere = -2;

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
    kInterruptedUndone = 30, // an earlier run was cut off and its changes undone
    kUndoingChanges = 31,    // the progress page while a cancelled or failed run is undone
};
constexpr StringText kAllStringTexts[] = {kMessageCaption, kRestartCaption, kRestartQuestion, kSystemRefused,
                                          kSystemWarning};
// Texts a language file may give; the English one is shown when it does not.
constexpr StringText kOptionalStringTexts[] = {kInterruptedUndone, kUndoingChanges};
constexpr const char* kInterruptedUndoneDefault =
    "An earlier installation was interrupted before it was complete. Setup has undone the changes it had made.";
constexpr const char* kUndoingChangesDefault = "Undoing the changes made so far...";
