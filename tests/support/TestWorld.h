#pragma once
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace testsupport {

// Resets every registered global and points the data folder at a new temp dir.
void FreshWorld();
void DropWorld();
std::string DataDir();
// The repository root (for fixtures under tests/).
std::string SourceDir();
std::string BuildDir();

// Runs n frames of the simulated clock, dt seconds each.
void Frames(int n, float dt = 0.1f);

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> infos, errors;
    bool Has(const std::string& text) const;
    bool HasError(const std::string& text) const;

private:
    engine::HandlerId _id;
};

}  // namespace testsupport
