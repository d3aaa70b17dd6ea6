/*
 * Plays a battle unattended: it captures the screen as numbered elements, chooses one and sends a
 * "tap" or "hold" command line for it. Play calls Decide when the board is idle, and now and then
 * when it is busy, until a graph event sets _over or _quit. A card whose tap leaves the Board
 * snapshot unchanged has its slot marked in _refused and is passed over until something changes.
 * Choices draw on one seeded generator, so adding or reordering draws changes what a given seed
 * plays.
 */
#include "support/autoplay/AutoPlayer.h"

#include <array>
#include <ctime>
#include <fstream>
#include <vector>

#include <fmt/format.h>

#include "battle/buffs/BuffIcon.h"
#include "battle/card/Card.h"
#include "battle/entry/BattleDebug.h"
#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"
#include "battle/control/BattleSceneNames.h"
#include "battle/skills/SkillBtn.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "content/ContentTables.h"
#include "scene/GameScene.h"
#include "platform/vscript/GraphEvents.h"

namespace autoplay {
namespace {

// While the battle holds its input the screen is looked at this often (frames),
// for a notice or dialog that waits for the player.
constexpr int BUSY_LOOK = 30;

// No battle counts as busy, so Play keeps stepping frames until there is one, and code past a Busy
// check may use the pointer.
bool Busy(const BattleRoot* r) { return !r || r->guiBlock || r->blockClick || r->IsSomeCardOnAnim(); }

// What a decision compares before and after: a tap that changed none of it was refused.
struct Board {
    // Slots without a card stay zero, so a card that disappears shows up as a change.
    std::array<int, BattleRoot::SLOTS> type{}, hp{}, id{};
    int playerHp = 0, round = 0, weapon = 0, shield = 0, keys = 0;
    bool operator==(const Board&) const = default;
};

// Without a battle the result is all zeros, which also differs from a board with cards on it.
Board Look(const BattleRoot* r) {
    Board b;
    if (!r) return b;
    for (size_t i = 0; i < r->cards.size() && i < b.type.size(); ++i)
        if (const Card* c = r->cards[i].Get()) {
            b.type[i] = static_cast<int>(c->cardType);
            b.hp[i] = c->hp;
            b.id[i] = c->cardId;
        }
    if (const Player* p = r->player.get()) {
        b.playerHp = p->hp;
        b.weapon = p->weaponId;
        b.shield = p->shieldId;
        b.keys = p->keys;
    }
    b.round = r->round;
    return b;
}

}  // namespace

// The reset comes first because it would undo the registrations and the data path; both must be in
// place when the scene loads.
void StartGame(const std::string& dir, const std::string& debugBattle) {
    engine::World::Reset();
    ContentTables::RegisterAll();
    engine::Log::SetEcho(false);
    engine::Paths::SetPersistentDataPath(dir);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the scene loads.
    if (!debugBattle.empty()) std::ofstream(dir + "/" + BattleDebug::SETTINGS_FILE) << debugBattle;
    GameScene::Load();
    engine::FrameLoop::Step(1.0f / 60);
}

// CPU time of the calling thread, so waiting and the work of other threads do not count.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

BattleDebug* DebugEntry() {
    engine::SceneObject* o = engine::Scene::FindByName(BattleDebug::OBJECT_NAME, true);
    return o ? o->GetComponent<BattleDebug>() : nullptr;
}

// The events arrive while frames run, so the handler only records them and the loops in Play and
// Decide look at the flags.
AutoPlayer::AutoPlayer(Style style) : _style(style), _rng(style.seed) {
    _listener = vscript::GraphEvents::OnRaised().Add([this](const vscript::RaisedEvent& e) {
        if (e.name == BattleSceneNames::EVT_GAMEOVER) {
            _over = true;
            // A missing argument or one of another type gives a null pointer and is recorded as
            // -1.
            const BattleResult* r = e.args.empty() ? nullptr : e.args[0].Get<BattleResult>();
            _result = r ? static_cast<int>(*r) : -1;
        } else if (e.name == BattleSceneNames::EVT_END) {
            _quit = true;
        }
    });
}

// The handler captured this and must not outlive the player.
AutoPlayer::~AutoPlayer() { vscript::GraphEvents::OnRaised().Remove(_listener); }

// A chance of zero or less returns before drawing, so a habit that is switched off takes nothing
// from the random sequence.
bool AutoPlayer::Chance(float p) {
    if (p <= 0) return false;
    float roll = std::uniform_real_distribution<float>(0, 1)(_rng);
    return roll < p;
}

// n must be at least 1; callers check that their list is not empty first.
int AutoPlayer::Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }

