/*
 * Feeds one input line, split once by splitFields, to each record decoder and compares every
 * reported field with the field its rule names, taken raw through field or with "&comma;" turned
 * into commas through fieldText. The checks read the same fields and keep nothing between them,
 * except checkShortcut, which expands its link path and target with a VariableStore that the entry
 * point fills with two variables. Registry data conversion runs twice: on a value record's own
 * type and data, and on the first field as the type with the raw rest of the line as the data.
 */
#include "FuzzSupport.h"
#include "base/records/FileRecords.h"
#include "base/records/FolderCreation.h"
#include "base/records/IniRecord.h"
#include "base/records/RegistryRecords.h"
#include "base/records/RegistryValueData.h"
#include "base/records/ShortcutRecord.h"
#include "base/script/FontDescription.h"
#include "base/script/ProgramCommand.h"
#include "base/script/RecordFields.h"
#include "base/script/VariableStore.h"
#include "base/text/Numbers.h"
#include "base/text/QuotedCommandLine.h"
#include "base/text/Utf8.h"

#include <algorithm>

// One record line through every decoder: each field a decoder reports has to
// be the field of the line that its rule names.
namespace {

// Puts a comma between each pair of fields, so {"a","","b"} gives "a,,b" and a single empty field
// gives an empty line.
std::string joined(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i == 0 ? "" : ",") + fields[i];
    }
    return line;
}

// Past the last field this gives an empty string, so a rule may name fields that a short line
// lacks.
std::string field(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : "";
}

