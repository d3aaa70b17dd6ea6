/*
 * Turns one typed line into a plan of timed input steps, and runs such a plan on the instant
 * driver. Parse checks the word count against a table, resolves the target to a screen point at
 * once, and stores closures that send pointer or text input later, when the steps run. Element
 * numbers resolve against the view's last capture, so the view must be captured before a number
 * can name anything. Steps that find no focused field leave a message, which TakeMessages hands
 * over afterwards.
 */
#include "app/frontend/Commands.h"

#include <cstdlib>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "battle/entry/BattleDebug.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/ui/InputField.h"

namespace frontend {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Takes the whole word or nothing: "1.5" gives 1.5, "12px" is refused. The empty word is tested
// first because strtod would consume nothing and still leave end on the terminator.
std::optional<double> Number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return v;
}

// Digits only, so signs and decimals are refused, and at most nine of them: 999999999 still fits
// an int, which keeps atoi from overflowing.
std::optional<int> Count(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 9) return std::nullopt;
    return std::atoi(s.c_str());
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The text after the first `n` words, as typed.
std::string Rest(const std::string& line, int n) {
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = line.find_first_not_of(' ', at);
        at = line.find(' ', at);
        if (at == std::string::npos) return "";
    }
    // Skips just the one space after the nth word, so further spaces belong to the text: "type
    // hi" with n = 1 gives " hi".
    return line.substr(at + 1);
}

// Each command: its form, what it needs when given too little, and how many words follow it.
struct Usage {
    const char* name;
    const char* form;
    const char* needs;
    // Bounds on the words after the command; size_t(-1) means no upper limit.
    size_t min, max;
};
constexpr Usage kUsages[] = {
    {"tap", "tap T", "a target", 1, 1},
    {"hold", "hold T SECONDS", "a target and a number of seconds", 2, 2},
    {"drag", "drag T DX DY [DX DY ...] [SECONDS]", "a target and a distance in x and y", 3, size_t(-1)},
    {"pinch", "pinch T DISTANCE [SECONDS]", "a target and a distance", 2, 3},
    {"type", "type [N] TEXT", "the text to type", 1, size_t(-1)},
    {"backspace", "backspace [COUNT]", "", 0, 1},
    {"wait", "wait SECONDS", "a number of seconds", 1, 1},
    {"frames", "frames N", "a number of frames", 1, 1},
    {"debug-battle", "debug-battle", "", 0, 0},
    {"screen", "screen [-v]", "", 0, 1},
    {"help", "help", "", 0, 0},
    {"?", "help", "", 0, 0},
    {"quit", "quit", "", 0, 0},
    {"q", "quit", "", 0, 0},
};
constexpr const char* kTarget = " (T: a number from the screen, an object path, or a point X,Y)";

std::string Form(const Usage& u) {
    std::string f = u.form;
    return f + (f.find(" T") != std::string::npos ? kTarget : "");
}
std::string UsageError(const Usage& u) { return "usage: " + Form(u); }

}  // namespace

const char* Commands::Help() {
    return "commands:\n"
           "  tap T                    tap at T: a number from the screen, an object path, or a point X,Y\n"
           "  hold T SECONDS           press at T, release after SECONDS\n"
           "  drag T DX DY [DX DY ...] [SECONDS]  press at T, move by DX, DY pixels (y up)\n"
           "                           and on by each further pair, release\n"
           "  pinch T DISTANCE [SECONDS]  two fingers at T spread apart (negative: together)\n"
           "  type [N] TEXT            type into the field with focus (tap field N first)\n"
           "  backspace [COUNT]        erase from the field with focus\n"
           "  wait SECONDS | frames N  let the game run\n"
           "  debug-battle             start the battle of battle_debug.json (data folder)\n"
           "  screen [-v]              show the screen again (-v: with sizes, the clock, images, object paths)\n"
           "  help | quit\n"
           "on the screen: (label) is a button, name: [text] a field, [N] what a tap reaches\n";
}

// Needs the steps in ascending order of time, counted from the start of the plan. Each step takes
// at least one frame of its own, even when it is already overdue.
void RunSteps(const Plan& plan, float dt) {
    double t0 = engine::GameTime::UnscaledTime();
    for (const Step& step : plan.steps) {
        // The tolerance keeps rounding in the summed frame times from adding a frame when a step
        // falls exactly on a boundary. Quitting ends the waiting, but the remaining steps are
        // still posted.
        while (engine::GameTime::UnscaledTime() + engine::kTimeEpsilon < t0 + step.at &&
               !engine::Application::IsQuitting())
            engine::FrameLoop::Step(dt);
        engine::FrameLoop::PostInput(step.run);
        engine::FrameLoop::Step(dt);
    }
}

std::vector<std::string> Commands::TakeMessages() {
    auto m = std::move(_messages);
    // A moved-from vector is valid but unspecified, so it is emptied explicitly.
    _messages.clear();
    return m;
}

