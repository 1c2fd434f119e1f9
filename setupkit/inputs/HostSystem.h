#pragma once

#include "base/text/TextCodec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What setupkit asks of the machine it runs on: HostSystem.cpp on POSIX
// systems, HostSystem_win.cpp on Windows.

// The code pages of the host: Windows' own on Windows, the C library's
// elsewhere, where the system code page is that of the usual English machine
// a setup is checked for.
const TextCodec& hostCodec();

// The arguments after the program's name, as UTF-8: on Windows from the
// wide command line, so that a folder in any letters comes through.
std::vector<std::string> hostArguments(int argc, char** argv);

// The folder of the running setupkit program; empty when the system does not
// say.
std::string runningProgramFolder();

// When the file was last written, in seconds since 1970-01-01 00:00:00 UTC;
// none when it cannot be read.
std::optional<std::int64_t> lastWriteTime(const std::string& path);

// How far this machine's clock is ahead of UTC now, in seconds, daylight
// saving included: what Windows adds when it turns a UTC time into local time.
std::int64_t localClockOffset();

// Standard output carries the bytes as they are written: a setup.log has its
// CR LF already, and a Windows console program would add a CR to each.
void useBinaryOutput();
