// The floor of a silent installation: nothing but the pause the installer
// makes after every counted line, as many times as the first argument says.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 401;
    for (long i = 0; i < count; ++i) {
        Sleep(50);
    }
    return 0;
}
