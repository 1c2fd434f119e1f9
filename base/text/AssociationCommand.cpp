/*
 * Builds an association's command line. It copies the command, replaces each percent placeholder
 * with the file, the parameters or one parameter word, and appends the file when no placeholder
 * named it.
 */
#include "base/text/AssociationCommand.h"

#include <vector>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words of a parameter line: runs of characters between blanks, a blank
// within quotes belonging to its word; each word is kept as written.
std::vector<std::string> parameterWords(const std::string& parameters) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < parameters.size()) {
        while (at < parameters.size() && isBlank(parameters[at]))
            ++at;
        if (at == parameters.size())
            break;
        std::size_t start = at;
        bool quoted = false;
        // A quote toggles quoted, so blanks inside quotes stay in the word and the quotes are
        // kept: a "b c" d gives the words a, "b c" and d.
        while (at < parameters.size() && (quoted || !isBlank(parameters[at]))) {
            if (parameters[at] == '"')
                quoted = !quoted;
            ++at;
        }
        words.push_back(parameters.substr(start, at - start));
    }
    return words;
}

} // namespace

std::optional<std::string> associationCommandLine(const std::string& command, const std::string& file,
                                                  const std::string& parameters) {
    const std::vector<std::string> words = parameterWords(parameters);
    std::string line;
    bool namesFile = false;
    for (std::size_t at = 0; at < command.size(); ++at) {
        if (command[at] != '%') {
            line += command[at];
            continue;
        }
        // A percent sign that ends the command stands for itself.
        const char placeholder = at + 1 < command.size() ? command[++at] : '%';
        if (placeholder == '1' || placeholder == 'L' || placeholder == 'l') {
            line += file;
            namesFile = true;
        } else if (placeholder == '*') {
            line += parameters;
        } else if (placeholder >= '2' && placeholder <= '9') {
            // "%2" is word 0: with parameters "-v -q", %3 gives -q and %4 gives nothing.
            const std::size_t word = static_cast<std::size_t>(placeholder - '2');
            if (word < words.size())
                line += words[word];
        } else if (placeholder == '%') {
            line += '%';
        } else {
            // Any other placeholder leaves the line unbuilt.
            return std::nullopt;
        }
    }
    if (!namesFile) {
        // Example: command app.exe and file C:\a b.txt give app.exe "C:\a b.txt".
        const bool hasBlank = file.find_first_of(" \t") != std::string::npos;
        line += hasBlank ? " \"" + file + "\"" : " " + file;
    }
    return line;
}
