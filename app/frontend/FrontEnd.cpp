/*
 * Drives the game by text in two ways: a script loop that runs each command's plan to its end
 * before reading the next, and an interactive mode in which typed lines queue steps and frame
 * callbacks run them and print the screen. Both share one session holding the command parser, the
 * collected sounds and a count of alerts already shown, and both show the game through Screen,
 * which empties what has gathered since the last print. A run uses one mode or the other, after
 * LoadScene.
 */
#include "app/frontend/FrontEnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "app/frontend/Commands.h"
#include "app/frontend/DemoScene.h"
#include "platform/engine/Alerts.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/audio/AudioSource.h"
#include "scene/GameScene.h"

namespace frontend {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Session {
    Commands commands;
    std::vector<std::string> sounds;
    std::string lastShown;
    // Alerts before this index have been printed.
    size_t alertsShown = 0;
    bool verbose = false;
    bool interactive = false;
    bool atPrompt = false;  // the prompt is the last thing printed
    // Interactive: steps waiting for their time (unscaled seconds).
    std::vector<Step> pending;
    bool printWhenIdle = false;
};
Session& S() {
    // Never destroyed, so callbacks that run while the program shuts down still find it.
    static Session& s = *new Session;
    return s;
}

// Call once a run: a second listener would record each sound twice. Unless verbose adds the
// object's path, a one-shot is stored as its clip name alone and a looping clip as "name (loop)".
void ListenForSounds() {
    engine::AudioSource::OnPlay().Add([](engine::AudioSource& src, const engine::AudioPlay& p) {
        std::string how = p.oneShot ? "" : (p.loop ? " (loop)" : " (play)");
        std::string where = src.Owner() ? src.Owner()->Path() : "?";
        S().sounds.push_back(S().verbose ? fmt::format("{}{} ({})", p.clip, how, where) : p.clip + how);
    });
}

bool NewAlerts() { return engine::Alerts::All().size() > S().alertsShown; }

// Progress that cannot be saved stays in view (unless `onlyNew`); every other alert shows once.
std::string StatusLines(bool onlyNew = false) {
    // Marks every alert as shown, so a second call reports only standing save failures. With three
    // alerts, the first a save failure and two already shown, it gives the first and the third;
    // equal texts appear once.
    auto& s = S();
    const auto& all = engine::Alerts::All();
    std::vector<std::string> lines;
    auto add = [&](const std::string& text) {
        if (std::find(lines.begin(), lines.end(), text) == lines.end()) lines.push_back(text);
    };
    for (size_t i = 0; i < s.alertsShown && !onlyNew; ++i)
        if (all[i].kind == engine::AlertKind::SaveFailed) add(all[i].text);
    for (size_t i = s.alertsShown; i < all.size(); ++i) add(all[i].text);
    s.alertsShown = all.size();
    std::string out;
    for (const auto& l : lines) out += "status: " + l + "\n";
    return out;
}

// The screen now, with the sounds and messages since the last one, and the status line.
std::string Screen(bool verbose) {
    auto& s = S();
    // Captured first, since this also sets what the numbers in the next command refer to.
    s.commands.View().Capture();
    std::string out = s.commands.View().Render(verbose || s.verbose);
    if (!s.sounds.empty()) {
        out += "sound:";
        for (size_t i = 0; i < s.sounds.size(); ++i) out += (i ? ", " : " ") + s.sounds[i];
        out += "\n";
        s.sounds.clear();
    }
    for (auto& m : s.commands.TakeMessages()) out += "! " + m + "\n";
    return out + StatusLines();
}

void Print(const std::string& text) {
    auto& s = S();
    // What the game shows by itself starts below a prompt nobody answered.
    if (s.atPrompt) std::fputs("\n", stdout);
    std::fputs(text.c_str(), stdout);
    // At the terminal every output ends with the prompt.
    if (s.interactive) std::fputs("> ", stdout);
    s.atPrompt = s.interactive;
    std::fflush(stdout);
}

}  // namespace

// Removes the front end's options from argv in place, so the caller's own loop sees the rest:
// {prog, --demo, --frames, 5} becomes {prog, --frames, 5} with argc 3. w never passes i, so no
// unread entry is overwritten.
bool TakeArgs(int& argc, char** argv, Options& o, std::string& error) {
    int w = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script" || a.rfind("--script=", 0) == 0) {
            if (a == "--script") {
                if (i + 1 >= argc) {
                    error = "--script needs a file (or - for standard input)";
                    return false;
                }
                o.scriptFile = argv[++i];
            } else {
                o.scriptFile = a.substr(9);
            }
            o.script = true;
            continue;
        }
        if (a == "--demo") {
            o.demo = true;
            continue;
        }
        if (a == "--verbose") {
            o.verbose = true;
            continue;
        }
        argv[w++] = argv[i];
    }
    argc = w;
    return true;
}