// "&comma;" read left to right, each one a comma.
std::string unescaped(const std::string& text) {
    // The scan jumps over each replaced escape, so matches never overlap: "&comma;comma;" gives
    // ",comma;", and text without a whole escape comes back unchanged.
    static const std::string escape = "&comma;";
    std::string out;
    for (std::string::size_type i = 0; i < text.size();) {
        if (text.compare(i, escape.size(), escape) == 0) {
            out += ',';
            i += escape.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool endsInFolderOf(const std::string& folder, const std::string& path) {
    // The folder is what stands before the path's last backslash.
    std::string::size_type cut = path.rfind('\\');
    // No backslash means the folder must be empty; "C:\a\b.txt" needs "C:\a".
    return cut == std::string::npos ? folder.empty() : folder == path.substr(0, cut);
}

void checkFields(const std::string& line, const std::vector<std::string>& fields) {
    require(joined(fields) == line, "the fields joined with commas give the line back");
    // The escape holds no comma, so every literal comma splits: an empty line is one empty field,
    // "," is two.
    require(fields.size() == static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1,
            "a line has one field more than commas");
    // The loop runs one past the last field, so fieldText is also checked to give an empty string
    // there.
    for (std::size_t i = 0; i <= fields.size(); ++i) {
        require(fieldText(fields, i) == unescaped(field(fields, i)), "a field's text has its escaped commas");
    }
}

void checkFolderAndFile(const std::string& line, const std::vector<std::string>& fields) {
    FolderRecord folder = decodeFolderLine(line);
    // Only one trailing backslash is removed: "C:\a\\" keeps "C:\a\".
    std::string expected = fieldText(fields, 0);
    if (!expected.empty() && expected.back() == '\\') {
        expected.pop_back();
    }
    require(folder.line == line && folder.folder == expected, "a folder is its first field less one backslash");
    // The length limit applies to the folder after that backslash is removed.
    require(folder.valid == (folder.folder.size() <= kMaxFolderPath), "a folder is refused only when too long");

    FileRecord file = decodeFileLine(line);
    require(file.line == line, "a file record keeps its line");
    // With fewer than three fields nothing is taken from the line, and the record is invalid
    // whatever its length.
    if (fields.size() < 3) {
        require(!file.valid && file.entry.empty() && file.target.empty(), "a file line needs three fields");
        return;
    }
    require(file.entry == fieldText(fields, 1) && file.target == fieldText(fields, 2), "entry and target fields");
    // Flags and mode are parsed from the raw fields, escapes left in place, and are 0 when the
    // line ends before them.
    require(file.flags == (fields.size() > 3 ? parseInt(fields[3]) : 0), "flags are the fourth field");
    require(file.mode == (fields.size() > 4 ? parseInt(fields[4]) : 0), "the mode is the fifth field");
    require(file.valid == (file.target.size() <= kMaxFolderPath), "a file is refused only when too long");
    require(endsInFolderOf(file.targetFolder(), file.target), "a target's folder is before its last backslash");
}

void checkRegistry(const std::string& line, const std::vector<std::string>& fields) {
    RegistryRecord record = decodeRegistryLine(line);
    require(record.line == line && record.kindText == fieldText(fields, 0) && record.rootText == fieldText(fields, 1) &&
                record.path == fieldText(fields, 2),
            "kind, root and path are the first three fields");
    const char* roots[] = {"HKCR", "HKCU", "HKLM", "HKU"};
    bool known = std::find(std::begin(roots), std::end(roots), record.rootText) != std::end(roots);
    // Matching is exact and case-sensitive, so "hklm" or "HKLM " leaves the root empty.
    require(record.root.has_value() == known, "only the four roots, written exactly, are known");
    require(record.logEntry() == record.rootText + "," + record.path, "a key is logged as root,path");

    RegistryRecord::Kind kind = record.kindText == "key"     ? RegistryRecord::Key
                                : record.kindText == "value" ? RegistryRecord::Value
                                                             : RegistryRecord::UnknownKind;
    require(record.kind == kind, "the kind is \"key\" or \"value\" exactly");
    // Name, type and data are read only for the kind "value"; a key or an unknown kind keeps them
    // empty even when the line has more fields.
    if (kind == RegistryRecord::Value) {
        require(record.name == fieldText(fields, 3) && record.valueType == fieldText(fields, 4) &&
                    record.data == fieldText(fields, 5),
                "a value's name, type and data are the next three fields");
    } else {
        require(record.name.empty() && record.valueType.empty() && record.data.empty(), "only values have data");
    }

    FileTypeRecord type = decodeFileTypeLine(line);
    require(type.extension == fieldText(fields, 0) && type.type == fieldText(fields, 1) &&
                type.description == fieldText(fields, 2) && type.command == fieldText(fields, 3) &&
                type.icon == fieldText(fields, 4) && type.iconIndex == fieldText(fields, 5),
            "a file type's six fields in order");
    std::vector<ClassesKey> keys = fileTypeKeys(type);
    // The icon key depends on the icon file alone; an icon index without a file adds nothing.
    require(keys.size() == (type.icon.empty() ? 3u : 4u), "an icon key only with an icon file");
    require(keys[0].path == type.extension && keys[0].value == type.type && keys[1].path == type.type &&
                keys[1].value == type.description && keys[2].path == type.type + "\\shell\\open\\command" &&
                keys[2].value == type.command,
            "extension, type and command keys");
    if (keys.size() == 4) {
        // The index follows a comma only when one is written: icon "app.exe" with index "1" gives
        // "app.exe,1", and with no index just "app.exe".
        std::string icon = type.iconIndex.empty() ? type.icon : type.icon + "," + type.iconIndex;
        require(keys[3].path == type.type + "\\DefaultIcon" && keys[3].value == icon, "the icon key");
    }
}

void checkShortcut(const std::string& line, const std::vector<std::string>& fields, VariableStore& variables) {
    ShortcutRecord record = decodeShortcutLine(line, variables);
    // The link path is taken raw, not through fieldText, and expanded with the same store the
    // decoder gets.
    std::string linkPath = field(fields, 1);
    variables.expandVariables(linkPath);
    require(record.line == line && record.kindText == field(fields, 0) && record.linkPath == linkPath,
            "kind and link path as written, the link path expanded");
    require(endsInFolderOf(record.folder, record.linkPath), "a shortcut's folder is before its last backslash");

    // Only the first character of the kind decides, and case counts: "s" or "shell" make a shell
    // link, "S" makes nothing.
    char letter = record.kindText.empty() ? '\0' : record.kindText[0];
    if (letter == 's') {
        std::string target = field(fields, 2);
        variables.expandVariables(target);
        require(record.kind == ShortcutRecord::ShellLink && record.file == linkPath + ".lnk" && record.target == target,
                "a shell link's file and expanded target");
        require(record.arguments == field(fields, 3) && record.iconFile == field(fields, 4) &&
                    record.iconIndex == parseInt(field(fields, 5)) && record.workingFolder == field(fields, 7),
                "a shell link's fields in order");
        // A show command exists only when field 6 has text; a written "0" still gives a value of 0
        // rather than none.
        require(record.showCommand.has_value() == !field(fields, 6).empty(), "a show command only when written");
        require(!record.showCommand || *record.showCommand == parseInt(field(fields, 6)), "the show command");
    } else if (letter == 'i' || letter == 'w') {
        // An Internet shortcut keeps its address as written, with no variables expanded.
        require(record.kind == ShortcutRecord::InternetShortcut && record.file == linkPath + ".url" &&
                    record.target == field(fields, 2),
                "an Internet shortcut's file and address");
    } else {
        require(record.kind == ShortcutRecord::UnknownKind && record.file.empty(), "other kinds make nothing");
    }
}

void checkIniAndProgram(const std::string& line, const std::vector<std::string>& fields) {
    IniRecord ini = decodeIniLine(line);
    require(ini.line == line && ini.file == field(fields, 0) && ini.section == field(fields, 1) &&
                ini.key == field(fields, 2) && ini.value == field(fields, 3),
            "file, section, key and value as written");
    // Only the file is required; an empty section, key or value still gives a valid record.
    require(ini.valid == !ini.file.empty(), "an INI line needs a file");

    // A command read back from a log holds a field's commas as "&comma;".
    ProgramCommand command(line);
    // fields[0] always exists because a line has one field more than commas; unlike the other
    // records, a command turns escapes in its program and arguments back into commas.
    require(command.program == unescaped(fields[0]) && command.arguments == unescaped(field(fields, 1)),
            "program and arguments");
    // The show state needs at least four fields and the no-wait switch six; each is parsed from
    // the raw field.
    require(command.showCommand == (fields.size() >= 4 ? parseInt(fields[3]) : 0), "the show state");
    require(command.noWait == (fields.size() >= 6 ? parseInt(fields[5]) : 0), "the no-wait switch");
    require(command.commandLine() == quotedCommandLine(command.program, command.arguments),
            "the program quoted, then the arguments");
    // The match is case-sensitive and anywhere in the program, so "run.exe.txt" counts and
    // "RUN.EXE" does not.
    bool process =
        command.program.find(".exe") != std::string::npos || command.program.find(".bat") != std::string::npos;
    require(command.startsAsProcess() == process, "a program with .exe or .bat starts as a process");
}

void checkFont(const std::string& line, const std::vector<std::string>& fields) {
    FontDescription font = parseFontDescription(line);
    FontDescription defaults;
    require(font.face.size() <= FontDescription::kMaxFaceName, "a face name has at most 31 characters");
    // splitFields gives at least one field, so this cannot wrap below zero.
    std::size_t commas = fields.size() - 1;
    // With no comma at all even the face keeps its default; otherwise the first field is cut to
    // kMaxFaceName characters.
    require(font.face == (commas == 0 ? defaults.face : fields[0].substr(0, FontDescription::kMaxFaceName)),
            "the face is the first field, cut to 31 characters");
    // A field counts only when a comma follows it; the strike-out flag is read
    // after the fifth comma.
    require(font.height == (commas >= 2 ? parseInt(fields[1]) : defaults.height), "the height");
    // "Arial,12," has two commas, so the height is 12 while the weight and the flags keep their
    // defaults.
    require(font.weight == (commas >= 3 ? parseInt(fields[2]) : defaults.weight), "the weight");
    // The flags keep only the low 8 bits of the parsed number, so 257 reads as 1.
    require(font.italic == (commas >= 4 ? static_cast<std::uint8_t>(parseInt(fields[3])) : defaults.italic),
            "the italic flag");
    require(font.underline == (commas >= 5 ? static_cast<std::uint8_t>(parseInt(fields[4])) : defaults.underline),
            "the underline flag");
    // Underline and strike-out both need five commas, and five commas mean six fields, so
    // fields[5] exists whenever it is read.
    require(font.strikeOut == (commas >= 5 ? static_cast<std::uint8_t>(parseInt(fields[5])) : defaults.strikeOut),
            "the strike-out flag");
}

std::vector<std::string> blankSeparatedTokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::string token;
    // The appended blank flushes the last token, and runs of blanks give no empty tokens: "0a
    // ff\n" gives "0a" and "ff".
    for (char c : text + ' ') {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!token.empty()) {
                tokens.push_back(token);
            }
            token.clear();
        } else {
            token += c;
        }
    }
    return tokens;
}

