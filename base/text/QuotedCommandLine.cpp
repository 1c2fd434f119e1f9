/*
 * Wraps the program in quotes unless its first character is already a quote, then appends the
 * arguments.
 */
#include "base/text/QuotedCommandLine.h"

std::string quotedCommandLine(const std::string& program, const std::string& arguments) {
    std::string line = !program.empty() && program[0] == '"' ? program : "\"" + program + "\"";
    if (!arguments.empty())
        line += " " + arguments;
    return line;
}
