#include "app/frontend/FrontEnd.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "app/frontend/Commands.h"
#include "app/frontend/DemoScene.h"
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
    // Interactive: steps waiting for their time (unscaled seconds).
    std::vector<Step> pending;
    bool printWhenIdle = false;
};
Session& S() {
    static Session& s = *new Session;
    return s;
}

void ListenForSounds() {
    engine::AudioSource::OnPlay().Add([](engine::AudioSource& src, const engine::AudioPlay& p) {
        std::string where = src.Owner() ? src.Owner()->Path() : "?";
        S().sounds.push_back(fmt::format("{}{} ({})", p.clip, p.oneShot ? "" : (p.loop ? " (loop)" : " (play)"), where));
    });
}

// The screen now, with the sounds and messages since the last one.
std::string Screen() {
    auto& s = S();
    s.commands.View().Capture();
    std::string out = s.commands.View().Render();
    if (!s.sounds.empty()) {
        out += "sound:";
        for (size_t i = 0; i < s.sounds.size(); ++i) out += (i ? ", " : " ") + s.sounds[i];
        out += "\n";
        s.sounds.clear();
    }
    for (auto& m : s.commands.TakeMessages()) out += "! " + m + "\n";
    return out;
}

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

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
    ListenForSounds();
    auto& s = S();
    int status = 0;
    engine::FrameLoop::Step(kFrame);  // start steps run before the first look
    Print(Screen());
    for (std::string line; !engine::Application::IsQuitting() && std::getline(*in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;  // blank, or a comment
        Plan plan = s.commands.Parse(line);
        Print("> " + line + "\n");
        if (!plan.error.empty()) {
            Print("! " + plan.error + "\n");
            status = 1;
            continue;
        }
        if (plan.quit) break;
        if (!plan.text.empty()) {
            Print(plan.text);
            continue;
        }
        double t0 = engine::GameTime::UnscaledTime();
        for (Step& step : plan.steps) {
            while (engine::GameTime::UnscaledTime() + engine::kTimeEpsilon < t0 + step.at && !engine::Application::IsQuitting())
                engine::FrameLoop::Step(kFrame);
            engine::FrameLoop::PostInput(step.run);
            engine::FrameLoop::Step(kFrame);
        }
        Print(Screen());
    }
    return status;
}

void StartInteractive() {
    ListenForSounds();
    std::fputs(Commands::Help(), stdout);
    // Steps come due in the input step; the screen prints when it changed.
    engine::FrameLoop::OnInput().Add([] {
        auto& s = S();
        double now = engine::GameTime::UnscaledTime();
        std::vector<Step> due;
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
        if (engine::GameTime::FrameCount() % 6 != 1 && !s.lastShown.empty()) return;
        s.commands.View().Capture();
        std::string listing = s.commands.View().Render();
        // The header holds the time; compare what follows it.
        std::string body = listing.substr(listing.find('\n') + 1);
        if (body == s.lastShown && s.sounds.empty()) return;
        s.lastShown = body;
        Print(Screen());
    });
}

void OnLine(const std::string& line) {
    auto& s = S();
    Plan plan = s.commands.Parse(line);
    if (!plan.error.empty()) return Print("! " + plan.error + "\n");
    if (plan.quit) return engine::Application::Quit();
    if (!plan.text.empty()) return Print(plan.text);
    double now = engine::GameTime::UnscaledTime();
    for (auto& st : plan.steps) s.pending.push_back({now + st.at, st.run});
    s.printWhenIdle = true;
}

}  // namespace frontend
