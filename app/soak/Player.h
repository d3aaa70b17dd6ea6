#pragma once
// The random player: each step looks at the screen as the front end lists it
// and, by one seeded stream, taps, holds or drags a numbered element (typing a
// few digits into a field), waits, or moves the wall clock forward (now and
// then past the weekly reset). It knows no screen: it plays whatever is listed.
#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "app/frontend/Commands.h"
#include "app/soak/Session.h"
#include "platform/engine/Random.h"

namespace soak {

// The soak's one random stream; every draw is a statement of its own.
class Dice {
public:
    explicit Dice(uint32_t seed) : _gen(seed, 0x6b6d736f616bULL) {}
    // Uniform in [0, n).
    int Below(int n);
    int32_t Seed();

private:
    engine::Pcg32 _gen;
};

struct Tally {
    long steps = 0, taps = 0, holds = 0, drags = 0, waits = 0, clockMoves = 0, rollOvers = 0;
};

class Player {
public:
    Player(Dice& dice, WallClock& clock, Tally& tally) : _dice(dice), _clock(clock), _tally(tally) {}
    // One step. False when the step could not be played (the front end refused
    // the command it was given), with why.
    bool Step(std::string& why);
    // The last steps, oldest first ("step 12 on main: tap 3 (Confirm)").
    const std::deque<std::string>& Trail() const { return _trail; }
    // Every screen's heading seen so far.
    const std::set<std::string>& Screens() const { return _screens; }
    // Each step's line on standard output as it is played.
    void Trace(bool on) { _trace = on; }
    void NewSession(int session) {
        _session = session;
        _step = 0;
        _trail.clear();
    }

private:
    void Note(const std::string& line);
    Dice& _dice;
    WallClock& _clock;
    Tally& _tally;
    frontend::Commands _commands;
    std::deque<std::string> _trail;
    std::set<std::string> _screens;
    bool _trace = false;
    int _session = 0, _step = 0;
};

}  // namespace soak
