// kestrelmoor-soak: plays many sessions of the whole game on one data folder,
// each started and ended as the program does, with random input through the
// terminal front end's own commands. After every session: nothing the log
// calls an error and no alert, the saves read back, and memory back at its
// level. The seed is printed so that a failure repeats.
//   --sessions N  --steps N  --seed S  --warm-up N  --heap-tolerance KIB
//   --data-dir DIR (default: a new temporary folder, removed after a pass)
//   --assets-dir DIR  --trace (every step as it is played)  --keep
// Exit status: 0 all sessions passed; 1 a fault was found; 2 a bad command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/soak/Checks.h"
#include "app/soak/Player.h"
#include "app/soak/Session.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemTime.h"
#include "platform/engine/World.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: kestrelmoor-soak [--sessions N] [--steps N] [--seed S] [--warm-up N] [--heap-tolerance KIB]\n"
    "                        [--data-dir DIR] [--assets-dir DIR] [--trace] [--keep] [--help]\n"
    "  --sessions N          sessions to play on one data folder (default 4)\n"
    "  --steps N             random steps in each session (default 300); the game may quit sooner\n"
    "  --seed S              the random stream's seed (default: new each run, printed)\n"
    "  --warm-up N           sessions before memory must keep its level (default 1)\n"
    "  --heap-tolerance KIB  growth of the heap in use allowed after the warm-up (default 512)\n"
    "  --data-dir DIR        the data folder (default: a new temporary one, removed after a pass)\n"
    "  --assets-dir DIR      the game's streaming assets (default: the build's)\n"
    "  --trace               print every step as it is played\n"
    "  --keep                keep the temporary data folder\n"
    "Exit status: 0 every session passed; 1 a fault was found; 2 a bad command line.\n";

struct Options {
    long sessions = 4, steps = 300, warmUp = 1, heapToleranceKiB = 512;
    long seed = -1;
    std::string dataDir, assetsDir;
    bool trace = false, keep = false;
};

bool Count(const std::string& text, long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
    out = std::atol(text.c_str());
    return true;
}

// False, with why, for a bad command line.
bool Parse(int argc, char** argv, Options& o, std::string& why, bool& help) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                why = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto number = [&](long& out) {
            std::string v;
            if (!value(v)) return false;
            if (!Count(v, out)) {
                why = a + " needs a whole number, not '" + v + "'";
                return false;
            }
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h") help = true;
        else if (a == "--sessions") ok = number(o.sessions);
        else if (a == "--steps") ok = number(o.steps);
        else if (a == "--seed") ok = number(o.seed);
        else if (a == "--warm-up") ok = number(o.warmUp);
        else if (a == "--heap-tolerance") ok = number(o.heapToleranceKiB);
        else if (a == "--data-dir") ok = value(o.dataDir);
        else if (a == "--assets-dir") ok = value(o.assetsDir);
        else if (a == "--trace") o.trace = true;
        else if (a == "--keep") o.keep = true;
        else {
            why = "bad argument '" + a + "'";
            return false;
        }
        if (!ok) return false;
    }
    if (o.sessions < 1) {
        why = "--sessions needs at least 1";
        return false;
    }
    return true;
}

std::string MiB(size_t bytes) { return fmt::format("{:.2f} MiB", static_cast<double>(bytes) / (1024.0 * 1024.0)); }

std::string Counts(const soak::Figures& f) {
    return fmt::format("{} objects, {} timers, {} tweens, {} routines", f.objects, f.timers, f.tweens, f.routines);
}
bool SameCounts(const soak::Figures& a, const soak::Figures& b) {
    return a.objects == b.objects && a.timers == b.timers && a.tweens == b.tweens && a.routines == b.routines;
}

