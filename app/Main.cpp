// kestrelmoor: starts the engine with the game scene and runs frames until quit.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/engine/Paths.h"

int main(int argc, char** argv) {
    engine::Paths::ParseArgs(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: kestrelmoor [--data-dir DIR] [--assets-dir DIR] [--frames N]\n");
            return 0;
        }
    }
    return 0;
}
