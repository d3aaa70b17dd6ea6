#pragma once
// The game as the program runs it on the test's data folder, driven by the
// front end's commands as its script driver does (taps reach the scene through
// input, raycasts and all), on a fixed wall clock. Destroying it does what the
// program does at its exit: every object's disable and destroy steps (saves).
#include <cstdint>
#include <string>
#include <vector>

#include "app/frontend/Commands.h"

namespace terminaltest {

class GameAtTerminal {
public:
    explicit GameAtTerminal(int64_t unixNow);
    ~GameAtTerminal();
    GameAtTerminal(const GameAtTerminal&) = delete;
    GameAtTerminal& operator=(const GameAtTerminal&) = delete;

    // Runs one command line; the screen listed after it. A refused command
    // fails the test.
    std::string Do(const std::string& line);
    std::string Screen();
    // Taps what the screen lists reading `label` exactly, else the first
    // numbered element holding it; the screen after. Fails the test (and
    // returns "") when nothing reads so.
    std::string TapWhat(const std::string& label);
    // The label of the first listed element starting with `prefix`, or "".
    std::string Line(const std::string& prefix);
    // The labels of the numbered elements starting with `prefix`, in listing order.
    std::vector<std::string> Tappable(const std::string& prefix);
    // Whether an object at this path is active in the scene.
    static bool Shown(const std::string& path);

private:
    frontend::Commands _commands;
};

}  // namespace terminaltest
