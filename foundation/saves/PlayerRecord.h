#pragma once
// The stored record of a fighter, as the saved challenge battle keeps it. The
// battle's Player derives from it and adds the behaviour and run-time links;
// the battle copies into and out of the record at set-up and save.
#include <memory>

#include "foundation/saves/CardData.h"
#include "foundation/types/Types.h"

class PlayerRecord {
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

    PlayerRecord() = default;
    PlayerRecord(const PlayerRecord&) = default;
    PlayerRecord& operator=(const PlayerRecord&) = default;
    virtual ~PlayerRecord() = default;

    // The skill resource, a property: the battle's fighter overrides
    // OnCrystalSet to recolour the skill buttons' costs.
    int crystal() const { return _crystal; }
    void crystal(int value) {
        _crystal = value;
        OnCrystalSet();
    }

protected:
    virtual void OnCrystalSet() {}

private:
    int _crystal = 0;

    template <class V>
    friend void StoreFields(V&, PlayerRecord&);
};

using PlayerRecordPtr = std::shared_ptr<PlayerRecord>;
