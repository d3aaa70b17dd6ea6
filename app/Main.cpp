// kestrelmoor: starts the engine with the game scene and runs frames until quit.
//   --frames N      run N frames on the instant driver (no sleeping), then exit
//   --data-dir DIR  the persistent data folder; --assets-dir DIR the assets
//   --log-stderr    the log on standard error instead of the data folder's file
//   --help
// Without --frames the real-time driver runs at the target frame rate until the
// game quits, the terminal sends "quit" (or closes its input), or SIGINT/SIGTERM.
// Exit status: 0, 1 when the game cannot start (or a script command was
// refused), 2 for a bad command line, 3 when progress could not be saved.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Startup.h"
#include "app/frontend/FrontEnd.h"
#include "content/ContentTables.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolderLock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "scene/GameScene.h"

namespace {

volatile std::sig_atomic_t g_signalled = 0;
void OnSignal(int) { g_signalled = 1; }

const char* kUsage =
    "usage: kestrelmoor [--script FILE|-] [--verbose] [--frames N] [--demo] [--data-dir DIR] [--assets-dir DIR]\n"
    "                   [--log-stderr] [--help]\n"
    "  --script FILE     run the front end's commands of FILE (- for standard input), printing the screen after each\n"
    "  --verbose         show every screen with sizes, the clock, images and object paths (as screen -v)\n"
    "  --frames N        run N frames without real-time pacing and without a screen, then exit\n"
    "  --demo            add the front end's demo screen\n"
    "  --data-dir DIR    data folder: saves, settings, the log (also KESTRELMOOR_DATA_DIR)\n"
    "  --assets-dir DIR  streaming-assets folder (also KESTRELMOOR_ASSETS_DIR)\n"
    "  --log-stderr      write the log to standard error instead of kestrelmoor.log in the data folder\n"
    "Without --script or --frames the game runs in real time at the terminal; type help for its commands.\n"
    "Exit status: 0; 1 the game cannot start or a script command was refused; 2 a bad command line;\n"
    "3 progress could not be saved.\n";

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
            frontend::OnLine(line);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    frontend::Options screen;
    if (std::string why; !engine::Paths::ParseArgs(argc, argv, why) || !frontend::TakeArgs(argc, argv, screen, why)) {
        std::fprintf(stderr, "kestrelmoor: %s\n%s", why.c_str(), kUsage);
        return 2;
    }
    long frames = -1;
    bool logToStderr = false;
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
        if (a == "--log-stderr") {
            logToStderr = true;
            continue;
        }
        std::fprintf(stderr, "kestrelmoor: bad argument '%s'\n%s", a.c_str(), kUsage);
        return 2;
    }

    if (std::string why; !startup::CheckDataFolder(why)) {
        std::fprintf(stderr, "kestrelmoor: %s\n", why.c_str());
        return 1;
    }
    // One game per data folder. A folder that cannot be locked cannot take saves
    // either; the game goes on and its saves report that.
    std::string lockWhy;
    auto lock = engine::DataFolderLock::Acquire(lockWhy);
    if (!lockWhy.empty()) std::fprintf(stderr, "kestrelmoor: %s\n", lockWhy.c_str());
    if (lock == engine::DataFolderLock::Result::InUse) return 1;
    startup::StartLog(logToStderr);
    // Content classes by name, before anything (the saves' runes) asks for one.
    ContentTables::RegisterAll();
    frontend::LoadScene(screen);
    // The scene stops building when the game cannot start (its error is an alert).
    if (GameScene::Stopped()) {
        startup::TellAlerts();
        engine::Scene::Unload();
        return 1;
    }
    int status = 0;
    bool atTerminal = !screen.script && frames < 0;
    if (screen.script) {
        status = frontend::RunScript(screen);
    } else if (frames >= 0) {
        engine::FrameLoop::RunInstant(static_cast<int>(frames));
    } else {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        engine::FrameLoop::OnInput().Add([] {
            if (g_signalled) engine::Application::Quit();
            PollTerminal();
        });
        frontend::StartInteractive(screen);
        engine::FrameLoop::RunRealTime();
    }
    // Shutdown runs every object's disable and destroy steps (saves on exit).
    engine::Scene::Unload();
    if (screen.script || atTerminal) frontend::Farewell();
    else startup::TellAlerts();
    return startup::ExitStatus(status);
}
