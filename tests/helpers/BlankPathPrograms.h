#pragma once

#include <string>

// Two copies of the command recorder: one in a folder whose name has a blank
// after "C:\Program", and a marker at C:\Program.exe, which Windows starts
// instead when it is handed the first one's path without quotes. Both, and
// the folder made for them, go when the object goes, whatever the test did.
class BlankPathPrograms {
public:
    BlankPathPrograms();
    ~BlankPathPrograms();
    BlankPathPrograms(const BlankPathPrograms&) = delete;
    BlankPathPrograms& operator=(const BlankPathPrograms&) = delete;

    // C:\Program Files\SetupTests\app.exe
    static std::string program();
    // C:\Program.exe: it must never run.
    static std::string marker();

private:
    void remove();
};
