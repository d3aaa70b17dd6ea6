// kestrelmoor_soak: auto-plays many battles in a row through the front end, in
// all three modes in turn (a practice level, a dungeon deck, a challenge
// ladder that is quit and resumed), with random taps, holds, skills and
// escapes, and checks after every battle:
//   - the battle ended ("gameover"; a challenge may first be quit and resumed);
//   - both saves read back: the stored text parses and writes back as stored,
//     and what is stored is what the game holds;
//   - the fighter's values lie within their bounds;
//   - no object, timer, routine or tween is left from the battle before;
//   - the log holds no error.
//
//   kestrelmoor_soak [--battles N] [--seed S] [--mode M] [--data-dir DIR] [--allow-error TEXT]...
// N battles (default 30), random choices from seed S (default 1), the modes in
// turn or only M (practice, dungeon, challenge). The data folder is a new
// temporary one unless given. A log error holding one of the --allow-error
// texts is counted and named at the end instead of failing. Exit status 0 when
// every check held, 1 at the first that did not (with the battle, the check
// and what it found), 2 for a bad command line.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "battle/entry/BattleDebug.h"
#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StoredForm.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnim.h"
#include "support/autoplay/AutoPlayer.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;
// Items a dungeon deck may carry: heal, food, weapons, a shield, a trap.
constexpr int kItems[] = {200001, 250001, 100001, 100021, 100041, 150001, 370001};
constexpr int kRoles[] = {0, 1};

// Every object of the scene, parents first.
void ForEachObject(const std::function<void(engine::SceneObject*)>& visit) {
    std::function<void(engine::SceneObject*)> walk = [&](engine::SceneObject* o) {
        visit(o);
        for (size_t k = 0; k < o->ChildCount(); ++k) walk(o->Child(k));
    };
    for (engine::SceneObject* r : engine::Scene::Roots()) walk(r);
}

// A tween played by a TweenAnim stays with it to be played again; any other
// tween still there after a battle was left behind.
size_t LooseTweens() {
    size_t loose = 0;
    ForEachObject([&](engine::SceneObject* o) {
        size_t held = engine::Tweens::Of(o).size(), kept = o->GetComponents<engine::TweenAnim>().size();
        if (held > kept) loose += held - kept;
    });
    return loose;
}

struct Counts {
    size_t objects = 0, timers = 0, routines = 0, tweens = 0;
    bool operator==(const Counts&) const = default;
};
Counts Now() {
    return {engine::Scene::ObjectCount(), engine::Timer::Count(), engine::Routines::Count(), LooseTweens()};
}
std::string Text(const Counts& c) {
    return fmt::format("{} objects, {} timers, {} routines, {} loose tweens", c.objects, c.timers, c.routines, c.tweens);
}

// The objects that hold a tween, timer or routine now (for a failure's message).
std::string Holders() {
    std::string out;
    ForEachObject([&](engine::SceneObject* o) {
        size_t tweens = engine::Tweens::Of(o).size(), timers = engine::Timer::CountOf(o),
               routines = engine::Routines::CountOf(o);
        if (tweens || timers || routines)
            out += fmt::format("  {}: {} tweens, {} timers, {} routines\n", o->Path(), tweens, timers, routines);
    });
    return out;
}

// Every object's path, sorted (what a failure compares).
std::vector<std::string> Paths() {
    std::vector<std::string> out;
    ForEachObject([&](engine::SceneObject* o) { out.push_back(o->Path()); });
    std::sort(out.begin(), out.end());
    return out;
}

class Soak {
public:
    Soak(uint32_t seed, std::vector<std::string> allowed, int only)
        : _rng(seed), _allowed(std::move(allowed)), _only(only) {}

    // False with the reason in _failure.
    bool Run(int battles, const std::string& dir) {
        autoplay::StartGame(dir, R"({"mode": "试炼", "config": "practice_00_1"})");
        _debug = autoplay::DebugEntry();
        if (!_debug) return Fail("the scene placed no debug battle entry");
        _items = BattleDebug::GetAllItem();
        // The practice levels there are (probed before the log is watched: a missing one is logged).
        for (int stage = 0; stage < 20; ++stage)
            for (int step = 1; step <= 3; ++step)
                if (auto* c = Config::LvConfigs::Get(fmt::format("practice_{:02}_{}", stage, step))) _levels.push_back(c);
        if (_levels.empty()) return Fail("no practice level");
        _logId = engine::Log::OnMessage().Add([this](const std::string& text, engine::LogType type) {
            if (type != engine::LogType::Error) return;
            for (const std::string& a : _allowed)
                if (text.find(a) != std::string::npos) {
                    if (_allowedSeen.size() < 5 && std::find(_allowedSeen.begin(), _allowedSeen.end(), text) == _allowedSeen.end())
                        _allowedSeen.push_back(text);
                    ++_allowedCount;
                    return;
                }
            _errors.push_back(text);
        });
        for (int i = 1; i <= battles; ++i) {
            _battle = i;
            if (!PlayOne(_only >= 0 ? _only : i % 3)) return false;
        }
        std::printf("soak: %d battles (%d practice, %d dungeon, %d challenge, resumed %d times after a quit), every "
                    "check held\n",
                    battles, _played[0], _played[1], _played[2], _resumes);
        if (_allowedCount) {
            std::printf("soak: %d allowed log errors, such as:\n", _allowedCount);
            for (const std::string& e : _allowedSeen) std::printf("  %s\n", e.c_str());
        }
        return true;
    }

