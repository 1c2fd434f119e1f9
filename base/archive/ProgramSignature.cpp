#include "base/archive/PortableExecutable.h"

#include <algorithm>
#include <stdexcept>

std::string unsignedProgram(const std::string& program) {
    std::optional<ProgramLayout> layout = readProgramLayout(StringBytes(program));
    if (!layout) {
        throw std::invalid_argument("no Windows program");
    }
    if (!layout->isSigned()) {
        return program;
    }
    if (layout->certificateOffset < layout->imageEnd ||
        layout->certificateOffset + layout->certificateSize != program.size()) {
        throw std::invalid_argument("a signature that is not at the end of the program");
    }
    // Signing pads the program to eight bytes before the table; the padding
    // is zeros and goes with the signature.
    std::uint64_t end = layout->certificateOffset;
    while (end > layout->imageEnd && layout->certificateOffset - end < 7 && program[end - 1] == '\0') {
        --end;
    }
    std::string bare = program.substr(0, end);
    std::fill_n(bare.begin() + static_cast<std::ptrdiff_t>(layout->securityEntryOffset), 8, '\0');
    return bare;
}
