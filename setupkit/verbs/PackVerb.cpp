/*
 * Runs the pack verb. It matches each file line of the script to a staged file and copies
 * setup.exe and the script's own files into the output folder beside a setup.zip of the staged
 * files. On request it also builds one program that carries the whole installation, and it signs
 * programs when asked. Packing carries one run through a fixed order. prepare stops at the first
 * unusable input, the later steps collect every problem into errors and warnings, nothing is
 * written while an error stands, and the written output is read back at the end. kCouldNotRun
 * marks unusable input or a failed write or signing, kFoundProblems marks errors in the package or
 * the read-back, and 0 marks success.
 */
#include "base/archive/ArchiveFile.h"
#include "base/archive/PackageOverlay.h"
#include "base/archive/PortableExecutable.h"
#include "base/records/InstallPlan.h"
#include "setupkit/checks/FindingReport.h"
#include "setupkit/checks/IniLines.h"
#include "setupkit/checks/SetupCheck.h"
#include "setupkit/inputs/BuildPrograms.h"
#include "setupkit/inputs/FileBytes.h"
#include "setupkit/inputs/HostSystem.h"
#include "setupkit/inputs/PackageFolder.h"
#include "setupkit/inputs/ScriptFiles.h"
#include "setupkit/packing/CodeSigning.h"
#include "setupkit/packing/StagingFolder.h"
#include "setupkit/verbs/Usage.h"
#include "setupkit/verbs/Verbs.h"

#include "base/archive/ArchiveListing.h"
#include "base/archive/ZipEntryReading.h"
#include "base/failure/FileException.h"
#include "setupkit/packing/ZipWriting.h"

#include "unzip.h"

#include "base/text/Utf8Path.h"
#include <algorithm>
#include <cstdio>

#include <filesystem>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr const char* kScriptName = "Setup.ini";

struct PackRequest {
    std::string folder;                // DIR
    std::string staging;               // --files
    std::string out;                   // --out
    std::string setup;                 // --setup
    std::string singleFile;            // --single-file
    std::optional<SigningKey> signing; // --sign, --password-file, --timestamp
};

// Options take the next argument only when there is one and may be repeated, with the last value
// winning. --sign alone turns signing on, and request.signing is set only then, so --password-file
// or --timestamp without it is refused.
bool parse(const std::vector<std::string>& arguments, PackRequest& request, std::ostream& err) {
    SigningKey key;
    bool signs = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (argument == "--files" && hasValue) {
            request.staging = arguments[++i];
        } else if (argument == "--out" && hasValue) {
            request.out = arguments[++i];
        } else if (argument == "--setup" && hasValue) {
            request.setup = arguments[++i];
        } else if (argument == "--single-file" && hasValue) {
            request.singleFile = arguments[++i];
        } else if (argument == "--sign" && hasValue) {
            key.certificate = arguments[++i];
            signs = true;
        } else if (argument == "--password-file" && hasValue) {
            key.passwordFile = arguments[++i];
        } else if (argument == "--timestamp" && hasValue) {
            key.timestampUrl = arguments[++i];
        } else if (request.folder.empty() && !argument.empty() && argument[0] != '-') {
            request.folder = argument;
        } else {
            err << "setupkit pack: unexpected argument \"" << argument << "\"\n";
            return false;
        }
    }
    // The entries hold references into request, so they test the values just parsed; only the
    // first missing one is reported.
    const struct {
        const std::string& value;
        const char* missing;
    } required[] = {
        {request.folder, "the setup folder DIR is missing"},
        {request.staging, "--files is missing: it names the staging folder with the files to install"},
        {request.out, "--out is missing: it names the folder pack writes the installation folder into"},
    };
    for (const auto& option : required) {
        if (option.value.empty()) {
            err << "setupkit pack: " << option.missing << "\n" << usageLine("pack");
            return false;
        }
    }
    if (!signs && (!key.passwordFile.empty() || !key.timestampUrl.empty())) {
        err << "setupkit pack: --password-file and --timestamp go with --sign\n" << usageLine("pack");
        return false;
    }
    if (signs) {
        request.signing = key;
    }
    return true;
}