// A line that does not parse is not counted and runs nothing. One that parses counts as an action
// even if the game then ignores it.
bool AutoPlayer::Command(const std::string& line, float dt) {
    frontend::Plan plan = _commands.Parse(line);
    if (!plan.error.empty()) return false;
    ++_actions;
    frontend::RunSteps(plan, dt);
    return true;
}

std::string AutoPlayer::Screen() {
    _commands.View().Capture();
    return _commands.View().Render();
}

// Dialogs and panels are answered before the Busy check, because they may be what holds the input.
AutoPlayer::Act AutoPlayer::Decide(float dt) {
    BattleRoot* r = BattleRoot::inst;
    frontend::ScreenView& view = _commands.View();
    double t0 = CpuSeconds();
    view.Capture();
    _lookSeconds += CpuSeconds() - t0;
    if (view.Blocked()) return Act::None;
    std::vector<const frontend::Element*> cards, skills, buffs;
    int close = 0, cont = 0, confirm = 0, cancel = 0, escape = 0, quit = 0, equips = 0;
    for (const frontend::Element& e : view.Elements()) {
        engine::SceneObject* o = e.object.Get();
        // Zero stands for "not on screen" in the variables above, so elements without a number are
        // skipped, as are those whose object is gone.
        if (!e.number || !o) continue;
        const std::string& name = o->Name();
        if (name == "btn_close") close = e.number;
        else if (name == "btn_continue") cont = e.number;
        else if (name == "btn_confirm") confirm = e.number;
        else if (name == "btn_cancel") cancel = e.number;
        else if (name == "btn_escape") escape = e.number;
        else if (name == "btn_quit") quit = e.number;
        else if (name == "btn_equips") equips = e.number;
        else if (o->GetComponent<Card>()) cards.push_back(&e);
        else if (o->GetComponent<SkillBtn>()) skills.push_back(&e);
        else if (o->GetComponent<BuffIcon>()) buffs.push_back(&e);
    }
    auto tap = [&](int n) { return Command(fmt::format("tap {}", n), dt) ? Act::Acted : Act::None; };

    // What waits for the player first: dialogs, notices, open panels.
    if (confirm) {
        // A dialog offering both buttons is confirmed only if the player has just tapped quit, and
        // cancelled otherwise. One with Confirm alone has to be confirmed. Clearing the flag makes
        // one quit answer one dialog.
        bool yes = _quitAsked || !cancel;
        _quitAsked = false;
        return tap(yes ? confirm : cancel);
    }
    // Once the battle is over, Continue() taps this button instead.
    if (cont && !_over) return tap(cont);
    if (close) return tap(close);
    if (Busy(r)) return Act::None;

    if (escape && Chance(_style.escapeChance)) return tap(escape);
    // A negative limit turns this off. _actions counts over the player's whole life, not per call
    // of Play.
    bool due = _style.quitAfterActions >= 0 && _actions >= _style.quitAfterActions;
    if (quit && (due || Chance(_style.quitChance))) {
        _quitAsked = true;
        return tap(quit);
    }
    if (equips && Chance(_style.equipsChance)) return tap(equips);
    if (!skills.empty() && Chance(_style.skillChance)) {
        const frontend::Element* s = skills[static_cast<size_t>(Pick(static_cast<int>(skills.size())))];
        // A short tap uses it; a long press shows what it does.
        bool hold = Chance(0.5f);
        return Command(hold ? fmt::format("hold {} 0.6", s->number) : fmt::format("tap {}", s->number), dt) ? Act::Acted
                                                                                                          : Act::None;
    }
    // With buffs on screen, half of these go to a buff and the rest to a card. With neither, the
    // turn falls through to normal play.
    if (Chance(_style.holdChance)) {
        if (!buffs.empty() && Chance(0.5f)) return tap(buffs[static_cast<size_t>(Pick(static_cast<int>(buffs.size())))]->number);
        if (!cards.empty()) {
            const frontend::Element* c = cards[static_cast<size_t>(Pick(static_cast<int>(cards.size())))];
            return Command(fmt::format("hold {} 1", c->number), dt) ? Act::Acted : Act::None;
        }
    }

    // Items first (when asked), then the first live monster, by slot.
    const frontend::Element* item = nullptr;
    const frontend::Element* monster = nullptr;
    for (const frontend::Element* e : cards) {
        const Card* c = e->object->GetComponent<Card>();
        // The shift binds before the &: for slot 3 this tests bit 3 of the mask.
        if (c->cardType == CardType::Used || (_refused >> c->cardIdx & 1u)) continue;
        if (c->cardType == CardType::魔物) {
            if (!monster) monster = e;
        } else if (!item) {
            item = e;
        }
    }
    // A monster comes first unless items are asked for and one is there. With no monster left, an
    // item is taken even when useItems is off.
    const frontend::Element* pick = _style.useItems && item ? item : monster ? monster : item;
    if (pick) {
        // Read before the tap, which may remove the card.
        int slot = pick->object->GetComponent<Card>()->cardIdx;
        Board before = Look(r);
        Act a = tap(pick->number);
        // Let what the tap started run out before judging it.
        for (int i = 0; i < 600 && Busy(BattleRoot::inst) && !_over && !_quit; ++i) engine::FrameLoop::Step(dt);
        // With slot 2 refused, the mask gains 1 << 2 = 4. Any change clears the whole mask, since
        // cards refused earlier may now be accepted.
        if (Look(BattleRoot::inst) == before) _refused |= 1u << slot;
        else _refused = 0;
        return a;
    }
    // Nothing the board takes: move on.
    if (escape) {
        // The board may differ afterwards, so refused slots get another try.
        _refused = 0;
        return tap(escape);
    }
    return Act::None;
}

