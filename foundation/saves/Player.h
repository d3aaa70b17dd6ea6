#pragma once
// The battle's copy of a role as a fighter. The saved challenge battle keeps
// one, so its stored fields live here; the behaviour belongs to the battle layer.
#include <functional>
#include <memory>

#include "foundation/saves/CardData.h"
#include "foundation/types/Types.h"

class BattleRoot;

class Player {
public:
    // Stored fields, in their stored order (the property crystal follows them).
    int hp = 0;
    int hpTotal = 0;
    int atk = 0;
    int def = 0;
    int atkAdd = 0;
    int atkAddRound = 0;
    int atkAddOverflow = 0;
    int atkRoundOverflow = 0;
    int crystalTotal = 0;
    int lv = 0;
    int exp = 0;
    int weaponId = 0;
    int shieldId = 0;
    int atkAddRoundTotal = 0;
    int defAddOverflow = 0;
    int defRoundOverflow = 0;
    int defAdd = 0;
    int defAddRound = 0;
    int defAddRoundTotal = 0;
    float healExt = 0;
    CardDataPtr wCd;
    CardDataPtr sCd;
    float accurate = 0;
    int block = 0;
    PlayerState state = PlayerState::Alive;
    int playerId = 0;
    float dodge = 0;
    float crit = 0;
    int healRound = 0;
    int curse = 0;
    int jumpTimes = 0;
    int maxJumpTimes = 0;
    int jumpRoundAdd = 0;
    int talentHpTotal = 0;
    int talentAtk = 0;
    int talentDef = 0;
    int talentWeaponDur = 0;
    int talentShieldDur = 0;
    int keys = 0;
    bool initBySkills = false;
    MiniCardType weaponType = MiniCardType::None;
    int wPower = 0;

    // Not stored.
    BattleRoot* root = nullptr;

    // The skill resource. Writing it with a battle attached calls onCrystalSet,
    // which the battle layer sets to recolour the skill buttons' costs.
    int crystal() const { return _crystal; }
    void crystal(int value) {
        _crystal = value;
        if (root && onCrystalSet) onCrystalSet(*this);
    }
    static inline std::function<void(Player&)> onCrystalSet;

private:
    int _crystal = 0;

    template <class V>
    friend void StoreFields(V&, Player&);
};

using PlayerPtr = std::shared_ptr<Player>;
