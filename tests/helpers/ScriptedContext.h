#pragma once

#include <memory>
#include <string>

#include "logic/SetupContext.h"
#include "helpers/TempFolder.h"

// A run's context made from a script and an English language file that the
// test writes, with an archive in a current folder of its own.
class ScriptedContext {
public:
    explicit ScriptedContext(const std::string& script, const std::string& language = "");

    SetupContext& context() { return *made; }
    SetupContext* operator->() { return made.get(); }
    const std::string& programFolder() const { return program.path(); }
    const std::string& currentFolder() const { return current.path(); }

private:
    TempFolder program;
    TempFolder current;
    std::unique_ptr<SetupContext> made;
};
