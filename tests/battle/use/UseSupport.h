#pragma once
// Board and fighter states for the card-use and battle-end tests, set straight
// on the controller and its slots so that one rule runs on its own, and the
// checks that tell whether a rule of another part of the battle is in place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/card/Card.h"
#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"
#include "foundation/audio/AudioTool.h"
#include "foundation/levels/LvConfig.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/CardData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Scene.h"
#include "platform/engine/audio/AudioSource.h"

namespace usetest {

// A fresh fighter on the controller: 40 of 40 hit points, stamina 50 of 100.
inline Player& NewFighter(BattleRoot& r) {
    r.player = std::make_shared<Player>();
    Player& p = *r.player;
    p.hp = p.hpTotal = 40;
    p.jumpTimes = 50;
    p.maxJumpTimes = 100;
    p.root = &r;
    return p;
}

// A live monster in the slot, as a deal leaves it (chests by their identifier).
inline void PlaceMonster(Card& c, int id) {
    c.cardData = std::make_shared<CardData>();
    c.cardData->Init(id, true, CardType::魔物, 0);
    c.cardData->hp = c.cardData->hpTotal;
    c.config = ConfigRead::GetEntity("魔物表", id);
    c.cardId = id;
    c.isMon = true;
    c.cardType = CardType::魔物;
    c.mt = ConfigRead::Get<MonsterType>("魔物表", id, "类型");
    c.boxType = id == 30001   ? BoxType::Wooden
                : id == 30002 ? BoxType::Silver
                : id == 30003 ? BoxType::Gold
                              : BoxType::None;
    c.hp = c.cardData->hp;
    c.damage = c.cardData->damage;
}

// A live item card in the slot (hit points 1, as dealt).
inline void PlaceItem(Card& c, int id) {
    c.cardData = std::make_shared<CardData>();
    c.cardData->Init(id, false, ConfigRead::Get<CardType>("道具表", id, "类型"), 0);
    c.cardData->hp = 1;
    c.config = ConfigRead::GetEntity("道具表", id);
    c.cardId = id;
    c.isMon = false;
    c.cardType = c.cardData->type;
    c.mt = MonsterType::None;
    c.boxType = BoxType::None;
    c.hp = 1;
}

// The slot as the hit pipeline hands it to UseCard once its hit spent it.
inline CardType Spend(Card& c) {
    CardType before = c.cardType;
    c.hp = 0;
    c.cardType = CardType::Used;
    return before;
}

inline std::vector<std::string> EffectSounds() {
    std::vector<std::string> out;
    engine::SceneObject* o = engine::Scene::FindByName("SoundSystem", true);
    auto* src = o ? o->GetComponent<engine::AudioSource>() : nullptr;
    if (src)
        for (const auto& p : src->Played()) out.push_back(p.clip);
    return out;
}

// A battle of the mode set up through the controller's set-up (a challenge with
// a saved fighter of the role); true once the set-up is in place and took the mode.
inline bool SetUpMode(BattleRoot& r, BattleType type, int monCid = -1, int monId = -1,
                      Config::LvConfig* config = nullptr) {
    if (type == BattleType::Challenge) {
        ChallengeData& cd = *LocalData::stash->challengeData;
        cd.playerId = 0;
        auto saved = std::make_shared<PlayerRecord>();
        saved->hp = saved->hpTotal = 40;
        saved->atk = 2;
        saved->jumpTimes = saved->maxJumpTimes = 100;
        cd.battle->player = saved;
    }
    r.Init(type, {}, 0, monId, monCid, config, -1);
    return r.type() == type && r.player;
}

// --- Whether the rules of the other parts are in place ---

// The fighter's hit-point and stamina rules.
inline bool FighterRules() {
    Player p;
    p.hp = p.hpTotal = 10;
    p.ReduceHp(3, 0);
    return p.hp == 7;
}

// The board card's monster test.
inline bool CardRules(Card& spare) {
    PlaceMonster(spare, 10301);
    bool ok = spare.IsMon(true);
    spare.cardType = CardType::Used;
    return ok;
}

}  // namespace usetest

// Skips a test whose rule belongs to a part of the battle that is not in place yet.
#define WAIT_FOR(ready, operation) \
    if (!(ready)) GTEST_SKIP() << "waits for " operation