Outcome AutoPlayer::Play(float dt, int maxFrames) {
    _over = _quit = false;
    _result = -1;
    _refused = 0;
    int start = _actions;
    // Frames are taken from the engine's counter because commands and the wait inside Decide step
    // frames too, not just this loop.
    uint64_t first = engine::GameTime::FrameCount();
    int idle = 0;
    while (!_over && !_quit && !engine::Application::IsQuitting()) {
        int frames = static_cast<int>(engine::GameTime::FrameCount() - first);
        if (frames >= maxFrames) break;
        // When busy, idle goes up by one each pass and every 30th pass looks at the screen. It is
        // not reset when the board frees up.
        bool busy = Busy(BattleRoot::inst);
        // Idle: decide now; busy: a look now and then for what waits for the player.
        if ((!busy || ++idle % BUSY_LOOK == 0) && Decide(dt) == Act::Acted) continue;
        // Reached when nothing was tapped; without this step the frame count would stand still and
        // the limit would not be met.
        engine::FrameLoop::Step(dt);
    }
    Outcome o;
    o.over = _over;
    o.quit = _quit;
    o.result = _result;
    o.frames = static_cast<int>(engine::GameTime::FrameCount() - first);
    o.actions = _actions - start;
    // Both flags are also false when the application quits by itself, so that is reported here
    // too.
    if (!_over && !_quit) o.stuck = fmt::format("no end after {} frames; the screen:\n{}", o.frames, Screen());
    return o;
}

// Each pass looks afresh, because closing a panel or stepping a frame can change the element
// numbers. False means that Continue did not appear within 600 passes, or that its tap did not
// parse.
bool AutoPlayer::Continue(float dt) {
    frontend::ScreenView& view = _commands.View();
    // The result panel waits for its end sequence; look until Continue is there.
    for (int i = 0; i < 600; ++i) {
        view.Capture();
        int close = 0, cont = 0;
        for (const frontend::Element& e : view.Elements()) {
            if (!e.number || !e.object) continue;
            if (e.object->Name() == "btn_close") close = e.number;
            if (e.object->Name() == "btn_continue") cont = e.number;
        }
        // A panel left open over the result goes first.
        if (close) Command(fmt::format("tap {}", close), dt);
        else if (cont) return Command(fmt::format("tap {}", cont), dt);
        else engine::FrameLoop::Step(dt);
    }
    return false;
}

}  // namespace autoplay