void LoadScene(const Options& o) {
    GameScene::Load();
    bool add = o.demo;
    if (!add) {
        ScreenView probe;
        probe.Capture();
        add = probe.Elements().empty();
    }
    if (add) BuildDemoScreen();
}

int RunScript(const Options& o) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (o.scriptFile != "-") {
        file.open(o.scriptFile);
        if (!file) {
            std::fprintf(stderr, "kestrelmoor: cannot read the script '%s'\n", o.scriptFile.c_str());
            return 1;
        }
        in = &file;
    }
    auto& s = S();
    s.verbose = o.verbose;
    ListenForSounds();
    int status = 0;
    engine::FrameLoop::Step(kFrame);  // start steps run before the first look
    Print(Screen(false));
    // Quitting is tested before reading, so no further line is taken once the game is quitting.
    for (std::string line; !engine::Application::IsQuitting() && std::getline(*in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;  // blank, or a comment
        Plan plan = s.commands.Parse(line);
        Print("> " + line + "\n");
        if (!plan.error.empty()) {
            Print("! " + plan.error + "\n");
            // A refused command does not stop the script; it only fixes the final status at 1.
            status = 1;
            continue;
        }
        if (plan.quit) break;
        Print(plan.text);
        RunSteps(plan, kFrame);
        Print(Screen(plan.verbose));
    }
    return status;
}

void StartInteractive(const Options& o) {
    auto& s = S();
    s.verbose = o.verbose;
    s.interactive = true;
    ListenForSounds();
    std::fputs("Kestrelmoor: type help for the commands, quit to leave.\n", stdout);
    // Steps come due in the input step; the screen prints when it changed.
    engine::FrameLoop::OnInput().Add([] {
        auto& s = S();
        double now = engine::GameTime::UnscaledTime();
        std::vector<Step> due;
        // Due steps are moved out before any of them runs, and they run in the order they were
        // queued. Those still in the future stay.
        std::erase_if(s.pending, [&](Step& st) {
            if (st.at > now + engine::kTimeEpsilon) return false;
            due.push_back(std::move(st));
            return true;
        });
        for (auto& st : due) st.run();
        if (s.pending.empty() && s.printWhenIdle) {
            s.printWhenIdle = false;
            s.lastShown.clear();  // show it even when nothing changed
        }
    });
    engine::FrameLoop::OnEndOfFrame().Add([] {
        auto& s = S();
        // Looks at the screen on every sixth frame, or at once when lastShown has been cleared.
        if (engine::GameTime::FrameCount() % 6 != 1 && !s.lastShown.empty()) return;
        s.commands.View().Capture();
        // The plain listing holds no clock, so it changes only with the screen.
        std::string listing = s.commands.View().Render(false);
        if (listing == s.lastShown && s.sounds.empty() && !NewAlerts()) return;
        s.lastShown = listing;
        Print(Screen(false));
    });
}

void OnLine(const std::string& line) {
    auto& s = S();
    s.atPrompt = false;  // the terminal ended the line
    Plan plan = s.commands.Parse(line);
    if (!plan.error.empty()) return Print("! " + plan.error + "\n");
    if (plan.quit) return engine::Application::Quit();
    if (plan.verbose) return Print(plan.text + Screen(true));
    // Written without Print, since the screen that follows brings the prompt.
    if (!plan.text.empty()) std::fputs(plan.text.c_str(), stdout);
    double now = engine::GameTime::UnscaledTime();
    // Plan times are relative and become absolute here: with now at 10, "wait 2" is due at 12. A
    // command typed while another is pending runs alongside it, not after it.
    for (auto& st : plan.steps) s.pending.push_back({now + st.at, st.run});
    s.printWhenIdle = true;
}

void Farewell() {
    auto& s = S();
    // Turned off first so that no prompt follows the last line. Called after the scene is
    // unloaded, this also shows alerts raised by saves on exit.
    s.interactive = false;
    Print(StatusLines(true) + "Goodbye.\n");
}

}  // namespace frontend
