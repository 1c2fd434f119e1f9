/*
 * Parses setup.log text into an InstalledLog. The lines are read in order while a cursor tracks
 * the current section. Each header must be the next of the nine in kHeaders, and the text must end
 * inside the last one. [COMMON] yields the name and key=value texts, [RUNAPPS] yields the
 * BeforeUninstall command, and each section between them fills its own list.
 */
#include "base/log/InstalledLog.h"

#include <array>

namespace {

const std::array<const char*, 9> kHeaders = {"[COMMON]", "[SHAREDFILES]", "[STDFILES]", "[APPFILES]", "[APPFOLDERS]",
                                             "[APPDIR]", "[REGENTRY]",    "[REGDLLS]",  "[RUNAPPS]"};

// Lines end at CR LF; a last line without one counts too.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

} // namespace

std::optional<InstalledLog> readInstalledLog(const std::string& text) {
    std::vector<std::string> lines = linesOf(text);
    InstalledLog log;
    // Indexed like kHeaders. The two null slots are the sections handled line by line below rather
    // than collected as lists.
    std::array<std::vector<std::string>*, 9> sections = {nullptr,           &log.sharedFiles, &log.systemFiles,
                                                         &log.appFiles,     &log.appFolders,  &log.appDir,
                                                         &log.registryKeys, &log.components,  nullptr};
    std::size_t section = 0;
    bool nameRead = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i == 0 || (!line.empty() && line[0] == '[')) {
            // Every header once, in order; nothing before the first.
            std::size_t expected = i == 0 ? 0 : section + 1;
            if (expected >= kHeaders.size() || line != kHeaders[expected]) {
                return std::nullopt;
            }
            section = expected;
            continue;
        }
        if (section == 0) {
            if (!nameRead && startsWith(line, "Application_Name=")) {
                // 17 is the length of "Application_Name=". Only the first such line is taken as
                // the name; later ones are stored as texts.
                log.productName = line.substr(17);
                nameRead = true;
                continue;
            }
            std::string::size_type equals = line.find('=');
            // Lines without "=", or with an empty key, are ignored.
            if (equals != std::string::npos && equals > 0) {
                log.texts.emplace_back(line.substr(0, equals), line.substr(equals + 1));
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        if (sections[section]) {
            sections[section]->push_back(line);
        } else if (startsWith(line, "BeforeUninstall=") && !log.beforeUninstall) {
            // 16 is the length of "BeforeUninstall=". The first such line wins, and other
            // [RUNAPPS] lines are ignored.
            log.beforeUninstall = line.substr(16);
        }
    }
    // The log is rejected when it stops before [RUNAPPS], including an empty text that has no
    // lines at all.
    if (section != kHeaders.size() - 1) {
        return std::nullopt;
    }
    return log;
}
