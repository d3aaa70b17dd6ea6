#pragma once
// The front end's commands, shared by the terminal and script files:
//   tap T                 press and release at T
//   hold T SECONDS        press, keep it down, release
//   drag T DX DY [DX DY ...] [SECONDS]  press at T, move by (DX, DY) pixels (y up)
//                         and on by each further pair, release
//   pinch T DISTANCE [SECONDS]  two fingers at T move apart (negative: together)
//   type [N] TEXT         type into the focused field (tapping field N first)
//   backspace [COUNT]     erase from the focused field
//   wait SECONDS | frames N   let the game run
//   debug-battle          start the battle of battle_debug.json (BattleDebug)
//   screen [-v] | help | quit
// T is a number from the last screen listing, an object path
// ("Canvas/menu/btn_start"), or a screen point "X,Y" in pixels.
#include <functional>
#include <string>
#include <vector>

#include "app/frontend/ScreenView.h"

namespace frontend {

struct Step {
    double at;  // seconds after the command began
    std::function<void()> run;
};

struct Plan {
    std::vector<Step> steps;
    bool quit = false;
    std::string error;  // the command was refused
    std::string text;   // printed before the screen (help)
    bool verbose = false;  // screen -v
};

// Runs the plan's steps on the instant driver, frames of dt seconds, each step
// in the input phase of the frame when it is due (until the game quits).
void RunSteps(const Plan& plan, float dt);

class Commands {
public:
    // The listing that numbers refer to: the one last shown.
    ScreenView& View() { return _view; }
    Plan Parse(const std::string& line);
    // Messages of steps that ran (a typed text with no field to take it).
    std::vector<std::string> TakeMessages();
    static const char* Help();

private:
    ScreenView _view;
    std::vector<std::string> _messages;
};

}  // namespace frontend
