#pragma once
// Plays a battle as a person at the terminal would: it reads the front end's
// screen listing and acts only through the front end's commands (tap, hold),
// stepping the instant driver, until the battle says "gameover" (or "end",
// the quit of a challenge that can be resumed).
//
//   autoplay::AutoPlayer player;           // items first, then the first live monster
//   autoplay::Outcome o = player.Play();   // o.over, o.result, o.frames
//
// With a Style it also escapes, holds cards (their info panels), taps buff
// icons and skill buttons, opens the equipment panel and quits, each by its
// chance per decision, from a stream of its own (the game's stays untouched).
// Whatever it opens it closes again (Close, Continue, Cancel).
#include <cstdint>
#include <random>
#include <string>

#include "app/frontend/Commands.h"
#include "platform/engine/Event.h"

class BattleDebug;

namespace autoplay {

// The game as the program starts it, on the data folder dir: the world reset,
// the content's classes, the scene and its first frame. With debugBattle, that
// text is the folder's battle_debug.json first (so the scene places the entry).
void StartGame(const std::string& dir, const std::string& debugBattle = "");
// The developer's battle entry the scene placed, or null.
BattleDebug* DebugEntry();
// This thread's processor time in seconds (what a loaded machine does not inflate).
double CpuSeconds();

struct Style {
    bool useItems = true;       // live item cards before monsters
    float escapeChance = 0;     // tap the escape button
    float holdChance = 0;       // hold a card for its info panel, or tap a buff icon
    float skillChance = 0;      // tap a skill button
    float equipsChance = 0;     // open the equipment panel
    float quitChance = 0;       // tap Quit and confirm it
    int quitAfterActions = -1;  // and surely once this many commands were given
    uint32_t seed = 1;
};

struct Outcome {
    bool over = false;     // "gameover" was raised
    bool quit = false;     // "end": a challenge left by its quit
    int result = -1;       // the gameover's result (BattleResult), -1 without one
    int frames = 0;        // frames stepped
    int actions = 0;       // commands given
    std::string stuck;     // without an end: why, and the screen
};

class AutoPlayer {
public:
    explicit AutoPlayer(Style style = {});
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Plays the battle on screen to its end, frames of dt seconds; gives up
    // after maxFrames.
    Outcome Play(float dt = 1.0f / 60, int maxFrames = 60 * 60 * 20);
    // Taps the result panel's Continue (after "gameover"); false without one.
    bool Continue(float dt = 1.0f / 60);
    // Runs a front-end command line now; false when the front end refuses it.
    bool Command(const std::string& line, float dt = 1.0f / 60);
    std::string Screen();
    // Processor seconds spent looking at the screen (the listing), outside the frames.
    double LookSeconds() const { return _lookSeconds; }

private:
    enum class Act { None, Acted };
    Act Decide(float dt);
    bool Chance(float p);
    int Pick(int n);

    Style _style;
    std::mt19937 _rng;
    frontend::Commands _commands;
    engine::HandlerId _listener = 0;
    bool _over = false, _quit = false;
    int _result = -1;
    int _actions = 0;
    double _lookSeconds = 0;
    bool _quitAsked = false;
    // Slots whose tap changed nothing since the board last changed.
    unsigned _refused = 0;
};

}  // namespace autoplay
