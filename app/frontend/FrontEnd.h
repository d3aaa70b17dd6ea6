#pragma once
// The terminal front end: a thin layer over the engine that shows the screen as
// text and turns typed commands (Commands.h) into pointer input and typing.
//   --script FILE   run the commands of FILE ("-": standard input) on the
//                   instant driver, printing the screen after each, then exit
//   --verbose       every screen in the verbose view (as `screen -v`)
//   --demo          add the demo screen to the game scene
// Without --script the screen is printed at start and whenever it changes,
// each time followed by a prompt, while the real-time driver runs and the
// terminal's lines come in.
//
// Below the screen, a status line tells the player of problems (engine
// alerts): each alert on the first screen after it is raised; progress that
// cannot be saved on every screen from then on.
#include <string>

namespace frontend {

struct Options {
    bool script = false;
    std::string scriptFile;
    bool demo = false;
    bool verbose = false;
};

// Takes the front end's flags out of argv. False, with the reason, for a bad one.
bool TakeArgs(int& argc, char** argv, Options& options, std::string& error);
// The game scene, and the demo screen when asked for or when the game scene
// shows nothing at all.
void LoadScene(const Options& options);
// Runs the script; the exit status (1 when a command was refused or the file
// cannot be read).
int RunScript(const Options& options);

void StartInteractive(const Options& options);
// A line from the terminal.
void OnLine(const std::string& line);

// After the game has shut down: the problems not shown yet, and goodbye.
void Farewell();

}  // namespace frontend
