#pragma once
// What the soak checks between sessions: the log's errors and the alerts of a
// world, the saves read back as a start reads them, and the memory figures.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace soak {

// Collects the errors of the log and every alert of the world it listens in;
// listen again after every world reset (a reset drops the listeners).
class Problems {
public:
    void Listen();
    // Errors not on the short list of expected ones, and alerts, since the last Take.
    std::vector<std::string> Take();

private:
    std::vector<std::string> _found;
};

// Reads the data folder's stored documents in a fresh world: the settings file
// parses, each document parses and writes back to the same text, and LocalData
// loads them with nothing kept aside, mended or logged. Empty when all is well,
// else what failed.
std::vector<std::string> CheckSavesReadBack(const std::string& dataDir, const std::string& assetsDir);

struct Figures {
    size_t objects = 0, timers = 0, tweens = 0, routines = 0;
    size_t heap = 0;  // bytes in use by the allocator
};
// Live engine objects and timers, tweens and routines now.
Figures Live();
// The heap in use now (the sanitizer's allocator under the sanitizers).
size_t HeapInUse();

}  // namespace soak
