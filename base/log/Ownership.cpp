/*
 * Builds the set of things an installation owns, from its journal, from an old setup.log, or from
 * a saved ownership file. It answers whether a file, folder, key or shared count belongs to that
 * installation. Every source is reduced to journal records of the nine ownership kinds, each with
 * its full field count, and the query methods rely on that when they index fields. ofJournal and
 * takeOver merge record lists so that each record appears once and a registry value keeps its
 * first before-state. encodeOwnership and decodeOwnership store the records in the journal's line
 * format under their own header.
 */
#include "base/log/Ownership.h"

#include "base/text/Path.h"

#include <algorithm>
#include <cctype>

namespace {

// Compares byte by byte through std::tolower once the lengths match, so only letters known to the
// current C locale fold.
bool sameText(const std::string& first, const std::string& second) {
    return first.size() == second.size() &&
           std::equal(first.begin(), first.end(), second.begin(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

// Only creations and settings count. Replacements, removals, restart moves, file times and
// Committed say nothing about what the installation owns.
bool isOwnershipChange(Change change) {
    switch (change) {
    case Change::FolderCreated:
    case Change::FileCreated:
    case Change::ShortcutCreated:
    case Change::KeyCreated:
    case Change::ValueSet:
    case Change::IniFileCreated:
    case Change::IniSectionCreated:
    case Change::IniValueSet:
    case Change::SharedCount:
        return true;
    default:
        return false;
    }
}

// A value is named by its root, key and name.
bool sameValue(const JournalRecord& first, const JournalRecord& second) {
    return sameText(first.fields[0], second.fields[0]) && sameText(first.fields[1], second.fields[1]) &&
           sameText(first.fields[2], second.fields[2]);
}

// The later records after the earlier ones, each once; a value keeps the
// record of what it held before it was first set.
std::vector<JournalRecord> merged(std::vector<JournalRecord> earlier, const std::vector<JournalRecord>& later) {
    // earlier grows as records are added, so a duplicate within later is also kept once. A
    // ValueSet matches on root, key and name alone. For example, a value first recorded with no
    // type before, then recorded again with data before, keeps the first record, so undoing
    // removes it.
    for (const JournalRecord& record : later) {
        const bool known = std::any_of(earlier.begin(), earlier.end(), [&](const JournalRecord& seen) {
            return record.change == Change::ValueSet ? seen.change == Change::ValueSet && sameValue(seen, record)
                                                     : seen == record;
        });
        if (!known) {
            earlier.push_back(record);
        }
    }
    return earlier;
}

} // namespace

Ownership Ownership::ofJournal(const std::vector<JournalRecord>& journal,
                               const std::function<bool(const std::string&)>& fileExists) {
    std::vector<JournalRecord> records;
    for (const JournalRecord& record : journal) {
        // Records with the wrong field count are dropped here, which keeps the later field
        // indexing in range.
        if (!isOwnershipChange(record.change) || record.fields.size() != fieldCount(record.change)) {
            continue;
        }
        // A created file that no longer exists is no longer owned. Shortcuts are not checked this
        // way.
        if (record.change == Change::FileCreated && !fileExists(record.fields[0])) {
            continue;
        }
        records.push_back(record);
    }
    // A value set twice is known by what it held before the first time.
    return Ownership(merged({}, records));
}

Ownership Ownership::ofLog(const InstalledLog& log) {
    std::vector<JournalRecord> records;
    // setup.log lists the newest entry first, so each section is walked backwards to get creation
    // order. Folders come before files and keys.
    for (const auto* folders : {&log.appDir, &log.appFolders}) {
        for (auto folder = folders->rbegin(); folder != folders->rend(); ++folder) {
            records.push_back({Change::FolderCreated, {*folder}});
        }
    }
    for (const auto* files : {&log.sharedFiles, &log.systemFiles, &log.appFiles}) {
        for (auto file = files->rbegin(); file != files->rend(); ++file) {
            records.push_back({Change::FileCreated, {*file}});
            // Shared and system files also get a shared count whose empty before-value marks it as
            // counted from nothing.
            if (files != &log.appFiles) {
                records.push_back({Change::SharedCount, {*file, ""}});
            }
        }
    }
    for (auto key = log.registryKeys.rbegin(); key != log.registryKeys.rend(); ++key) {
        // The line is split at the first comma, so any comma in the key path stays in the path. A
        // line without a comma is skipped.
        const std::string::size_type comma = key->find(',');
        if (comma != std::string::npos) {
            records.push_back({Change::KeyCreated, {key->substr(0, comma), key->substr(comma + 1)}});
        }
    }
    return Ownership(std::move(records));
}

void Ownership::takeOver(const Ownership& earlier) {
    // The earlier ownership's records come first and win for values. This one's records add only
    // what is new.
    kept = merged(earlier.kept, kept);
}

bool Ownership::createdFile(const std::string& path) const {
    return std::any_of(kept.begin(), kept.end(), [&](const JournalRecord& record) {
        return (record.change == Change::FileCreated || record.change == Change::ShortcutCreated) &&
               samePath(record.fields[0], path);
    });
}

bool Ownership::createdFolder(const std::string& path) const {
    return std::any_of(kept.begin(), kept.end(), [&](const JournalRecord& record) {
        return record.change == Change::FolderCreated && samePath(record.fields[0], path);
    });
}

bool Ownership::createdKey(const std::string& root, const std::string& path) const {
    return std::any_of(kept.begin(), kept.end(), [&](const JournalRecord& record) {
        return record.change == Change::KeyCreated && sameText(record.fields[0], root) &&
               sameText(record.fields[1], path);
    });
}

bool Ownership::countedShared(const std::string& path) const {
    return std::any_of(kept.begin(), kept.end(), [&](const JournalRecord& record) {
        return record.change == Change::SharedCount && samePath(record.fields[0], path);
    });
}

bool Ownership::countedFromNothing(const std::string& path) const {
    for (const JournalRecord& record : kept) {
        if (record.change == Change::SharedCount && samePath(record.fields[0], path)) {
            // The first shared-count record for the path decides. An empty before-count means this
            // installation started the count.
            return record.fields[1].empty();
        }
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> Ownership::createdKeys() const {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const JournalRecord& record : kept) {
        if (record.change == Change::KeyCreated) {
            keys.emplace_back(record.fields[0], record.fields[1]);
        }
    }
    return keys;
}

std::vector<JournalRecord> Ownership::valuesSetIn(const std::string& root, const std::string& path) const {
    std::vector<JournalRecord> values;
    for (const JournalRecord& record : kept) {
        // Root and key are compared with sameText, as plain case-folded text rather than through
        // samePath.
        if (record.change == Change::ValueSet && sameText(record.fields[0], root) && sameText(record.fields[1], path)) {
            values.push_back(record);
        }
    }
    return values;
}

std::string encodeOwnership(const Ownership& ownership) {
    std::string text = std::string(kOwnershipHeader) + "\r\n";
    for (const JournalRecord& record : ownership.records()) {
        text += encodeRecord(record);
    }
    return text;
}

std::optional<Ownership> decodeOwnership(const std::string& text) {
    const std::string header = std::string(kOwnershipHeader) + "\r\n";
    // Text that lacks the exact header is not an ownership file.
    if (text.compare(0, header.size(), header) != 0) {
        return std::nullopt;
    }
    // The records are the journal's, read the journal's way.
    const JournalReading reading = readJournal(std::string(kJournalHeader) + "\r\n" + text.substr(header.size()));
    std::vector<JournalRecord> records;
    // Decoding has already checked names, field counts and checksums, so only records of other
    // kinds are dropped here. A torn tail is ignored, and whatever was read whole is kept.
    for (const JournalRecord& record : reading.records) {
        if (isOwnershipChange(record.change)) {
            records.push_back(record);
        }
    }
    return Ownership(std::move(records));
}
