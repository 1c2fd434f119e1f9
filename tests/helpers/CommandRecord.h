#pragma once

#include "TempFolder.h"

#include <string>
#include <vector>

// Points the command recorder (the stand-in for programs the setup program
// starts) at a file of its own for the object's lifetime; what the recorder
// is told to add to its lines it is told only as long as the object lives.
class CommandRecord {
public:
    CommandRecord();
    ~CommandRecord();
    CommandRecord(const CommandRecord&) = delete;
    CommandRecord& operator=(const CommandRecord&) = delete;

    // Each started program's command line and show state, "line|show".
    std::vector<std::string> lines() const;
    // The lines once there are at least `count` of them; what there is when
    // the time limit has passed. For programs nothing waits for.
    std::vector<std::string> waitForLines(std::size_t count, unsigned long milliseconds) const;
    // Makes the recorder wait before it records.
    void setDelay(int milliseconds);
    // Makes each line end with "|" and the path of the recorder that ran, to
    // tell a copy of it from another.
    void recordProgramPath();
    // Makes each line end with "|" and the current folder of the recorder.
    void recordCurrentFolder();
    // Makes each line end with "|" and the id of the process the recorder
    // was started under, "|" and whether it ran elevated (1, 0; -1 when its
    // token does not tell), "|" and the name of the environment it was
    // given: "caller" when it had the environment of whoever started it.
    void recordParent();
    // Puts the settings made so far into the environment the system gives
    // the new programs of the user (the registry's, built from the profile),
    // where a recorder started with that environment finds them, named
    // "user"; they go when the object goes. Call it after the other settings.
    void shareWithUsersEnvironment();

    // The recorder program in the test data.
    static std::string recorderPath();

private:
    TempFolder folder;
    bool sharedWithUser = false;
};
