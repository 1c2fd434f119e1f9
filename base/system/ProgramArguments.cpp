/*
 * Splits the wide command line into words, drops the first word, which is the program's own name,
 * and returns the rest narrowed one by one.
 */
#include "base/system/ProgramArguments.h"

#include "base/system/WideText.h"

#include <shellapi.h>
#include <windows.h>

std::vector<std::string> programArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(narrow(words[i]));
    }
    // The word array is released only when CommandLineToArgvW gave one.
    LocalFree(words);
    return arguments;
}
