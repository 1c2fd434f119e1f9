/*
 * Turns journal records into self-checking text lines and back. encodeRecord writes a change's
 * name from kChanges, its escaped tab-separated fields, and a CRC-32 of that body in eight hex
 * digits. readJournal checks the header, then hands each CR LF line to decodeLine, which verifies
 * the checksum, splits and unescapes the fields, and looks the name up in the same table. That
 * table alone ties each Change to its journal name and field count, so writer, reader and
 * fieldCount stay in step. The hex helpers carry registry data inside a ValueSet field.
 */
#include "base/journal/JournalRecord.h"

#include "base/text/Numbers.h"

#include <array>
#include <cstdint>

namespace {

// One row of the table: a change, the name written for it, and how many fields follow the name on
// its line.
struct ChangeName {
    Change change;
    const char* name;
    std::size_t fields;
};

// Every Change has exactly one row. The names must stay unique because findChange returns the
// first match. Changing a name or a count makes lines already on disk fail decodeLine.
constexpr ChangeName kChanges[] = {
    {Change::FolderCreated, "folder-created", 1},
    {Change::FileCreated, "file-created", 1},
    {Change::FileReplaced, "file-replaced", 2},
    {Change::SharedCount, "shared-count", 2},
    {Change::ComponentRegistered, "component-registered", 2},
    {Change::KeyCreated, "key-created", 2},
    {Change::ValueSet, "value-set", 5},
    {Change::ShortcutCreated, "shortcut-created", 1},
    {Change::ShortcutReplaced, "shortcut-replaced", 2},
    {Change::IniFileCreated, "ini-file-created", 1},
    {Change::IniSectionCreated, "ini-section-created", 2},
    {Change::IniValueSet, "ini-value-set", 5},
    {Change::FileTimeKept, "file-time-kept", 2},
    {Change::RestartMove, "restart-move", 2},
    {Change::FolderRemoved, "folder-removed", 1},
    {Change::KeyRemoved, "key-removed", 2},
    {Change::Committed, "committed", 0},
};

// Table-driven CRC-32 of the text's bytes. The 256-entry table is built once, by the static's
// initializer on the first call.
std::uint32_t crc32Of(const std::string& text) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i;
            for (int bit = 0; bit < 8; ++bit) {
                value = (value & 1) ? 0xEDB88320u ^ (value >> 1) : value >> 1;
            }
            entries[i] = value;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text) {
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Only backslash, tab, CR and LF are escaped, so a field can hold any of them without splitting a
// field or a line. For example, a field holding a, TAB, b is written as the four characters a\tb.
std::string escaped(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    for (const char c : field) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The fields of a line without its check; false for an escape the writer
// never makes.
bool unescapedFields(const std::string& text, std::vector<std::string>& fields) {
    // Starts with one empty field, so an empty text gives one empty field and each raw tab opens
    // the next one. Escaped tabs never reach this test.
    fields.assign(1, std::string());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\') {
            // A backslash as the last character has nothing to escape, so the line is rejected.
            if (++i == text.size()) {
                return false;
            }
            switch (text[i]) {
            case '\\':
                fields.back() += '\\';
                break;
            case 't':
                fields.back() += '\t';
                break;
            case 'r':
                fields.back() += '\r';
                break;
            case 'n':
                fields.back() += '\n';
                break;
            default:
                return false;
            }
        } else {
            fields.back() += c;
        }
    }
    return true;
}

std::string hex8(std::uint32_t value) {
    return hexadecimalText(value, 8);
}

const ChangeName* findChange(const std::string& name) {
    for (const ChangeName& entry : kChanges) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

// The record of one line, or false when the line is no whole record.
bool decodeLine(const std::string& line, JournalRecord& record) {
    // The checksum is whatever follows the last raw tab and must be exactly eight characters; the
    // tab plus eight makes nine. A name-only record such as committed still has a tab before its
    // checksum.
    const std::string::size_type cut = line.rfind('\t');
    if (cut == std::string::npos || line.size() - cut != 9) {
        return false;
    }
    const std::string body = line.substr(0, cut);
    // The checksum is compared as text against hex8's output, so the same number written in
    // another letter case also fails.
    if (line.compare(cut + 1, 8, hex8(crc32Of(body))) != 0) {
        return false;
    }
    std::vector<std::string> fields;
    if (!unescapedFields(body, fields)) {
        return false;
    }
    // The first field is the name, so a whole line has one more field than the table's count for
    // that name.
    const ChangeName* change = findChange(fields.front());
    if (!change || fields.size() != change->fields + 1) {
        return false;
    }
    record.change = change->change;
    record.fields.assign(fields.begin() + 1, fields.end());
    return true;
}

} // namespace

// Writes two lower-case digits per byte, high nibble first. For example, bytes 0x0a, 0xff give
// "0aff".
std::string hexOfData(const std::vector<std::uint8_t>& data) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(data.size() * 2);
    for (std::uint8_t byte : data) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::vector<std::uint8_t> dataOfHex(const std::string& hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    std::vector<std::uint8_t> data;
    data.reserve(hex.size() / 2);
    // Reads pairs of digits. A trailing odd digit has no partner and is dropped, so "abc" gives
    // the one byte 0xab.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        // A pair with a non-hex digit still yields a byte, 0, so the byte count stays half the
        // text length.
        data.push_back(high < 0 || low < 0 ? 0 : static_cast<std::uint8_t>(high * 16 + low));
    }
    return data;
}

// Linear search of kChanges. The empty name comes back only for a value outside the table.
const char* changeName(Change change) {
    for (const ChangeName& entry : kChanges) {
        if (entry.change == change) {
            return entry.name;
        }
    }
    return "";
}

std::size_t fieldCount(Change change) {
    for (const ChangeName& entry : kChanges) {
        if (entry.change == change) {
            return entry.fields;
        }
    }
    return 0;
}

// Always writes exactly fieldCount fields: missing ones as empty text, extras left out, so the
// reader's count check holds. For example, KeyCreated with only "HKLM" gives key-created, TAB,
// HKLM, TAB, an empty field, TAB, then the checksum.
std::string encodeRecord(const JournalRecord& record) {
    std::string body = changeName(record.change);
    for (std::size_t i = 0; i < fieldCount(record.change); ++i) {
        body += '\t';
        body += escaped(i < record.fields.size() ? record.fields[i] : std::string());
    }
    // The checksum covers the escaped body, the same bytes decodeLine recomputes before it
    // unescapes anything.
    return body + '\t' + hex8(crc32Of(body)) + "\r\n";
}

JournalReading readJournal(const std::string& text) {
    JournalReading reading;
    const std::string header = std::string(kJournalHeader) + "\r\n";
    // Without the exact header line, the reading stays unrecognised and holds no records.
    if (text.compare(0, header.size(), header) != 0) {
        return reading;
    }
    reading.recognised = true;
    std::string::size_type start = header.size();
    // Each pass consumes one CR LF line. A last line without CR LF, or any line that fails
    // decoding, marks the journal torn and ends the reading. The records before it are kept.
    while (start < text.size()) {
        const std::string::size_type end = text.find("\r\n", start);
        JournalRecord record{Change::Committed, {}};
        if (end == std::string::npos || !decodeLine(text.substr(start, end - start), record)) {
            reading.torn = true;
            break;
        }
        // Reading goes on past a Committed record: it sets the flag and is kept like any other
        // record.
        if (record.change == Change::Committed) {
            reading.committed = true;
        }
        reading.records.push_back(std::move(record));
        start = end + 2;
    }
    return reading;
}
