#pragma once

#include <optional>
#include <string>

// Writes the bytes exactly as given; throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
// The bytes of a file another program may hold open; none when it cannot be
// opened.
std::optional<std::string> readSharedFile(const std::string& path);
// A fixture shipped beside the test program: data\<suite>\<name>.
std::string fixturePath(const std::string& suite, const std::string& name);
// The folder of the running test program.
std::string testProgramFolder();
void copyFileOrThrow(const std::string& from, const std::string& to);

// Makes a folder the current one for the object's lifetime.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string previous;
};