    const std::string& Failure() const { return _failure; }

private:
    bool Fail(const std::string& why) {
        static const char* const kModes[] = {"practice", "dungeon", "challenge"};
        _failure = fmt::format("battle {} ({}): {}", _battle, kModes[_mode], why);
        return false;
    }

    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }

    autoplay::Style RandomStyle() {
        autoplay::Style s;
        s.seed = static_cast<uint32_t>(_rng());
        s.useItems = Roll(2) == 0;
        s.escapeChance = 0.02f;
        s.holdChance = 0.05f;
        s.skillChance = 0.05f;
        s.equipsChance = 0.02f;
        return s;
    }

    void Practice() {
        _debug->type = BattleType::Practice;
        _debug->config = _levels[static_cast<size_t>(Roll(static_cast<int>(_levels.size())))];
    }

    void Dungeon() {
        _debug->type = BattleType::Dungeon;
        _debug->config = nullptr;
        _debug->monsterNum = 3 + Roll(6);
        _debug->useDebugCard = true;
        _debug->cards.clear();
        int kinds = 1 + Roll(4);
        for (int k = 0; k < kinds; ++k) {
            int id = kItems[Roll(static_cast<int>(std::size(kItems)))];
            for (const BattleDebug::CardListItem& item : _items)
                if (item.id == id) {
                    _debug->cards.push_back(item);
                    _debug->cards.back().number = 1 + Roll(2);
                }
        }
    }

    // A new climb with the fighter the challenge screen would store.
    void Challenge(int role) {
        _debug->type = BattleType::Challenge;
        _debug->config = nullptr;
        auto& data = *LocalData::stash->challengeData;
        data = ChallengeData{};
        data.playerId = role;
        data.battle->player = Player(role, ConfigRead::Get<int32_t>("角色表", role, "生命"),
                                     ConfigRead::Get<int32_t>("角色表", role, "攻击"),
                                     ConfigRead::Get<int32_t>("角色表", role, "护甲"))
                                  .ToRecord();
        LocalData::SaveStash();
    }

    bool PlayOne(int mode) {
        _mode = mode;
        int role = kRoles[Roll(static_cast<int>(std::size(kRoles)))];
        _debug->playerId = role;
        if (mode == 0) Practice();
        else if (mode == 1) Dungeon();
        else Challenge(role);
        autoplay::Style style = RandomStyle();
        // A challenge is quit now and then (up to three times) and resumed from its save.
        constexpr int kQuits = 3;
        autoplay::Outcome o;
        std::unique_ptr<autoplay::AutoPlayer> player;
        for (int entry = 0; entry <= kQuits; ++entry) {
            style.quitChance = mode == 2 && entry < kQuits ? 0.03f : 0;
            style.seed += 1;
            player = std::make_unique<autoplay::AutoPlayer>(style);
            if (!player->Command("debug-battle", kFrame)) return Fail("debug-battle was refused");
            o = player->Play(kFrame);
            if (!o.quit) break;
            ++_resumes;
            for (int f = 0; f < 60; ++f) engine::FrameLoop::Step(kFrame);
        }
        if (!o.over) return Fail(o.quit ? "a challenge quit without a quit asked for" : o.stuck);
        if (!player->Continue(kFrame)) return Fail("no Continue on the result panel\n" + player->Screen());
        // Whatever the end left behind has its moment to go.
        for (int f = 0; f < 180; ++f) engine::FrameLoop::Step(kFrame);
        ++_played[mode];
        return Check(mode);
    }

    // The stored text parses and writes back as stored, and is what the game holds.
    template <class T>
    bool ReadsBack(const std::string& key, const std::string& text, const T* held) {
        try {
            std::shared_ptr<T> read = StoredForm::Read<T>(text);
            // Nothing stored: the game holds nothing, or a new record not worth storing yet.
            if (!read) return !held || StoredForm::Write(*held) == StoredForm::Write(T{}) ||
                              Fail(key + ": the game holds a changed one, nothing is stored");
            if (StoredForm::Write(*read) != text) return Fail(key + " does not write back as it was stored");
            if (!held || StoredForm::Write(*held) != text) return Fail(key + ": what is stored is not what the game holds");
        } catch (const StoredForm::Error& e) {
            return Fail(key + " cannot be read back: " + e.what());
        }
        return true;
    }

    bool Check(int mode) {
        if (!_errors.empty()) return Fail("the log has an error: " + _errors.front());
        if (!ReadsBack<StashSave>(LocalData::STASH_KEY, LocalData::StashText(), LocalData::stash.get()) ||
            !ReadsBack<CacheSave>(LocalData::CACHE_KEY, LocalData::CacheText(), LocalData::cache.get()))
            return false;
        const BattleRoot* r = BattleRoot::inst;
        const Player* p = r ? r->player.get() : nullptr;
        if (!p) return Fail("no fighter after the battle");
        auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
        if (!within(p->hp, 0, p->hpTotal) || !within(p->jumpTimes, 0, p->maxJumpTimes) ||
            !within(p->crystal(), 0, std::max(p->crystalTotal, 0)) || p->keys < 0 || p->atkAddRound < 0 ||
            p->defAddRound < 0)
            return Fail(fmt::format("the fighter is out of bounds: hp {}/{}, stamina {}/{}, skill {}/{}, keys {}, "
                                    "weapon durability {}, shield durability {}",
                                    p->hp, p->hpTotal, p->jumpTimes, p->maxJumpTimes, p->crystal(), p->crystalTotal,
                                    p->keys, p->atkAddRound, p->defAddRound));
        // Each mode leaves the same world behind every time.
        Counts now = Now();
        Counts& before = _left[mode];
        std::vector<std::string> paths = Paths();
        if (before.objects && !(now == before)) {
            std::vector<std::string> added;
            std::set_difference(paths.begin(), paths.end(), _paths[mode].begin(), _paths[mode].end(),
                                std::back_inserter(added));
            std::string objects;
            for (const std::string& a : added) objects += "  " + a + "\n";
            return Fail(fmt::format("left behind: {} after the last battle of this mode, {} now; new objects\n{}"
                                    "held by\n{}",
                                    Text(before), Text(now), objects, Holders()));
        }
        before = now;
        _paths[mode] = std::move(paths);
        return true;
    }

    std::mt19937 _rng;
    BattleDebug* _debug = nullptr;
    std::vector<BattleDebug::CardListItem> _items;
    std::vector<Config::LvConfig*> _levels;
    engine::HandlerId _logId = 0;
    std::vector<std::string> _errors;
    std::vector<std::string> _allowed, _allowedSeen;
    int _allowedCount = 0;
    int _only = -1;  // one mode only: 0 practice, 1 dungeon, 2 challenge
    Counts _left[3];
    std::vector<std::string> _paths[3];
    int _battle = 0, _mode = 0;
    int _played[3] = {}, _resumes = 0;
    std::string _failure;
};

}  // namespace

