#pragma once
// Support for the tests of the deal, the card face and the battle display: a
// fighter and board slots set directly (without the set-up), the free stream
// replayed from a counter, routines run to their end, and checks whether the
// rules of other parts that a test needs are in place.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/entry/BattleCons.h"
#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/routine/Routine.h"
#include "support/TestWorld.h"

// Skips a test that needs another part's rules until they are in place.
#define DEALTEST_WAITS_FOR(landed, what) \
    if (!(landed)) GTEST_SKIP() << "waits for " << (what)

namespace dealtest {

// The free stream from a counter, drawn as G::Ram draws; the live counter is kept.
class Replay {
public:
    explicit Replay(int counter) : _counter(counter) {}
    int Ram(int min, int max) {
        return Draw<int>([&] { return G::Ram(min, max); });
    }
    float Ram(float min, float max) {
        return Draw<float>([&] { return G::Ram(min, max); });
    }
    template <class T>
    void Shuffle(std::vector<T>& list) {
        Draw<int>([&] {
            G::ListRandom(list);
            return 0;
        });
    }
    // The cards a deal takes from the pool, one random card per slot.
    std::vector<CardDataPtr> Picks(std::vector<CardDataPtr>& pool, int n) {
        std::vector<CardDataPtr> out;
        for (int k = 0; k < n && !pool.empty(); ++k) {
            int i = Ram(0, static_cast<int>(pool.size()));
            out.push_back(pool[static_cast<size_t>(i)]);
            pool.erase(pool.begin() + i);
        }
        return out;
    }
    int Counter() const { return _counter; }

private:
    template <class R, class F>
    R Draw(F f) {
        int keep = GameContext::ramSeed;
        GameContext::ramSeed = _counter;
        R v = f();
        _counter = GameContext::ramSeed;
        GameContext::ramSeed = keep;
        return v;
    }
    int _counter;
};

// The first counter from `from` on whose draws `ok` holds; -1 when none does.
inline int FindCounter(const std::function<bool(Replay&)>& ok, int from = battletest::FIXED_SEED) {
    for (int c = from; c < from + 200000; ++c) {
        Replay r(c);
        if (ok(r)) return c;
    }
    return -1;
}

// A fighter for tests that skip the set-up.
inline Player& PutFighter(BattleRoot& r, int hp = 30, int hpTotal = 30) {
    r.player = std::make_shared<Player>();
    r.player->hp = hp;
    r.player->hpTotal = hpTotal;
    r.player->root = &r;
    return *r.player;
}

// Loads a slot with the fields a card's own reset gives it, without its face.
inline void Load(Card& slot, const CardDataPtr& data) {
    bool monster = data->type == CardType::魔物;
    slot.cardData = data;
    slot.cardId = data->id;
    slot.isMon = monster;
    slot.cardType = data->type;
    slot.hp = data->hp;
    slot.damage = data->damage;
    slot.damageAddit = 0;
    slot.config = ConfigRead::GetEntity(monster ? "魔物表" : "道具表", data->id);
    slot.mt = monster && slot.config ? slot.config->Get<MonsterType>("类型") : MonsterType::None;
    const BoxType* box = BattleCons::BoxIds().get(data->id);
    slot.boxType = monster && box ? *box : BoxType::None;
}

// Every slot spent and empty, as before a battle's first deal.
inline void SpendAll(BattleRoot& r) {
    for (auto& c : r.cards) {
        c->cardType = CardType::Used;
        c->cardData = nullptr;
    }
}

// Starts the routine on the controller and runs frames until it ends.
inline bool RunToEnd(BattleRoot& r, engine::Routine routine, int maxFrames = 600) {
    engine::RoutineHandle h = r.StartRoutine(std::move(routine));
    for (int i = 0; i < maxFrames && engine::Routines::IsRunning(h); ++i) testsupport::Frames(1);
    return !engine::Routines::IsRunning(h);
}

// --- Whether the rules of other parts are in place ---

// The buff list finds a listed buff.
inline bool BuffListLanded(BattleRoot& r) {
    auto probe = std::make_shared<Buffs::Buff>();
    probe->id = "buff10030";
    probe->round = 2;
    r.buffs.push_back(probe);
    bool found = r.buffMgr.Contains("buff10030");
    r.buffs.pop_back();
    return found;
}

// A card's hurt tween ends its animation.
inline bool HurtEndLanded(Card& c) {
    int hp = c.hp;
    c.hp = 1;
    c.onAnim = true;
    c.OnHurtAnimEnd();
    bool landed = !c.onAnim;
    c.hp = hp;
    c.onAnim = false;
    return landed;
}

}  // namespace dealtest
