#pragma once
// The terminal front end: a thin layer over the engine that shows the screen as
// text and turns typed commands (Commands.h) into pointer input and typing.
//   --script FILE   run the commands of FILE ("-": standard input) on the
//                   instant driver, printing the screen after each, then exit
//   --demo          add the demo screen to the game scene
// Without --script the screen is printed at start and whenever it changes,
// while the real-time driver runs and the terminal's lines come in.
#include <string>

namespace frontend {

struct Options {
    bool script = false;
    std::string scriptFile;
    bool demo = false;
};

// Takes the front end's flags out of argv. False, with the reason, for a bad one.
bool TakeArgs(int& argc, char** argv, Options& options, std::string& error);
// The game scene, and the demo screen when asked for or when the game scene
// shows nothing at all.
void LoadScene(const Options& options);
// Runs the script; the exit status (1 when a command was refused or the file
// cannot be read).
int RunScript(const Options& options);

void StartInteractive();
// A line from the terminal (other than quit).
void OnLine(const std::string& line);

}  // namespace frontend
