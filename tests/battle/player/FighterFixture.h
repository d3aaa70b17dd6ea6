#pragma once
// A fighter and board slots set by hand on the game scene's controller, for
// the fighter's rules without a whole battle set-up.
#include <memory>
#include <string>

#include "battle/BattleFixture.h"
#include "foundation/tables/ConfigRead.h"

namespace fightertest {

inline constexpr int CINDER_FIEND = 10702;  // 恶魔种, "DEBUFF" buff10009
inline constexpr int LOST_KNIGHT = 11201;   // 英雄种
inline constexpr int WYRMLING = 11401;      // 古龙种
inline constexpr int SPIKE_PIT = 11501;     // 陷阱种
inline constexpr int WOODEN_COFFER = 30001;  // a chest
inline constexpr int LEECHING_DIRK = 100003;  // one-handed, "BuffID" buff10013
inline constexpr int OAK_SHIELD = 150002;

class FighterFixture : public battletest::BattleFixture {
protected:
    // A fighter of the role as the set-up makes it (hit points filled), held
    // by the controller.
    Player& NewFighter(int role = battletest::MAELIS) {
        auto p = std::make_shared<Player>(role, ConfigRead::Get<int32_t>("角色表", role, "生命"),
                                          ConfigRead::Get<int32_t>("角色表", role, "攻击"),
                                          ConfigRead::Get<int32_t>("角色表", role, "护甲"));
        p->hp = p->hpTotal;
        p->root = &Root();
        Root().player = p;
        return *p;
    }

    // A live monster in the slot, with the fields the card's loading sets.
    Card& PutMonster(int slot, int id) {
        Card& c = Slot(slot);
        c.cardData = Monster(id);
        c.config = ConfigRead::GetEntity("魔物表", id);
        c.mt = ConfigRead::Get<MonsterType>("魔物表", id, "类型");
        c.boxType = c.mt == MonsterType::宝箱种 ? BoxType::Wooden : BoxType::None;
        c.isMon = true;
        c.debuffed = false;
        c.cardType = CardType::魔物;
        c.cardId = id;
        c.hp = c.cardData->hp;
        c.damage = c.cardData->damage;
        return c;
    }

    // A live item card in the slot.
    Card& PutItem(int slot, int id) {
        Card& c = Slot(slot);
        c.cardData = Item(id);
        c.config = ConfigRead::GetEntity("道具表", id);
        c.mt = MonsterType::None;
        c.boxType = BoxType::None;
        c.isMon = false;
        c.cardType = c.cardData->type;
        c.cardId = id;
        return c;
    }

    // Every slot spent.
    void ClearBoard() {
        for (int i = 0; i < BattleRoot::SLOTS; ++i) {
            Slot(i).cardType = CardType::Used;
            Slot(i).isMon = false;
        }
    }
};

}  // namespace fightertest
