/*
 * Builds the command line that starts setup.exe for a one file, handing on the arguments the
 * launcher itself was given.
 */
#include "setup/logic/OneFileCommand.h"

namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

} // namespace

std::wstring_view argumentsAfterProgramName(std::wstring_view commandLine) {
    std::size_t at = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        const std::size_t close = commandLine.find(L'"', 1);
        // An unclosed quote makes the whole line the program name, so no arguments are left.
        at = close == std::wstring_view::npos ? commandLine.size() : close + 1;
    } else {
        while (at < commandLine.size() && !isBlank(commandLine[at])) {
            ++at;
        }
    }
    while (at < commandLine.size() && isBlank(commandLine[at])) {
        ++at;
    }
    return commandLine.substr(at);
}

std::wstring setupCommandLine(std::wstring_view setupProgram, std::wstring_view oneFile, std::wstring_view arguments) {
    std::wstring line;
    // Room for the nine fixed characters: four quotes, " -p " and the blank before the arguments.
    line.reserve(setupProgram.size() + oneFile.size() + arguments.size() + 10);
    line += L'"';
    line += setupProgram;
    line += L"\" -p \"";
    line += oneFile;
    line += L'"';
    if (!arguments.empty()) {
        line += L' ';
        line += arguments;
    }
    return line;
}
