/*
 * Plays one random soak step per call of Step. A step captures the view, rolls a weighted choice
 * and then either builds a text command, which the front end parses and runs in 1/60 s frames, or
 * moves the wall clock and returns without running frames. The draws share one stream, so adding,
 * dropping or reordering a draw changes what a seed plays from there on. A step is noted before
 * its command is parsed, so the trail also holds a refused command.
 */
#include "app/soak/Player.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include <fmt/format.h>

namespace soak {
namespace {
constexpr size_t kTrail = 40;

// The top-level headings of a listing, in listing order (what lies on top last).
std::vector<std::string> Headings(const std::string& listing) {
    std::vector<std::string> out;
    std::istringstream in(listing);
    // A title needs at least one character: "== Main ==" has 10 characters and yields the 4 from
    // index 3.
    for (std::string line; std::getline(in, line);)
        if (line.size() > 6 && line.rfind("== ", 0) == 0 && line.ends_with(" =="))
            out.push_back(line.substr(3, line.size() - 6));
    return out;
}
}  // namespace

// Values at or above the largest multiple of n that fits are drawn again: for n = 100 the limit is
// 4294967200, so each remainder is equally likely. With n of 1 or less the result is 0 and the
// stream does not advance.
int Dice::Below(int n) {
    if (n <= 1) return 0;
    const uint32_t span = static_cast<uint32_t>(n);
    const uint32_t limit = UINT32_MAX - UINT32_MAX % span;  // no bias towards low values
    uint32_t x = _gen.Next();
    while (x >= limit) x = _gen.Next();
    return static_cast<int>(x % span);
}

int32_t Dice::Seed() { return static_cast<int32_t>(_gen.Next() & 0x7fffffff); }

void Player::Note(const std::string& line) {
    if (_trace) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    _trail.push_back(line);
    if (_trail.size() > kTrail) _trail.pop_front();
}

bool Player::Step(std::string& why) {
    ++_step;
    ++_tally.steps;
    frontend::ScreenView& view = _commands.View();
    view.Capture();
    std::vector<std::string> headings = Headings(view.Render());
    _screens.insert(headings.begin(), headings.end());
    std::vector<const frontend::Element*> numbered;
    for (const auto& e : view.Elements())
        if (e.number > 0) numbered.push_back(&e);

    std::string line;
    std::string what;
    // Of 100 rolls, 65 tap or type, 15 hold, 10 drag, 5 wait and 5 move the clock. When the view
    // is blocked or lists nothing numbered, the first 90 become waits too.
    const int roll = _dice.Below(100);
    if (roll < 90 && !numbered.empty() && !view.Blocked()) {
        const int pick = _dice.Below(static_cast<int>(numbered.size()));
        const frontend::Element& e = *numbered[static_cast<size_t>(pick)];
        what = " (" + (e.kind == frontend::Element::Kind::Field ? "field " + e.purpose : e.label) + ")";
        if (roll < 65 && e.kind == frontend::Element::Kind::Field) {
            // A field takes what is typed into it: a few digits.
            const int digits = _dice.Below(100000);
            line = fmt::format("type {} {}", e.number, digits);
            ++_tally.taps;
        } else if (roll < 65) {
            line = fmt::format("tap {}", e.number);
            ++_tally.taps;
        } else if (roll < 80) {
            const int tenths = _dice.Below(23);
            line = fmt::format("hold {} {:.1f}", e.number, 0.3 + tenths / 10.0);
            ++_tally.holds;
        } else {
            // Drawn in separate statements because C++ leaves the evaluation order of arguments
            // open. Each offset runs from -400 to 400.
            const int dx = _dice.Below(801);
            const int dy = _dice.Below(801);
            line = fmt::format("drag {} {} {}", e.number, dx - 400, dy - 400);
            ++_tally.drags;
        }
    } else if (roll < 95) {
        const int tenths = _dice.Below(60);
        line = fmt::format("wait {:.1f}", 0.2 + tenths / 10.0);
        ++_tally.waits;
    } else {
        // Minutes, hours, days, or just past the weekly reset.
        const int kind = _dice.Below(4);
        // Gives 1 to 90 minutes, 1 to 30 hours or 1 to 3 days; the last kind lands 1 to 3600
        // seconds after the reset.
        const int amount = _dice.Below(kind == 0 ? 90 : kind == 1 ? 30 : kind == 2 ? 3 : 3600);
        const int64_t seconds = kind == 0   ? 60 * (1 + amount)
                                : kind == 1 ? 3600 * (1 + amount)
                                : kind == 2 ? 86400 * (1 + amount)
                                            : _clock.ToPastWeeklyReset() + amount;
        _clock.Forward(seconds);
        ++_tally.clockMoves;
        int rolled = _clock.TakeRollOvers();
        _tally.rollOvers += rolled;
        Note(fmt::format("session {} step {} on {}: clock +{} s{}", _session, _step,
                         headings.empty() ? "nothing" : headings.back(), seconds, rolled ? " (the week rolls over)" : ""));
        return true;
    }
    Note(fmt::format("session {} step {} on {}: {}{}", _session, _step, headings.empty() ? "nothing" : headings.back(),
                     line, what));
    frontend::Plan plan = _commands.Parse(line);
    if (!plan.error.empty()) {
        why = "the front end refused \"" + line + "\": " + plan.error;
        return false;
    }
    frontend::RunSteps(plan, 1.0f / 60.0f);
    // Running frames moves the clock as well, so a reset can pass here without a clock move.
    _tally.rollOvers += _clock.TakeRollOvers();
    return true;
}

}  // namespace soak