int main(int argc, char** argv) {
    int battles = 30;
    uint32_t seed = 1;
    std::string dir;
    std::vector<std::string> allowed;
    int only = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--battles" && more) battles = std::atoi(argv[++i]);
        else if (a == "--seed" && more) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--data-dir" && more) dir = argv[++i];
        else if (a == "--allow-error" && more) allowed.emplace_back(argv[++i]);
        else if (a == "--mode" && more) {
            std::string m = argv[++i];
            only = m == "practice" ? 0 : m == "dungeon" ? 1 : m == "challenge" ? 2 : -2;
            if (only == -2) {
                std::fprintf(stderr, "kestrelmoor_soak: --mode is practice, dungeon or challenge\n");
                return 2;
            }
        }
        else {
            std::fprintf(stderr, "usage: kestrelmoor_soak [--battles N] [--seed S] [--mode M] [--data-dir DIR] [--allow-error TEXT]...\n");
            return 2;
        }
    }
    if (battles <= 0) {
        std::fprintf(stderr, "kestrelmoor_soak: --battles needs a count above 0\n");
        return 2;
    }
    bool temporary = dir.empty();
    if (temporary) {
        std::string tmpl = (fs::temp_directory_path() / "km-soak-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "kestrelmoor_soak: cannot make a data folder\n");
            return 1;
        }
        dir = tmpl;
    }
    Soak soak(seed, allowed, only);
    bool ok = soak.Run(battles, dir);
    engine::Scene::Unload();
    if (temporary) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    if (!ok) std::fprintf(stderr, "soak: %s\n", soak.Failure().c_str());
    return ok ? 0 : 1;
}