// The uninstaller the script installs: setup brings it along, it is no part
// of the application, and it is signed with setup.exe.
bool isUninstaller(const std::string& entryName) {
    // Only the part after the last slash or backslash counts, lowered in ASCII: bin\Uninstall.EXE
    // matches, uninstall.exe.bak does not.
    std::string::size_type cut = entryName.find_last_of("/\\");
    std::string name = cut == std::string::npos ? entryName : entryName.substr(cut + 1);
    for (char& c : name) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return name == "uninstall.exe";
}

// SOURCE_DATE_EPOCH: a count of seconds, digits only.
bool parseEpoch(const std::string& text, std::int64_t& seconds) {
    // At most 18 digits keep std::stoll within a signed 64-bit count, whose largest value has 19
    // digits. A sign, blanks or an empty text are refused; leading zeros are accepted.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    seconds = std::stoll(text);
    return true;
}

std::string offsetText(std::int64_t seconds) {
    char text[16];
    // The sign is handled apart from the size, and leftover seconds below a minute are dropped:
    // -19800 gives UTC-05:30 and 3600 gives UTC+01:00.
    std::int64_t minutes = (seconds < 0 ? -seconds : seconds) / 60;
    std::snprintf(text, sizeof text, "UTC%c%02d:%02d", seconds < 0 ? '-' : '+', static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return text;
}

// An entry of the archive with the staged file it is made of.
struct PackedEntry {
    // The entry's name as the script's file line writes it. file is the staged file it matched,
    // relative to the staging folder.
    std::string name;
    std::string file;
    // Filled by readStagedFiles, and replaced by signed bytes when the entry is the uninstaller
    // and pack signs.
    std::string data;
    std::uint32_t dosDateTime = 0;
};

// A copy into the output folder: its name there and its bytes.
struct Copy {
    std::string name;
    std::string bytes;
};

// Gathers whatever an entry reading delivers into one string. Its writes never fail, so a reading
// can only stop on the archive's side.
struct StringSink : EntrySink {
    bool write(const char* data, std::size_t size) override {
        bytes.append(data, size);
        return true;
    }
    std::string bytes;
};

// RT_RCDATA: where setup.exe carries its launcher.
constexpr unsigned kResourceData = 10;
// The most an application may hold, unpacked, for its archive to go into the
// one file's solid block: the launcher decodes the block in memory.
constexpr std::uint64_t kMaxSolidArchive = std::uint64_t{32} << 20;

class OpenArchive {
public:
    // Opens the archive for readBack and closes it when the object goes. Copying is deleted so one
    // handle is never closed twice. reader() is null when opening failed.
    explicit OpenArchive(const std::string& path) : zip(openArchiveFile(path)) {}
    ~OpenArchive() {
        if (zip) {
            unzClose(zip);
        }
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;
    void* reader() const { return zip; }

private:
    unzFile zip;
};

// Reads the archive written back with the code setup reads it with: the
// entries in order, each found by its name as a file line names it, whole,
// with the bytes and the time it was packed with.
std::vector<std::string> readBack(const std::string& path, const std::vector<PackedEntry>& entries) {
    std::vector<std::string> problems;
    OpenArchive archive(path);
    if (!archive.reader()) {
        return {"setup.zip cannot be opened again"};
    }
    std::vector<ArchiveEntryInfo> listed = listEntries(archive.reader());
    // A count that differs is reported without stopping, so every entry is still looked for by
    // name.
    if (listed.size() != entries.size()) {
        problems.push_back("setup.zip lists " + std::to_string(listed.size()) + " entries, not " +
                           std::to_string(entries.size()));
    }
    std::vector<char> buffer(16384);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PackedEntry& entry = entries[i];
        // Positions are compared as well as names, since the archive was written in the order of
        // entries.
        if (i < listed.size() && listed[i].name != entry.name) {
            problems.push_back("setup.zip lists \"" + listed[i].name + "\" where \"" + entry.name + "\" belongs");
        }
        if (locateEntry(archive.reader(), entry.name.c_str()) != 0) {
            problems.push_back("\"" + entry.name + "\" cannot be found in setup.zip");
            continue;
        }
        StringSink sink;
        EntryReading reading = readCurrentEntry(archive.reader(), sink, buffer.data(), buffer.size());
        // The branches exclude each other, so an entry reports only its first difference: an
        // incomplete read, then other bytes, then another time.
        if (reading.outcome != EntryReading::Whole) {
            problems.push_back("\"" + entry.name + "\" cannot be read whole from setup.zip");
        } else if (sink.bytes != entry.data) {
            problems.push_back("\"" + entry.name + "\" of setup.zip differs from its staged file");
        } else if (reading.dosDateTime != entry.dosDateTime) {
            problems.push_back("\"" + entry.name + "\" of setup.zip has another time than it was packed with");
        }
    }
    return problems;
}

// A problem of the pack where its author finds it: a file, with its line
// when there is one, or nothing for the pack as a whole.
struct Problem {
    // A file path, with ":line" when one is known, or empty for the pack as a whole; an empty
    // place is printed with no prefix.
    std::string place;
    std::string text;
};

// One run of pack, step by step: what it reads, what it finds, what it writes.
class Packing {
public:
    // Members are built in declaration order. request is moved in first, and package and outFolder
    // then read this->request; the moved-from parameter would give them empty names.
    Packing(PackRequest request, const PackSurroundings& surroundings, std::ostream& out, std::ostream& err)
        : request(std::move(request)), surroundings(surroundings), out(out), err(err), package(this->request.folder),
          outFolder(pathOfUtf8(this->request.out)) {}

    int run() {
        if (!prepare()) {
            return kCouldNotRun;
        }
        matchEntries();
        gatherCopies();
        readStagedFiles();
        // The uninstaller is signed before it goes into the archive.
        if (errors.empty() && request.signing && !signPrograms()) {
            return kCouldNotRun;
        }
        // Both are built before anything is reported, because building them can add errors of
        // their own. When errors already exist, they are skipped and left empty.
        std::string archive = errors.empty() ? archiveBytes() : std::string();
        std::string single = errors.empty() && !request.singleFile.empty() ? singleFileBytes(archive) : std::string();
        // reportFindings comes first, and its failure short-circuits, so checkSetup runs only on a
        // package with no errors of pack's own.
        if (!reportFindings() || !checkWhatIsPacked()) {
            return kFoundProblems;
        }
        // Last, over everything the one file holds.
        if (!single.empty() && request.signing && !sign(request.singleFile, single)) {
            return kCouldNotRun;
        }
        // Nothing has been written to the output before this point.
        if (!writeOutput(archive, single)) {
            return kCouldNotRun;
        }
        reportPacked(single);
        // The read-back runs after the files are written, so its problems are reported as found
        // problems with the output left in place.
        return readBackOutput() ? 0 : kFoundProblems;
    }

private:
    // What a run needs before it can look at the package: the folders,
    // setup.exe, the time of SOURCE_DATE_EPOCH, the script's files.
    bool prepare() {
        std::error_code failed;
        if (request.signing) {
            if (std::optional<std::string> unavailable = signingUnavailable()) {
                err << "setupkit pack: " << *unavailable << "\n";
                return false;
            }
            for (const std::string& file : {request.signing->certificate, request.signing->passwordFile}) {
                // The password file may be left out. The certificate is always given when signing
                // is on, because --sign sets it.
                if (!file.empty() && !fs::is_regular_file(pathOfUtf8(file), failed)) {
                    err << "setupkit pack: \"" << file << "\" is no file\n";
                    return false;
                }
            }
        }
        for (const std::string& folder : {request.folder, request.staging}) {
            if (!fs::is_directory(pathOfUtf8(folder), failed)) {
                err << "setupkit pack: \"" << folder << "\" is no folder\n";
                return false;
            }
        }
        // equivalent is asked only when the output folder exists; a folder that does not exist yet
        // cannot be the setup folder.
        if (fs::exists(pathOfUtf8(request.out), failed) &&
            fs::equivalent(pathOfUtf8(request.out), pathOfUtf8(request.folder), failed)) {
            err << "setupkit pack: the output folder must be another than the setup folder\n";
            return false;
        }
        // Without --setup, the setup program of setupkit's own build.
        const std::vector<std::string> candidates = request.setup.empty()
                                                        ? buildProgramPaths(surroundings.programFolder, "setup.exe")
                                                        : std::vector<std::string>{request.setup};
        std::optional<std::string> setupBytes;
        for (const std::string& candidate : candidates) {
            // The first candidate that is a regular file and reads is taken; the assignment inside
            // the condition keeps its bytes.
            if (fs::is_regular_file(pathOfUtf8(candidate), failed) && (setupBytes = readFileBytes(candidate))) {
                break;
            }
        }
        if (!setupBytes) {
            err << "setupkit pack: no setup program at \"" << candidates.front() << "\"";
            for (auto other = candidates.begin() + 1; other != candidates.end(); ++other) {
                err << " or \"" << *other << "\"";
            }
            err << "; name one with --setup\n";
            return false;
        }
        // setup.exe must be the first copy, because signPrograms signs copies.front().
        // setupProgram keeps another copy, from which singleFileBytes takes the launcher.
        copies.push_back({"setup.exe", *setupBytes});
        setupProgram = *setupBytes;
        // An unset or empty SOURCE_DATE_EPOCH leaves epoch empty, and the entries then take the
        // times of their staged files.
        if (surroundings.sourceDateEpoch && !surroundings.sourceDateEpoch->empty()) {
            std::int64_t seconds = 0;
            if (!parseEpoch(*surroundings.sourceDateEpoch, seconds)) {
                err << "setupkit pack: SOURCE_DATE_EPOCH is no count of seconds: \"" << *surroundings.sourceDateEpoch
                    << "\"\n";
                return false;
            }
            epoch = seconds;
        }
        try {
            named = readScriptFiles(package);
            // scriptLines stays empty when Setup.ini cannot be read, and where() then gives the
            // script's path without a line.
            if (std::optional<std::string> script = package.readFile(kScriptName)) {
                scriptLines.emplace(*script);
            }
        } catch (const FileException& failure) {
            err << "setupkit pack: " << failure.description() << ": \"" << package.path() << "/" << failure.fileName
                << "\"\n";
            return false;
        }
        try {
            // A filesystem_error from building the staging folder becomes a failed run before any
            // matching.
            staging.emplace(request.staging);
        } catch (const fs::filesystem_error& failure) {
            err << "setupkit pack: the staging folder cannot be read: " << failure.what() << "\n";
            return false;
        }
        return true;
    }

    // The staged file of every entry the script names; the staged files no
    // line names.
    void matchEntries() {
        // Every named entry gets exactly one outcome. A found entry joins entries with empty data,
        // and the other three outcomes become errors placed at the script line. used records the
        // matched staged files, so the unmatched ones become warnings and a stray staged file does
        // not stop the pack.
        std::set<std::string> used;
        for (const NamedEntry& entry : named.entries) {
            StagingFolder::Match match = staging->find(entry.name);
            switch (match.outcome) {
            case StagingFolder::Match::Found:
                entries.push_back({entry.name, match.file, "", 0});
                used.insert(match.file);
                break;
            case StagingFolder::Match::Missing:
                errors.push_back({where(entry), quoted(entry) + ", which the staging folder lacks"});
                break;
            case StagingFolder::Match::Ambiguous:
                errors.push_back(
                    {where(entry), quoted(entry) + ", which more than one staged file matches when case is set aside"});
                break;
            case StagingFolder::Match::NoNameInside:
                errors.push_back({where(entry), quoted(entry) + ", which names no file inside the staging folder"});
                break;
            }
        }
        // A link that leads out is an error whether or not a line names it.
        for (const std::string& link : staging->linksLeadingOut()) {
            errors.push_back({staged(link), "the staged file is a link that leads out of the staging folder"});
        }
        for (const std::string& file : staging->files()) {
            if (used.count(file) == 0) {
                warnings.push_back({staged(file), "the staged file is named by no file line"});
            }
        }
    }

    // The files of the setup folder that go beside setup.exe.
    void gatherCopies() {
        // A name must first lie inside the setup folder. A file that then exists and reads is
        // copied. A missing file is an error only for setupFolderFiles; an optional file that is
        // missing or unreadable is left out without a message.
        auto add = [this](const std::string& name, bool required) {
            std::optional<std::string> bytes;
            if (!namesAFileInside(name)) {
                errors.push_back({"", "the script names \"" + name + "\", which is no file inside the setup folder"});
            } else if (package.contains(name) && (bytes = package.readFile(name))) {
                copies.push_back({name, *bytes});
            } else if (required) {
                errors.push_back({"", "the script names \"" + name + "\", which the setup folder lacks"});
            }
        };
        for (const std::string& name : named.setupFolderFiles) {
            add(name, true);
        }
        for (const std::string& name : named.optionalFiles) {
            add(name, false);
        }
    }

    // Each entry's bytes and time, in the archive's order.
    void readStagedFiles() {
        for (PackedEntry& entry : entries) {
            std::string path = staging->pathOf(entry.file);
            std::optional<std::string> data = readFileBytes(path);
            std::optional<std::int64_t> written = lastWriteTime(path);
            // An entry whose bytes or time cannot be read keeps empty data. The error added here
            // keeps the archive from being built, so that data is never packed.
            if (!data || !written) {
                errors.push_back({staged(entry.file), "the staged file cannot be read"});
                continue;
            }
            entry.data = std::move(*data);
            // With SOURCE_DATE_EPOCH set, every entry gets that one time. Otherwise each gets its
            // file's write time shifted by localClockOffset, so an offset of 3600 adds one hour
            // before the conversion to a DOS date and time.
            entry.dosDateTime = dosDateTimeOfUtc(epoch ? *epoch : *written + surroundings.localClockOffset);
        }
        // Sorting by name, byte by byte, fixes the archive's order whatever order the script lists
        // its lines in; readBack and the listing follow it.
        std::sort(entries.begin(), entries.end(),
                  [](const PackedEntry& a, const PackedEntry& b) { return a.name < b.name; });
    }

    // The archive of the entries; the listing is of the one written beside
    // setup.exe, its entries deflated.
    std::string archiveBytes(ZipMethod method = ZipMethod::Deflated) {
        // Called with Deflated for setup.zip and with Stored for the single file's solid block.
        // Only the first call fills listing, so listing describes the setup.zip written beside
        // setup.exe and is never doubled.
        std::vector<ZipRecord> records;
        for (const PackedEntry& entry : entries) {
            records.push_back(zipRecord(entry.name, entry.data, entry.dosDateTime, method));
            const ZipRecord& record = records.back();
            if (method == ZipMethod::Deflated) {
                listing.push_back({record.name, record.size, record.data.size(), record.crc, record.dosDateTime});
            }
        }
        // zipArchive throws std::length_error when the records exceed what the archive can hold.
        // That becomes an error and an empty archive.
        try {
            return zipArchive(records);
        } catch (const std::length_error& tooLarge) {
            errors.push_back({"", std::string("setup.zip cannot hold the entries: ") + tooLarge.what()});
            return std::string();
        }
    }

    // setup.exe and the uninstaller among the entries, in place.
    bool signPrograms() {
        // Relies on setup.exe being copies.front(), as prepare put it there. Each entry that
        // isUninstaller accepts is signed in its data.
        if (!sign("setup.exe", copies.front().bytes)) {
            return false;
        }
        for (PackedEntry& entry : entries) {
            if (isUninstaller(entry.name) && !sign(entry.name, entry.data)) {
                return false;
            }
        }
        return true;
    }

    bool sign(const std::string& name, std::string& bytes) {
        // signProgram gives either new bytes or a problem. Only on success are the bytes replaced
        // and the name recorded for reportPacked.
        Signing signing = signProgram(bytes, *request.signing);
        if (!signing.bytes) {
            err << "setupkit pack: \"" << name << "\" cannot be signed: " << signing.problem << "\n";
            return false;
        }
        bytes = std::move(*signing.bytes);
        signedNames.push_back(name);
        return true;
    }

    // The installation folder as one program: the launcher setup.exe carries,
    // carrying setup.exe as it is copied, every other file of the folder and
    // the archive. All of it is packed solid, so that the uninstaller inside
    // the archive, its entries stored for that, shares its code with setup's;
    // a large application's archive, which the launcher would have to hold in
    // memory, is carried as it is written.
    std::string singleFileBytes(const std::string& archive) {
        // The launcher is an RCDATA resource of the setup program as read, before signing. A setup
        // program without it cannot produce the single file.
        std::optional<std::string> launcher = programResource(setupProgram, kResourceData, kLauncherResourceId);
        if (!launcher) {
            errors.push_back({"", "the setup program cannot carry the installation as one file: it holds no "
                                  "launcher (a setup program of this build does)"});
            return std::string();
        }
        // Every copy goes into the solid block, setup.exe first, already signed when pack signs.
        for (const Copy& copy : copies) {
            parts.push_back({copy.name, copy.bytes, true});
        }
        // The deciding size is the staged bytes, unpacked. With the limit at 32 MiB, 20 MiB of
        // files go into the block as a stored archive, while 40 MiB go in as the deflated
        // setup.zip outside it.
        std::uint64_t unpacked = 0;
        for (const PackedEntry& entry : entries) {
            unpacked += entry.data.size();
        }
        if (unpacked <= kMaxSolidArchive) {
            parts.push_back({kArchiveName, archiveBytes(ZipMethod::Stored), true});
        } else {
            parts.push_back({kArchiveName, archive, false});
        }
        try {
            // programWithPackage throws std::invalid_argument when it refuses the parts. That
            // becomes an error and an empty result.
            return programWithPackage(*launcher, parts);
        } catch (const std::invalid_argument& refused) {
            errors.push_back(
                {"", std::string("the setup program cannot carry the installation as one file: ") + refused.what()});
            return std::string();
        }
    }

    // False when there are errors: then nothing is written.
    bool reportFindings() {
        // All errors are printed before all warnings, and the warnings are printed even when
        // errors stop the pack.
        for (const Problem& problem : errors) {
            out << (problem.place.empty() ? "" : problem.place + ": ") << "error: " << problem.text << "\n";
        }
        for (const Problem& problem : warnings) {
            out << (problem.place.empty() ? "" : problem.place + ": ") << "warning: " << problem.text << "\n";
        }
        if (!errors.empty()) {
            out << "nothing packed: " << errors.size() << (errors.size() == 1 ? " error" : " errors") << "\n";
        }
        return errors.empty();
    }

    // The setup folder checked as `setupkit check` checks it, with the archive
    // about to be written for its setup.zip: an error stops the pack before
    // anything is written; warnings are shown and the pack goes on.
    bool checkWhatIsPacked() {
        package.replaceArchive(listing);
        // package now lists the archive about to be written in place of any setup.zip already in
        // the folder, so checkSetup judges the entries this run produces.
        std::vector<Finding> findings;
        try {
            findings = checkSetup(package);
        } catch (const FileException& failure) {
            // Printed to out with the findings, not to err.
            out << "error: " << failure.description() << ": \"" << failure.fileName << "\"\n";
            out << "nothing packed: the setup cannot be checked\n";
            return false;
        }
        out << findingsText(findings, request.folder);
        std::size_t failed = std::count_if(findings.begin(), findings.end(),
                                           [](const Finding& finding) { return finding.severity == Severity::Error; });
        if (failed != 0) {
            out << "nothing packed: the check found " << failed << (failed == 1 ? " error" : " errors")
                << "; see setupkit check\n";
        }
        return failed == 0;
    }

    bool writeOutput(const std::string& archive, const std::string& single) {
        // A link where a file of the output goes would be written through,
        // to wherever it leads.
        std::vector<std::string> outputs = {archivePath()};
        // outputs gathers every path this call writes: setup.zip, each copy, and the single file
        // when there is one.
        for (const Copy& copy : copies) {
            outputs.push_back(utf8OfPath(outFolder / pathOfUtf8(copy.name)));
        }
        if (!single.empty()) {
            // Paths are compared after being made absolute and normalized, without resolving
            // links, so "out/../out/setup.zip" equals "out/setup.zip".
            const fs::path singlePath = fs::absolute(pathOfUtf8(request.singleFile)).lexically_normal();
            for (const std::string& output : outputs) {
                if (fs::absolute(pathOfUtf8(output)).lexically_normal() == singlePath) {
                    err << "setupkit pack: the single file \"" << request.singleFile
                        << "\" would overwrite a file of the installation folder\n";
                    return false;
                }
            }
            outputs.push_back(request.singleFile);
        }
        for (const std::string& output : outputs) {
            std::error_code failed;
            // symlink_status looks at the path itself, not where it leads. A path that does not
            // exist yet is no link and passes.
            if (fs::is_symlink(fs::symlink_status(pathOfUtf8(output), failed))) {
                err << "setupkit pack: \"" << output << "\" is a link; pack writes no file through one\n";
                return false;
            }
        }
        // Copies are written before setup.zip and the single file. A failure stops at once and
        // leaves what was written before it.
        for (const Copy& copy : copies) {
            if (!writeFileBytes(utf8OfPath(outFolder / pathOfUtf8(copy.name)), copy.bytes)) {
                err << "setupkit pack: cannot write \"" << utf8OfPath(outFolder / pathOfUtf8(copy.name)) << "\"\n";
                return false;
            }
        }
        if (!writeFileBytes(archivePath(), archive)) {
            err << "setupkit pack: cannot write \"" << archivePath() << "\"\n";
            return false;
        }
        if (!single.empty() && !writeFileBytes(request.singleFile, single)) {
            err << "setupkit pack: cannot write \"" << request.singleFile << "\"\n";
            return false;
        }
        if (!single.empty()) {
            // A program, to be started as it is where the system asks.
            std::error_code ignored; // Windows keeps no such bits
            // The execute bits are added to those the file already has, not set in their place.
            fs::permissions(pathOfUtf8(request.singleFile),
                            fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                            fs::perm_options::add, ignored);
        }
        return true;
    }

    void reportPacked(const std::string& single) {
        out << "packed " << archivePath() << ": " << entries.size() << " entries, ";
        // Tells where the entry times came from: one fixed time from SOURCE_DATE_EPOCH, or the
        // staged files' times with the clock offset applied.
        if (epoch) {
            out << "times from SOURCE_DATE_EPOCH (" << dosDateTimeText(dosDateTimeOfUtc(*epoch)) << " UTC)\n";
        } else {
            out << "times of the staged files on this machine's clock (" << offsetText(surroundings.localClockOffset)
                << ")\n";
        }
        for (const PackedEntry& entry : entries) {
            out << "  " << dosDateTimeText(entry.dosDateTime) << "  " << entry.data.size() << " bytes  " << entry.name
                << "\n";
        }
        out << "copied into " << utf8OfPath(outFolder) << ":";
        for (const Copy& copy : copies) {
            out << " " << copy.name;
        }
        out << "\n";
        if (!signedNames.empty()) {
            out << "signed:";
            for (const std::string& name : signedNames) {
                out << " " << name;
            }
            out << "\n";
        }
        if (!single.empty()) {
            // What the author's users download beyond the application itself:
            // setup, the uninstaller, the script, its files and the archive's
            // and the package's own structure.
            std::uint64_t application = 0;
            // application sums the deflated sizes of setup.zip's entries, leaving out the
            // uninstaller. A single file of 5000000 bytes whose application packs to 4200000 bytes
            // reports 800000 bytes added.
            for (const ArchiveEntryInfo& entry : listing) {
                application += isUninstaller(entry.name) ? 0 : entry.compressedSize;
            }
            out << "single file " << request.singleFile << ": " << single.size() << " bytes, " << parts.size()
                << " parts; the setup adds " << single.size() - application << " bytes to the application's "
                << application << " bytes as packed\n";
        }
    }

    bool readBackOutput() {
        std::vector<std::string> problems = readBack(archivePath(), entries);
        for (const Copy& copy : copies) {
            // A copy that cannot be read gives an empty optional, which compares unequal to any
            // bytes and so counts as differing.
            if (readFileBytes(utf8OfPath(outFolder / pathOfUtf8(copy.name))) != copy.bytes) {
                problems.push_back("the copy of \"" + copy.name + "\" differs from its source");
            }
        }
        if (!request.singleFile.empty()) {
            std::vector<std::string> more = readBackSingleFile();
            problems.insert(problems.end(), more.begin(), more.end());
        }
        for (const std::string& text : problems) {
            out << "error: " << text << "\n";
        }
        if (problems.empty()) {
            out << "read back: every entry whole and equal to its staged file, every copy equal to its source"
                << (request.singleFile.empty() ? "" : ", every part of the single file whole and equal to its file")
                << "\n";
        }
        return problems.empty();
    }

    // The one file read as its launcher reads itself: every part found,
    // whole, and equal to the file of the installation folder it stands for.
    std::vector<std::string> readBackSingleFile() {
        // First the layout is read and its part count compared. The solid block is decoded once,
        // then each part is checked against parts at the same index.
        std::optional<std::string> bytes = readFileBytes(request.singleFile);
        if (!bytes) {
            return {"the single file cannot be read again"};
        }
        StringBytes file(*bytes);
        PackageLayout layout = readPackageLayout(file);
        if (layout.state != PackageLayout::Found) {
            return {"the single file holds no package that setup can read: " + layout.problem};
        }
        if (layout.parts.size() != parts.size()) {
            return {"the single file holds " + std::to_string(layout.parts.size()) + " parts, not " +
                    std::to_string(parts.size())};
        }
        std::string decoded;
        if (!decodePackageBlock(file, layout.block, decoded)) {
            return {"the solid block of the single file does not decode"};
        }
        std::vector<std::string> problems;
        std::vector<char> buffer(65536);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const PackagePart& part = layout.parts[i];
            StringSink sink;
            // A solid part must lie whole inside the decoded block and equal its source there. Any
            // other part is copied out of the file through the buffer and compared as a whole.
            // Name and solid flag must match too.
            const bool whole = part.solid
                                   ? isWholeSolidPart(part, decoded) &&
                                         decoded.compare(static_cast<std::size_t>(part.offset),
                                                         static_cast<std::size_t>(part.size), parts[i].bytes) == 0
                                   : copyPart(file, part, sink, buffer.data(), buffer.size()) == PartCopy::Whole &&
                                         sink.bytes == parts[i].bytes;
            if (part.name != parts[i].name || part.solid != parts[i].solid || !whole) {
                problems.push_back("the part \"" + parts[i].name + "\" of the single file differs from its source");
            }
        }
        return problems;
    }

    std::string archivePath() const { return utf8OfPath(outFolder / "setup.zip"); }

    // "DIR/Setup.ini:61", the line of the script that names the entry.
    std::string where(const NamedEntry& entry) const {
        // entry.line counts from 1 within its section, and sectionLines maps it to the file's line
        // number. A line outside the section leaves only the path.
        std::string place = utf8OfPath(pathOfUtf8(request.folder) / kScriptName);
        if (scriptLines) {
            const std::vector<IniLines::ReadLine> lines = scriptLines->sectionLines(entry.section);
            if (entry.line >= 1 && static_cast<std::size_t>(entry.line) <= lines.size()) {
                place += ":" + std::to_string(lines[static_cast<std::size_t>(entry.line) - 1].number);
            }
        }
        return place;
    }

    static std::string quoted(const NamedEntry& entry) { return "the file line names \"" + entry.name + "\""; }

    // Joins the staging folder as the author named it with a staged file's name, for messages.
    std::string staged(const std::string& file) const {
        return utf8OfPath(pathOfUtf8(request.staging) / pathOfUtf8(file));
    }

    const PackRequest request;
    const PackSurroundings& surroundings;
    std::ostream& out;
    std::ostream& err;
    PackageFolder package;
    const fs::path outFolder;

    ScriptFiles named;
    // Empty until prepare fills it; later steps dereference it because run stops when prepare
    // fails.
    std::optional<StagingFolder> staging;
    // Set only from a non-empty SOURCE_DATE_EPOCH.
    std::optional<std::int64_t> epoch;
    // Sorted by name once readStagedFiles has run; signPrograms may replace the uninstaller's
    // data.
    std::vector<PackedEntry> entries;
    std::vector<ArchiveEntryInfo> listing; // of the archive to be written
    std::vector<Copy> copies;              // setup.exe first
    std::string setupProgram;              // as read, before any signing
    // Filled only by singleFileBytes, in the order of the single file, which readBackSingleFile
    // compares index by index.
    std::vector<PartBytes> parts;          // of the single file
    std::vector<std::string> signedNames;
    std::optional<IniLines> scriptLines;
    // Any error stops the pack before writing; warnings never do.
    std::vector<Problem> errors;
    std::vector<Problem> warnings;
};

} // namespace

int runPack(const std::vector<std::string>& arguments, const PackSurroundings& surroundings, std::ostream& out,
            std::ostream& err) {
    PackRequest request;
    if (!parse(arguments, request, err)) {
        return kCouldNotRun;
    }
    // The request is moved into Packing, which owns it for the run.
    return Packing(std::move(request), surroundings, out, err).run();
}
