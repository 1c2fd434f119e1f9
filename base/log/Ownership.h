#pragma once

#include "base/journal/JournalRecord.h"
#include "base/log/InstalledLog.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a product's installations made on the machine, as opposed to what was
// there before the first of them: kept beside setup.log (kOwnershipFileName)
// so that the uninstaller removes only what the product created, and puts
// back the values it changed in keys that were there before. The records are
// the journal's, of the changes that create something or change a value:
// folders, files, shortcuts, keys, values (with what they held before the
// first installation), INI files, sections and entries, and the shared counts
// raised. A file that was there before (one a line replaced or kept) is not
// the product's.
class Ownership {
public:
    Ownership() = default;
    explicit Ownership(std::vector<JournalRecord> records) : kept(std::move(records)) {}

    // What an installation's journal adds: the changes above, of things that
    // are there when the installation is committed (a temporary file that
    // took its target's place is not).
    static Ownership ofJournal(const std::vector<JournalRecord>& journal,
                               const std::function<bool(const std::string&)>& fileExists);
    // An installation that kept no record of its own (a setup.log written
    // before there were such records): everything its log lists counts as
    // created by it, as the uninstaller has always taken it.
    static Ownership ofLog(const InstalledLog& log);

    // This installation takes over an earlier one: what either created is
    // the product's, and a value keeps what it held before the first of them.
    void takeOver(const Ownership& earlier);

    bool createdFile(const std::string& path) const;
    bool createdFolder(const std::string& path) const;
    bool createdKey(const std::string& root, const std::string& path) const;
    // The keys the installations created, in the order they were created.
    std::vector<std::pair<std::string, std::string>> createdKeys() const;
    // The values set in a key that the installations did not create, each
    // once, with what it held before the first installation (ValueSet
    // records; an empty type: the value was not there).
    std::vector<JournalRecord> valuesSetIn(const std::string& root, const std::string& path) const;

    // Whether the installations raised the shared count of the path.
    bool countedShared(const std::string& path) const;
    // Whether the first of them found the path without a count: a file
    // that was there then, uncounted, belongs to no counting.
    bool countedFromNothing(const std::string& path) const;

    const std::vector<JournalRecord>& records() const { return kept; }

private:
    std::vector<JournalRecord> kept;
};

// The file beside setup.log that holds an installation's ownership.
constexpr const char* kOwnershipFileName = "setup.own";
constexpr const char* kOwnershipHeader = "setup ownership 1";

std::string encodeOwnership(const Ownership& ownership);
// None when the text is no ownership file; reading stops at a line that is
// not a whole record.
std::optional<Ownership> decodeOwnership(const std::string& text);
