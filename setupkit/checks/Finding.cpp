/*
 * Collects findings in the order the checks report them and returns them sorted by file, then
 * line, with counts per severity.
 */
#include "setupkit/checks/Finding.h"

#include <algorithm>
#include <map>

void Findings::error(const std::string& file, int line, const std::string& message, const std::string& hint) {
    add({file, line, Severity::Error, message, hint});
}

void Findings::warning(const std::string& file, int line, const std::string& message, const std::string& hint) {
    add({file, line, Severity::Warning, message, hint});
}

void Findings::add(Finding finding) {
    all.push_back(std::move(finding));
}

std::vector<Finding> Findings::sorted() const {
    // The script first and the archive last, as setup reads them; the other
    // files in the order the checks came to them.
    std::map<std::string, std::size_t> fileRank = {{"Setup.ini", 0}};
    // Setup.ini is preset to rank 0, and each other file takes the next rank when it first
    // appears. setup.zip takes all.size() + 1, which is above any other rank. For findings in
    // German.dat, setup.zip, then French.dat, the ranks are 1, 4 and 3.
    for (const Finding& finding : all) {
        fileRank.emplace(finding.file, finding.file == "setup.zip" ? all.size() + 1 : fileRank.size());
    }
    std::vector<Finding> ordered = all;
    // stable_sort keeps the checks' own order among findings of one file and line. Every file is
    // already in fileRank, so operator[] adds no entries.
    std::stable_sort(ordered.begin(), ordered.end(), [&fileRank](const Finding& a, const Finding& b) {
        std::size_t rankA = fileRank[a.file], rankB = fileRank[b.file];
        return rankA != rankB ? rankA < rankB : a.line < b.line;
    });
    return ordered;
}

std::size_t Findings::count(Severity severity) const {
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [severity](const Finding& f) { return f.severity == severity; }));
}
