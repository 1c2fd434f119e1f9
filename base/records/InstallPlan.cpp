/*
 * Turns the script's sections into an InstallPlan. Each section line is split into fields, the
 * fields are expanded against the variable store, and the section's decoder makes a record of
 * them. Steps run in the plan's order: the progress range, the uninstall log start, the three file
 * groups, tools and replacement settings, the four other sections, then the Add/Remove Programs
 * entries, the application data and the closing command. Everything is read from the SetupContext
 * at call time.
 */
#include "base/records/InstallPlan.h"

#include "base/records/AddRemovePrograms.h"

#include "base/script/RecordFields.h"
#include "base/script/SetupContext.h"
#include "base/text/CommaEscapes.h"
#include "base/text/Path.h"

// planInstallation reads these names again as literals; the progress range counts these ten, so
// both must name the same sections.
const RecordSection kRecordSections[10] = {
    {"APPLICATION_FOLDERS", RecordKind::Folder}, {"SHARED_FOLDERS", RecordKind::Folder},
    {"SYSTEM_FOLDERS", RecordKind::Folder},      {"APPLICATION_FILES", RecordKind::File},
    {"SHARED_FILES", RecordKind::File},          {"SYSTEM_FILES", RecordKind::File},
    {"REGISTRY_ENTRIES", RecordKind::Registry},  {"FILE_TYPES", RecordKind::FileType},
    {"SHORTCUTS", RecordKind::Shortcut},         {"INI_FILES", RecordKind::IniEntry},
};

namespace {

// Each line is split into its fields before they are expanded, one by one.
template <class Record, class Decode>
SectionPlan<Record> planSection(SetupContext& context, const char* name, Decode decode) {
    SectionPlan<Record> section;
    section.name = name;
    int count = context.sectionLineCount(name);
    section.records.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        std::string line;
        context.sectionLine(name, index, line);
        // Records keep the order of the section's lines, so records[i] comes from line i.
        section.records.push_back(decode(expandFields(line, context.variableStore())));
    }
    return section;
}

FileGroupPlan planFileGroup(SetupContext& context, FileCategory category, const char* folders, const char* files) {
    FileGroupPlan group;
    group.category = category;
    group.folders = planSection<FolderRecord>(context, folders, decodeFolderFields);
    group.files = planSection<FileRecord>(context, files, decodeFileFields);
    return group;
}

UninstallLogStart planUninstallLog(SetupContext& context, bool imitation) {
    UninstallLogStart start;
    start.applicationFolder = context.appDir();
    // An imitation run still gathers every log line; only the disabled flag differs.
    start.disabled = imitation;
    start.commonLines.push_back("Application_Name=" + context.productName());
    // The uninstaller's dialog texts are copied unexpanded; missing lines
    // stay empty, so that [COMMON] always has fourteen lines.
    for (int index = 0; index < kUninstallDialogLines; ++index) {
        std::string line;
        context.languageReader().sectionLine("UNINSTALL_DIALOG", index, line);
        start.commonLines.push_back(line);
    }
    if (const std::optional<std::string>& command = context.commandBeforeUninstall()) {
        // Split before it is expanded, as every command is: a comma in a
        // folder must not start another program. A comma a field holds is
        // kept escaped in the log.
        std::vector<std::string> fields = expandFields(*command, context.variableStore());
        for (std::string& field : fields) {
            escapeCommas(field);
        }
        start.beforeUninstall = joinFields(fields);
    }
    return start;
}

} // namespace

InstallPlan planInstallation(SetupContext& context) {
    InstallPlan plan;
    // Read first because the uninstall log start takes it.
    plan.imitation = context.isVariableTrue("Imitation");
    for (const RecordSection& section : kRecordSections) {
        // Every line adds one step whether or not it later decodes as valid; for example, 4 folder
        // lines and 10 file lines give 14.
        plan.progressRange += context.sectionLineCount(section.name);
    }
    plan.applicationFolder = context.appDir();
    plan.uninstallLog = planUninstallLog(context, plan.imitation);

    plan.fileGroups = {
        planFileGroup(context, FileCategory::Application, "APPLICATION_FOLDERS", "APPLICATION_FILES"),
        planFileGroup(context, FileCategory::Shared, "SHARED_FOLDERS", "SHARED_FILES"),
        planFileGroup(context, FileCategory::System, "SYSTEM_FOLDERS", "SYSTEM_FILES"),
    };
    const SystemFacts& facts = context.systemFacts();
    // Both paths are kept, the copy beside the setup program first and the system folder's second.
    plan.registrationTools = {facts.moduleFolder + "\\Regsvr32.exe", facts.folders.system + "\\regsvr32.exe"};
    plan.replacement = replacementSettingsFor(facts);
    plan.windowsFolder = facts.folders.windows;

    plan.registryEntries = planSection<RegistryRecord>(context, "REGISTRY_ENTRIES", decodeRegistryFields);
    plan.fileTypes = planSection<FileTypeRecord>(context, "FILE_TYPES", decodeFileTypeFields);
    plan.shortcuts =
        planSection<ShortcutRecord>(context, "SHORTCUTS", [&context](const std::vector<std::string>& fields) {
            return decodeShortcutFields(fields, context.variableStore());
        });
    plan.iniFiles = planSection<IniRecord>(context, "INI_FILES", decodeIniFields);

    if (context.isVariableTrue("EnableUninstaller")) {
        // Each fixed line is expanded and decoded like a REGISTRY_ENTRIES line. The code then
        // takes front().path as the entry's key and back().data as the uninstall command, so the
        // list must be non-empty, its first line naming the key and its last a value whose data is
        // the command.
        for (const char* addRemoveLine : kAddRemoveProgramsLines) {
            plan.addRemovePrograms.push_back(
                decodeRegistryFields(expandFields(addRemoveLine, context.variableStore())));
        }
        AddRemoveProgramsDetails details;
        details.version = context.productVersion();
        details.publisher = context.companyName();
        details.installLocation = context.appDir();
        details.uninstallCommand = plan.addRemovePrograms.back().data;
        details.icon = context.getVariable("AddRemoveProgramsIcon");
        // Without an icon of the author's choice, the uninstaller's.
        if (details.icon.empty()) {
            details.icon = joinPath(context.appDir(), "uninstall.exe");
        }
        std::vector<RegistryRecord> more = addRemoveProgramsDetails(plan.addRemovePrograms.front().path, details);
        // The detail records go after the fixed lines, so the lines that create the key come
        // before the values written into it.
        plan.addRemovePrograms.insert(plan.addRemovePrograms.end(), more.begin(), more.end());
    }
    // Built whether or not the uninstaller is enabled; the setup program's module folder is
    // recorded as the install source.
    plan.applicationData =
        applicationData(context.companyName(), context.productName(), context.productVersion(), context.appDir(),
                        context.getVariable("OutputProgramGroup"), facts.moduleFolder);

    if (const std::optional<std::string>& command = context.commandAfterInstall()) {
        // The command is split and expanded like any section line, then its program is replaced by
        // the path openedPath gives for it.
        plan.commandAfterInstall.emplace(expandFields(*command, context.variableStore()));
        plan.commandAfterInstall->program = context.openedPath(plan.commandAfterInstall->program);
    }
    return plan;
}
