#include "setupkit/packing/CodeSigning.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kTool = "osslsigncode";

// A folder only this user can read: the program is written there in the
// clear, and the tool's words may name the key's files.
class PrivateFolder {
public:
    PrivateFolder() {
        std::string pattern = (fs::temp_directory_path() / "setupkit-sign-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path = pattern;
        }
    }
    ~PrivateFolder() {
        if (!path.empty()) {
            std::error_code ignored; // a temporary folder left behind harms nobody
            fs::remove_all(path, ignored);
        }
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    fs::path path;
};

bool writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

std::optional<std::string> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs the tool with its output going to a file; its exit status, or -1 with
// errno when it could not be started.
int runTool(const std::vector<std::string>& arguments, const fs::path& output) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Nothing to answer: a tool that asks for a password reads the end at once.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    int started = posix_spawnp(&child, kTool, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        errno = started;
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

std::optional<std::string> signingUnavailable() {
    return std::nullopt;
}

Signing signProgram(const std::string& program, const SigningKey& key) {
    PrivateFolder folder;
    if (folder.path.empty()) {
        return {std::nullopt, std::string("no temporary folder to sign in: ") + std::strerror(errno)};
    }
    const fs::path in = folder.path / "unsigned.exe";
    const fs::path out = folder.path / "signed.exe";
    const fs::path said = folder.path / "tool.txt";
    if (!writeAll(in, program)) {
        return {std::nullopt, "the program cannot be written to " + in.string()};
    }
    std::vector<std::string> arguments = {kTool, "sign", "-pkcs12", key.certificate, "-h", "sha256"};
    if (!key.passwordFile.empty()) {
        // Read by the tool from the file: a password on a command line is
        // seen by every user of the machine.
        arguments.insert(arguments.end(), {"-readpass", key.passwordFile});
    }
    if (!key.timestampUrl.empty()) {
        arguments.insert(arguments.end(), {"-ts", key.timestampUrl});
    }
    arguments.insert(arguments.end(), {"-in", in.string(), "-out", out.string()});

    int status = runTool(arguments, said);
    if (status == -1) {
        return {std::nullopt, errno == ENOENT ? std::string(kTool) + " is not installed (Debian package osslsigncode)"
                                              : std::string(kTool) + " cannot be started: " + std::strerror(errno)};
    }
    std::optional<std::string> signedBytes = status == 0 ? readAll(out) : std::nullopt;
    if (!signedBytes || signedBytes->empty()) {
        std::string words = readAll(said).value_or("");
        while (!words.empty() && (words.back() == '\n' || words.back() == '\r')) {
            words.pop_back();
        }
        return {std::nullopt, std::string(kTool) + " failed (exit code " + std::to_string(status) + "): " + words};
    }
    return {signedBytes, ""};
}
