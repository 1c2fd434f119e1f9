/*
 * Reads a fixture whole and in binary, so line ends stay as stored, from the folder that
 * SETUP_TEST_DATA gives. A file that cannot be opened throws, naming its path.
 */
#include "helpers/MemoryContext.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string readFixture(const std::string& suite, const std::string& name) {
    std::string path = std::string(SETUP_TEST_DATA) + "/" + suite + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