// A refused line comes back with error set and no steps; a blank line or a # comment gives an
// empty plan and no error.
Plan Commands::Parse(const std::string& line) {
    Plan plan;
    std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') return plan;
    const std::string& cmd = w[0];
    const Usage* usage = nullptr;
    for (const Usage& u : kUsages)
        if (cmd == u.name) usage = &u;
    if (!usage) {
        plan.error = fmt::format("unknown command '{}' (type help for the commands)", cmd);
        return plan;
    }
    size_t args = w.size() - 1;
    if (args < usage->min) {
        plan.error = fmt::format("{} needs {}: {}", cmd, usage->needs, Form(*usage));
        return plan;
    }
    if (args > usage->max) {
        plan.error = UsageError(*usage);
        return plan;
    }

    // Tries a number, then X,Y, then an object path. "12" is element 12 and fails if the view has
    // none, without trying a path; "400,300" is a point; a word with a comma whose halves are not
    // both numbers is still tried as a path. On failure it sets plan.error and leaves p alone.
    auto target = [&](const std::string& t, engine::Vec2& p) -> bool {
        if (auto n = Count(t)) {
            const Element* e = _view.Numbered(*n);
            if (!e) {
                plan.error = fmt::format("no element [{}] on the screen", *n);
                return false;
            }
            p = e->rect.Center();
            return true;
        }
        if (size_t comma = t.find(','); comma != std::string::npos) {
            auto x = Number(t.substr(0, comma)), y = Number(t.substr(comma + 1));
            if (x && y) {
                p = {static_cast<float>(*x), static_cast<float>(*y)};
                return true;
            }
        }
        engine::SceneObject* o = engine::Scene::FindByPath(t);
        auto* r = o ? o->GetComponent<engine::UiRect>() : nullptr;
        if (!r) {
            plan.error = fmt::format("no interface object at '{}'", t);
            return false;
        }
        // The layout is synced before the rectangle is read from it. The point is fixed here: a
        // target that moves before its step runs is not followed.
        engine::Layout::SyncAll();
        p = engine::Layout::ScreenRect(r).Center();
        return true;
    };
    auto tapSteps = [&](engine::Vec2 p, double at) {
        plan.steps.push_back({at, [p] { engine::EventSystem::PointerDown(p); }});
        plan.steps.push_back({at + kFrame, [p] { engine::EventSystem::PointerUp(p); }});
    };
    // The focused field is looked up when the step runs, not now, since a tap earlier in the same
    // plan may be what gives it focus. The step keeps a pointer to this object, which must outlive
    // the plan.
    auto typeStep = [&](double at, std::function<void(engine::InputField&)> edit) {
        plan.steps.push_back({at, [this, edit] {
                                  if (engine::InputField* f = engine::InputField::Focused()) edit(*f);
                                  else _messages.push_back("no field has focus: tap one first");
                              }});
    };

    engine::Vec2 p;
    if (cmd == "tap") {
        if (target(w[1], p)) tapSteps(p, 0);
    } else if (cmd == "hold") {
        auto s = Number(w[2]);
        if (!s || *s < 0) plan.error = UsageError(*usage);
        else if (target(w[1], p)) {
            plan.steps.push_back({0, [p] { engine::EventSystem::PointerDown(p); }});
            // At least one frame, so "hold T 0" still presses and releases in different frames.
            plan.steps.push_back({std::max(*s, kFrame), [p] { engine::EventSystem::PointerUp(p); }});
        }
    } else if (cmd == "drag") {
        // Pairs after the target are legs, each from where the last one ended
        // (a path that turns); an odd last word is the seconds of each leg.
        std::vector<engine::Vec2> legs;
        bool ok = true;
        size_t words = w.size() - 2;
        // In "drag T 100 0 0 50 1" words is 5: the pairs at i = 0 and 2 become two legs, and the
        // left-over 1 is the seconds of each. An even count has no duration and takes 0.3.
        for (size_t i = 0; ok && i + 1 < words; i += 2) {
            auto dx = Number(w[2 + i]), dy = Number(w[3 + i]);
            ok = dx && dy;
            if (ok) legs.push_back({static_cast<float>(*dx), static_cast<float>(*dy)});
        }
        auto s = words % 2 == 1 ? Number(w.back()) : std::optional<double>(0.3);
        if (!ok || !s || *s < 0) plan.error = UsageError(*usage);
        else if (target(w[1], p)) {
            constexpr int kMoves = 10;
            // Ten moves per leg need ten frames, so a shorter duration is raised to 10/60, about
            // 0.17 seconds.
            double dur = std::max(*s, kMoves * kFrame);
            plan.steps.push_back({0, [p] { engine::EventSystem::PointerDown(p); }});
            engine::Vec2 from = p;
            double at = 0;
            for (engine::Vec2 d : legs) {
                for (int k = 1; k <= kMoves; ++k) {
                    engine::Vec2 q = from + d * (static_cast<float>(k) / kMoves);
                    plan.steps.push_back({at + dur * k / kMoves, [q] { engine::EventSystem::PointerMove(q); }});
                }
                from = from + d;
                at += dur;
            }
            plan.steps.push_back({at + kFrame, [from] { engine::EventSystem::PointerUp(from); }});
        }
    } else if (cmd == "pinch") {
        auto dist = Number(w[2]);
        auto s = w.size() == 4 ? Number(w[3]) : std::optional<double>(0.3);
        if (!dist || !s || *s < 0) plan.error = UsageError(*usage);
        else if (target(w[1], p)) {
            // Two fingers each moving half the distance outwards, 80 pixels apart
            // at the closer end, so pinching in never crosses them.
            constexpr int kMoves = 10;
            double dur = std::max(*s, kMoves * kFrame);
            // With DISTANCE -200 the fingers start 140 either side of p and end 40 from it; with
            // 200 they start at 40 and end at 140. half keeps the sign, so the same moves serve
            // both.
            float gap = 40 + static_cast<float>(std::max(0.0, -*dist / 2));
            engine::Vec2 a = p - engine::Vec2{gap, 0}, b = p + engine::Vec2{gap, 0};
            engine::Vec2 half{static_cast<float>(*dist / 2), 0};
            plan.steps.push_back({0, [a] { engine::EventSystem::PointerDown(a, 0); }});
            plan.steps.push_back({kFrame, [b] { engine::EventSystem::PointerDown(b, 1); }});
            for (int k = 1; k <= kMoves; ++k) {
                float f = static_cast<float>(k) / kMoves;
                engine::Vec2 qa = a - half * f, qb = b + half * f;
                plan.steps.push_back({kFrame + dur * k / kMoves, [qa, qb] {
                                          engine::EventSystem::PointerMove(qa, 0);
                                          engine::EventSystem::PointerMove(qb, 1);
                                      }});
            }
            engine::Vec2 ea = a - half, eb = b + half;
            // One frame after the last move, which falls at kFrame + dur because the second finger
            // went down a frame after the first.
            plan.steps.push_back({2 * kFrame + dur, [ea, eb] {
                                      engine::EventSystem::PointerUp(ea, 0);
                                      engine::EventSystem::PointerUp(eb, 1);
                                  }});
        }
    } else if (cmd == "type") {
        double at = 0;
        std::string text = Rest(line, 1);
        // The first word is a field number only if text follows it and the view has that element.
        // Otherwise it is typed: "type 42" enters 42, and "type 7 up" enters "7 up" when there is
        // no element 7.
        if (w.size() >= 3 && Count(w[1]) && _view.Numbered(*Count(w[1]))) {
            target(w[1], p);
            tapSteps(p, 0);
            // After the tap's press at 0 and its release one frame later, so the field can have
            // taken focus.
            at = 2 * kFrame;
            text = Rest(line, 2);
        }
        typeStep(at, [text](engine::InputField& f) { f.Type(text); });
    } else if (cmd == "backspace") {
        auto n = w.size() == 2 ? Count(w[1]) : std::optional<int>(1);
        if (!n) plan.error = UsageError(*usage);
        else typeStep(0, [n](engine::InputField& f) {
                for (int i = 0; i < *n; ++i) f.Backspace();
            });
    } else if (cmd == "wait") {
        // The step does nothing; its due time alone keeps the frames running.
        auto s = Number(w[1]);
        if (!s || *s < 0 || *s > 3600) plan.error = "usage: wait SECONDS (0 to 3600)";
        else plan.steps.push_back({*s, [] {}});
    } else if (cmd == "frames") {
        // The due time lies halfway between two frame boundaries, so rounding cannot move it to a
        // neighbouring frame. The limit of 216000 is an hour at 60 frames a second.
        auto n = Count(w[1]);
        if (!n || *n > 216000) plan.error = "usage: frames N (0 to 216000)";
        else plan.steps.push_back({(*n - 0.5) * kFrame, [] {}});
    } else if (cmd == "debug-battle") {
        engine::SceneObject* o = engine::Scene::FindByName(BattleDebug::OBJECT_NAME, true);
        // Kept as a handle and resolved again when the step runs, because the object may be gone
        // by then.
        engine::Handle<BattleDebug> debug(o ? o->GetComponent<BattleDebug>() : nullptr);
        if (!debug) plan.error = fmt::format("no debug battle: put {} in the data folder", BattleDebug::SETTINGS_FILE);
        else plan.steps.push_back({0, [debug] {
                if (BattleDebug* d = debug.Get()) d->EnterBattle();
            }});
    } else if (cmd == "screen") {
        if (args == 1 && w[1] != "-v") plan.error = UsageError(*usage);
        plan.verbose = args == 1;
    } else if (cmd == "help" || cmd == "?") {
        plan.text = Help();
    } else {
        // Only quit and q are left here, since the table has already turned unknown names away.
        plan.quit = true;
    }
    return plan;
}

}  // namespace frontend
