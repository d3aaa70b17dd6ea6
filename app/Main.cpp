// kestrelmoor: starts the engine with the game scene and runs frames until quit.
//   --frames N      run N frames on the instant driver (no sleeping), then exit
//   --data-dir DIR  the persistent data folder; --assets-dir DIR the assets
//   --help
// Without --frames the real-time driver runs at the target frame rate until the
// game quits, the terminal sends "quit" (or closes its input), or SIGINT/SIGTERM.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frontend/FrontEnd.h"
#include "content/ContentTables.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "scene/GameScene.h"

namespace {

volatile std::sig_atomic_t g_signalled = 0;
void OnSignal(int) { g_signalled = 1; }

const char* kUsage =
    "usage: kestrelmoor [--frames N] [--script FILE|-] [--demo] [--data-dir DIR] [--assets-dir DIR] [--help]\n"
    "  --frames N      run N frames without real-time pacing, then exit\n"
    "  --script FILE   run the front end's commands of FILE (- for standard input), printing the screen after each\n"
    "  --demo          add the front end's demo screen\n"
    "  --data-dir DIR  persistent data folder (also KESTRELMOOR_DATA_DIR)\n"
    "  --assets-dir DIR  streaming-assets folder (also KESTRELMOOR_ASSETS_DIR)\n"
    "Without --frames the game runs in real time; type quit (or press Ctrl-C) to stop.\n";

bool ParseCount(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > INT_MAX || errno == ERANGE) return false;
    out = v;
    return true;
}

// Reads whole lines from the terminal without blocking the frame.
void PollTerminal() {
    static std::string pending;
    for (;;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) return;
        char buf[256];
        ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {  // input closed
            engine::Application::Quit();
            return;
        }
        pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line == "quit" || line == "q") engine::Application::Quit();
            else frontend::OnLine(line);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Paths::ParseArgs(argc, argv);
    frontend::Options screen;
    if (std::string why; !frontend::TakeArgs(argc, argv, screen, why)) {
        std::fprintf(stderr, "kestrelmoor: %s\n%s", why.c_str(), kUsage);
        return 2;
    }
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--frames" && i + 1 < argc && ParseCount(argv[i + 1], frames)) {
            ++i;
            continue;
        }
        if (a.rfind("--frames=", 0) == 0 && ParseCount(a.substr(9), frames)) continue;
        std::fprintf(stderr, "kestrelmoor: bad argument '%s'\n%s", a.c_str(), kUsage);
        return 2;
    }

    // Content classes by name, before anything (the saves' runes) asks for one.
    ContentTables::RegisterAll();
    frontend::LoadScene(screen);
    // The scene stops building when the game cannot start (its error is logged).
    if (GameScene::Stopped()) {
        engine::Scene::Unload();
        return 1;
    }
    if (screen.script) {
        int status = frontend::RunScript(screen);
        engine::Scene::Unload();
        return status;
    }
    if (frames >= 0) {
        engine::FrameLoop::RunInstant(static_cast<int>(frames));
    } else {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        engine::FrameLoop::OnInput().Add([] {
            if (g_signalled) engine::Application::Quit();
            PollTerminal();
        });
        std::fputs("kestrelmoor: running; type quit or press Ctrl-C to stop\n", stderr);
        frontend::StartInteractive();
        engine::FrameLoop::RunRealTime();
    }
    // Shutdown runs every object's disable and destroy steps (saves on exit).
    engine::Scene::Unload();
    return 0;
}
