#pragma once

#include "base/script/SetupContext.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Files of a setup folder held in memory, by name. A name that is not there
// fails as a missing file does.
DocumentReader memoryReader(std::map<std::string, std::string> files);

// A Windows version as the system would report it.
WindowsVersion windowsVersion(std::uint32_t platform, std::uint32_t major, std::uint32_t minor);

// The facts of a made-up Windows XP machine with the usual folders.
SystemFacts exampleFacts();

// A context made from a script and an English language file, on the example
// machine, with more files where the test needs them.
std::unique_ptr<SetupContext> makeContext(const std::string& script, const std::string& english = "",
                                          std::map<std::string, std::string> otherFiles = {});

// A fixture of the tests' data folder, read whole: data/<suite>/<name>.
std::string readFixture(const std::string& suite, const std::string& name);
