/*
 * Turns a list of findings into two report forms: compiler-style text lines that end with a count
 * of errors and warnings, and one JSON object per line. Both join each finding's file name to the
 * folder through the UTF-8 path helpers. Both print the findings in the order they are given,
 * without sorting them.
 */
#include "setupkit/checks/FindingReport.h"

#include "base/text/Utf8Path.h"
#include <cstdio>

#include <filesystem>

namespace {

// Joins the folder and file as filesystem paths, so the separator between them follows
// std::filesystem's operator/, and then converts the result back to UTF-8.
std::string pathOf(const std::string& folder, const std::string& file) {
    return utf8OfPath(pathOfUtf8(folder) / pathOfUtf8(file));
}

const char* severityName(Severity severity) {
    return severity == Severity::Error ? "error" : "warning";
}

std::string place(const std::string& folder, const Finding& finding) {
    std::string text = pathOf(folder, finding.file);
    if (finding.line > 0) {
        text += ":" + std::to_string(finding.line);
    }
    return text;
}

// Example: plural(1, "error") gives "1 error", and plural(0, "warning") gives "0 warnings".
std::string plural(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Texts of the setup files are in their own code pages: bytes past ASCII
// are written as the characters of the same number, so that every line is
// valid UTF-8.
std::string jsonString(const std::string& text) {
    std::string json = "\"";
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

} // namespace

// Counts errors and warnings while it writes. A hint goes on its own "note:" line and repeats the
// place of its finding.
std::string findingsText(const std::vector<Finding>& findings, const std::string& folder) {
    std::string text;
    std::size_t errors = 0, warnings = 0;
    for (const Finding& finding : findings) {
        (finding.severity == Severity::Error ? errors : warnings)++;
        text += place(folder, finding) + ": " + severityName(finding.severity) + ": " + finding.message + "\n";
        if (!finding.hint.empty()) {
            text += place(folder, finding) + ": note: " + finding.hint + "\n";
        }
    }
    // An empty list gives one line with no counts. The check comes after the loop, which leaves
    // text empty in that case.
    if (findings.empty()) {
        return folder + ": no problems found\n";
    }
    return text + folder + ": " + plural(errors, "error") + ", " + plural(warnings, "warning") + "\n";
}

std::string findingsJson(const std::vector<Finding>& findings, const std::string& folder) {
    std::string json;
    for (const Finding& finding : findings) {
        json += "{\"file\":" + jsonString(pathOf(folder, finding.file)) + ",\"line\":" + std::to_string(finding.line) +
                ",\"severity\":\"" + severityName(finding.severity) + "\",\"message\":" + jsonString(finding.message) +
                ",\"hint\":" + jsonString(finding.hint) + "}\n";
    }
    return json;
}