void checkRegistryData(const std::string& type, const std::string& text) {
    RegistryData data;
    // The bytes start non-empty, so a conversion that appends instead of replacing fails the
    // checks.
    data.bytes = {0xAA, 0xBB};
    bool converted = convertRegistryData(type, text, data);
    // Only the first letter of the type decides, in either case: "string" and "S" are both
    // strings.
    char letter = type.empty() ? '\0' : type[0];
    switch (letter) {
    case 's':
    case 'S': {
        require(converted && data.type == RegistryData::String, "\"s\" is a string");
        // The expected text is the repaired one, so malformed input is compared with what it
        // becomes; value_or covers a conversion that still fails.
        const std::u16string wide = utf8::toUtf16(utf8::replaceInvalid(text)).value_or(u"?");
        std::u16string stored;
        // Byte pairs are read low byte first: "A" must be stored as 41 00 00 00, the character
        // followed by a NUL terminator.
        for (std::size_t i = 0; i + 1 < data.bytes.size(); i += 2) {
            stored += static_cast<char16_t>(data.bytes[i] | (data.bytes[i + 1] << 8));
        }
        require(data.bytes.size() % 2 == 0 && stored == wide + u'\0',
                "a string holds the text as UTF-16LE and ends with one NUL");
        break;
    }
    case 'd':
    case 'D': {
        require(converted && data.type == RegistryData::Dword && data.bytes.size() == 4, "a DWORD is 4 bytes");
        // The text is always read as hexadecimal and stored low byte first: "1234" gives 34 12 00
        // 00.
        std::uint32_t number = parseNumber(text, 16);
        for (int i = 0; i < 4; ++i) {
            require(data.bytes[i] == static_cast<std::uint8_t>(number >> (8 * i)), "a DWORD is the hex number");
        }
        break;
    }
    case 'b':
    case 'B': {
        require(converted && data.type == RegistryData::Binary, "\"b\" is binary");
        // Tokens are split at spaces, tabs, CR and LF, and each gives one byte: "1ff 2" gives FF
        // 02.
        std::vector<std::string> tokens = blankSeparatedTokens(text);
        require(data.bytes.size() == tokens.size(), "binary data has one byte per token");
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            // A token holding a NUL is exempt from the value check; only the count applies to it.
            if (tokens[i].find('\0') == std::string::npos) {
                require(data.bytes[i] == static_cast<std::uint8_t>(parseNumber(tokens[i], 16)),
                        "each byte is the low 8 bits of its hex token");
            }
        }
        break;
    }
    default:
        // This covers an empty type and any first letter other than s, d or b.
        require(!converted, "other types are refused");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line = inputText(data, size);
    std::vector<std::string> fields = splitFields(line);
    checkFields(line, fields);
    checkFolderAndFile(line, fields);
    checkRegistry(line, fields);
    checkIniAndProgram(line, fields);
    checkFont(line, fields);

    VariableStore variables;
    // Two variables are set so that link paths and targets naming them have something to expand
    // to.
    variables.setVariable("AppDir", "C:\\Program Files\\Tool");
    variables.setVariable("AppSCFolder", "C:\\Start Menu\\Programs\\Tool");
    checkShortcut(line, fields, variables);

    RegistryRecord record = decodeRegistryLine(line);
    // A line that decodes as a value record also has its own type and data checked.
    if (record.kind == RegistryRecord::Value) {
        checkRegistryData(record.valueType, record.data);
    }
    // The type as the first field and everything after it as the data reach
    // the conversion with commas and escapes of any kind.
    std::string::size_type comma = line.find(',');
    // fields[0] always exists; without a comma the data is empty, so a line "d" checks a DWORD
    // read from empty text.
    checkRegistryData(fields[0], comma == std::string::npos ? "" : line.substr(comma + 1));
    return 0;
}