std::string Repeat(const Options& o, long seed) {
    return fmt::format("repeat: kestrelmoor-soak --seed {} --sessions {} --steps {} --trace", seed, o.sessions, o.steps);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string why;
    bool help = false;
    if (!Parse(argc, argv, o, why, help)) {
        std::fprintf(stderr, "kestrelmoor-soak: %s\n%s", why.c_str(), kUsage);
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const long seed = o.seed >= 0 ? o.seed : static_cast<long>(std::random_device{}() % 1'000'000'000u);

    bool temporary = o.dataDir.empty();
    if (temporary) {
        std::string tmpl = (fs::temp_directory_path() / "km-soak-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "kestrelmoor-soak: cannot make a temporary data folder\n");
            return 1;
        }
        o.dataDir = tmpl;
    }
    std::error_code ec;
    fs::create_directories(o.dataDir, ec);
    // The platform stand-in answers every login with success.
    std::ofstream(fs::path(o.dataDir) / "platform_sdk.json") << R"({"login": "success"})" << "\n";

    std::printf("kestrelmoor-soak: seed %ld, %ld sessions of up to %ld steps, data folder %s\n", seed, o.sessions,
                o.steps, o.dataDir.c_str());
    std::fflush(stdout);

    soak::Dice dice(static_cast<uint32_t>(seed));
    // A Monday morning, local time, so the first week has days to run.
    soak::WallClock clock(engine::SystemTime::FromLocal({2027, 1, 4, 9, 30, 0, 1}));
    soak::Tally tally;
    soak::Player player(dice, clock, tally);
    player.Trace(o.trace);
    const soak::Folders folders{o.dataDir, o.assetsDir};

    std::vector<std::string> faults;
    soak::Figures level;
    size_t heapFirst = 0, heapMax = 0;
    const auto began = std::chrono::steady_clock::now();
    long played = 0;
    for (long session = 1; session <= o.sessions && faults.empty(); ++session) {
        played = session;
        player.NewSession(static_cast<int>(session));
        const soak::Tally before = tally;
        soak::Problems problems;
        const int32_t engineSeed = dice.Seed();
        if (!soak::StartGame(folders, clock, engineSeed, problems, why)) {
            faults.push_back("the game did not start: " + why);
        }
        const soak::Figures start = soak::Live();
        // An exception out of the game would end the program: a crash, told with the steps before it.
        try {
            for (long step = 0; faults.empty() && step < o.steps && !engine::Application::IsQuitting(); ++step) {
                if (!player.Step(why)) faults.push_back(why);
                for (auto& p : problems.Take()) faults.push_back(p);
            }
        } catch (const std::exception& e) {
            faults.push_back(std::string("the game threw: ") + e.what());
            break;  // the world is mid-frame: nothing more can be checked
        }
        const bool quit = engine::Application::IsQuitting();
        soak::EndGame(clock);
        for (auto& p : problems.Take()) faults.push_back("at the end: " + p);
        const soak::Figures after = soak::Live();
        for (auto& p : soak::CheckSavesReadBack(o.dataDir, o.assetsDir)) faults.push_back(p);
        const size_t heap = soak::HeapInUse();

        std::printf(
            "session %ld: %ld steps (%ld taps, %ld holds, %ld drags, %ld waits, %ld clock moves), %s; at the start %s; "
            "after the end %zu objects, %zu timers, %zu tweens, %zu routines; heap in use %s\n",
            session, tally.steps - before.steps, tally.taps - before.taps, tally.holds - before.holds,
            tally.drags - before.drags, tally.waits - before.waits, tally.clockMoves - before.clockMoves,
            quit ? "the game quit" : "ended", Counts(start).c_str(), after.objects, after.timers, after.tweens,
            after.routines, MiB(heap).c_str());
        std::fflush(stdout);

        // Nothing the game made outlives its scene (a timer may still wait for its time).
        if (after.objects > 0) faults.push_back(fmt::format("{} engine objects outlived the scene", after.objects));
        // Memory: after the warm-up, every start is at the same level, and the
        // heap a session leaves behind stays within the tolerance.
        if (session == o.warmUp + 1) {
            level = start;
            heapFirst = heapMax = heap;
        } else if (session > o.warmUp) {
            if (!SameCounts(start, level))
                faults.push_back("the start is not at its level: " + Counts(start) + " (level " + Counts(level) + ")");
            heapMax = std::max(heapMax, heap);
            if (heap > heapFirst + static_cast<size_t>(o.heapToleranceKiB) * 1024)
                faults.push_back(fmt::format("the heap in use grew from {} to {} (tolerance {} KiB)", MiB(heapFirst),
                                             MiB(heap), o.heapToleranceKiB));
        }
    }
    engine::World::Reset();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    if (!faults.empty()) {
        std::printf("FAULT in session %ld:\n", played);
        for (const auto& f : faults) std::printf("  %s\n", f.c_str());
        std::printf("the last steps:\n");
        for (const auto& t : player.Trail()) std::printf("  %s\n", t.c_str());
        std::printf("%s\ndata folder kept: %s\n", Repeat(o, seed).c_str(), o.dataDir.c_str());
        return 1;
    }
    std::string heapLine = o.sessions > o.warmUp ? fmt::format("heap in use after the warm-up {} to {} (tolerance {} KiB)",
                                                               MiB(heapFirst), MiB(heapMax), o.heapToleranceKiB)
                                                 : std::string("no session after the warm-up to compare");
    std::printf("soak passed: %ld sessions, %ld steps, %ld week roll-overs, %zu screens seen, in %.1f s; %s\n",
                o.sessions, tally.steps, tally.rollOvers, player.Screens().size(), seconds, heapLine.c_str());
    std::string screens;
    for (const auto& name : player.Screens()) screens += (screens.empty() ? "" : ", ") + name;
    std::printf("screens seen: %s\n", screens.c_str());
    if (temporary && !o.keep) fs::remove_all(o.dataDir, ec);
    return 0;
}
