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
