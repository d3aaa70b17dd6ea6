#pragma once
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace testsupport {

// Runs the program's tests, each in a fresh world; startUp (when given) is what
// the program registers at start-up, run again after every world reset.
int RunTests(int argc, char** argv, void (*startUp)());
void SetStartUp(void (*startUp)());

// Resets every registered global, runs the start-up registrations and points
// the data folder at a new temp dir.
void FreshWorld();
void DropWorld();
// What a program restart does to the world: every global reset and the
// start-up registrations run again; the data folder stays.
void RestartWorld();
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
