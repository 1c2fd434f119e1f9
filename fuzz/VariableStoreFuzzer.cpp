#include "FuzzSupport.h"
#include "base/script/VariableStore.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace {

// The bounds keep one expansion far below this even with the sanitizers; the
// margin is for a busy machine.
constexpr double kMaxSecondsPerExpansion = 2.0;
// Values with references read per input: each read costs two expansions that
// may each do all the work the bounds allow, and an input has to stay well
// inside the fuzzer's time limit. The text expands any of them as well.
constexpr std::size_t kReferringReads = 1;

template <typename Read> auto timed(Read read) {
    auto start = std::chrono::steady_clock::now();
    auto result = read();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    require(seconds < kMaxSecondsPerExpansion, "one expansion does bounded work");
    return result;
}

bool startsTrue(const std::string& value) {
    return !value.empty() && (value[0] == 'Y' || value[0] == 'y' || value[0] == '1');
}

bool fitsTheBound(const std::string& expanded, const std::string& raw) {
    return expanded.size() <= std::max(VariableStore::kMaxExpandedLength, raw.size());
}

std::string withoutPercent(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '%'), text.end());
    return text;
}

struct Input {
    std::vector<std::pair<std::string, std::string>> definitions; // "Name=Value" lines, in order
    std::vector<std::string> reads;                               // lines without "="
    std::string text;                                             // what follows the first empty line
};

// Lines end at LF, with a CR before it dropped, so that script files serve as
// inputs too.
Input readInput(const std::string& input) {
    Input parsed;
    std::string::size_type begin = 0;
    while (begin < input.size()) {
        std::string::size_type end = input.find('\n', begin);
        std::string line = input.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        begin = end == std::string::npos ? input.size() : end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            parsed.text = input.substr(begin);
            break;
        }
        std::string::size_type equals = line.find('=');
        if (equals == std::string::npos) {
            parsed.reads.push_back(line);
        } else {
            parsed.definitions.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return parsed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input = readInput(inputText(data, size));

    VariableStore store;
    std::map<std::string, std::string> raw; // the last value set for each name
    for (const auto& [name, value] : input.definitions) {
        store.setVariable(name, value);
        raw[name] = value;
    }

    std::size_t referringReads = 0;
    for (const auto& entry : raw) {
        const std::string& name = entry.first;
        const std::string& value = entry.second;
        bool refers = value.find('%') != std::string::npos;
        if (refers && referringReads == kReferringReads) {
            continue;
        }
        std::string expanded = timed([&] { return store.getVariable(name); });
        require(fitsTheBound(expanded, value), "an expanded value stays within the length bound");
        if (!refers) {
            require(expanded == value, "a value without '%' reads back as it was set");
        }
        bool isTrue = timed([&] { return store.isVariableTrue(name); });
        require(isTrue == startsTrue(expanded), "a switch is on when its value starts with Y, y or 1");
        referringReads += refers ? 1 : 0;
    }

    for (const std::string& name : input.reads) {
        if (store.exists(name)) {
            continue;
        }
        require(store.getVariable(name).empty(), "a missing name reads as the empty text");
        require(store.exists(name), "reading a missing name creates it");
        if (name.find('%') == std::string::npos) {
            std::string reference = "<%" + name + "%>";
            store.expandVariables(reference);
            require(reference == "<>", "a name created by reading expands to nothing");
        }
    }

    std::string expanded = input.text;
    timed([&] {
        store.expandVariables(expanded);
        return 0;
    });
    require(fitsTheBound(expanded, input.text), "an expanded text stays within the length bound");
    if (input.text.find('%') == std::string::npos) {
        require(expanded == input.text, "a text without '%' expands to itself");
    }

    std::string plain = withoutPercent(input.text);
    std::string plainExpanded = plain;
    store.expandVariables(plainExpanded);
    require(plainExpanded == plain, "a text without '%' expands to itself");

    VariableStore empty;
    std::string unknown = input.text;
    timed([&] {
        empty.expandVariables(unknown);
        return 0;
    });
    require(unknown == input.text, "references to unknown names are left as written");
    return 0;
}
