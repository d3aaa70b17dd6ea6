#pragma once
// The passive skills: never used from their button, they join the battle's
// events when made and leave them in Dispose.
#include <string>

#include "content/skills/SkillSupport.h"
#include "platform/routine/Routine.h"

namespace Skills {

// Skill resource for every kill, more for elite and frozen monsters.
class skill003 : public SkillBase {
public:
    skill003();
    void Dispose() override { _subs.Release(); }
    void OnCardUsed(Card* card, CardType ct, bool dodge, bool palsy);

private:
    int _killAdd = 20;
    int _frozenAddit = 10;
    int _skill003_1Add = 5;
    int _skill003_2Add = 5;
    int _skill003_3Add = 5;
    Subscriptions _subs;
};

// The skill resource drains each counted round, more for every active use.
class skill004 : public SkillBase {
public:
    skill004();
    void Init() override;
    void Dispose() override { _subs.Release(); }
    void Clear() override;
    void OnRoundInc();
    void RefreshDesc();
    // The drain of the next counted round.
    int Drain() const;

private:
    int _reduceRound = 5;
    int _skill004_1Add = -1;
    int _skill003_4Add = 10;
    int _skill004_2Add = 30;
    Subscriptions _subs;
};

// A wand put on gets extra durability.
class skill005 : public SkillBase {
public:
    skill005();
    void Dispose() override { _subs.Release(); }
    void OnWeapon(Card* card, Player* player);

private:
    int _skill005_1Add = 5;
    int _addDur = 10;
    Subscriptions _subs;
};

// Blocks a monster's answer to the player's tap, a few times a round.
class skill006 : public SkillBase {
public:
    static inline const std::string VFX_PATH = "Skill_fx/role_1_effect_1.prefab";

    skill006();
    void Dispose() override { _subs.Release(); }
    void OnRoundInc();
    void OnCardUsed(Card* card, HurtActive active, bool& dodge, bool& safeHit, bool palsy);
    int Times() const { return _times; }
    float OverlapAdd() const { return _overlapAdd; }

private:
    float _prob = 0.5f;
    int _roundMaxTimes = 3;
    int _costOnce = 1;
    float _skill006_1AddProb = 0.1f;
    int _skill006_2AddTimes = 1;
    float _skill006_3Prob = 0.15f;
    float _skill006_4Overlap = 0.1f;
    float _overlapAdd = 0;
    int _times = 0;
    Subscriptions _subs;
};

// More stamina, and stamina from rounds, weapons and heals with talents.
class skill007 : public SkillBase {
public:
    skill007();
    void Init() override;
    void Dispose() override { _subs.Release(); }
    void OnRoundInc();
    void OnCardUsed(Card* card, CardType ct, bool dodge, bool palsy);

private:
    int _add = 50;
    int _skill007_1Add = 50;
    int _skill007_2Add = 5;
    int _skill007_3Add = 5;
    int _skill007_4Add = 5;
    Subscriptions _subs;
};

// Skill resource by chance each round and per shield; a tap on a monster may
// drain it.
class skill008 : public SkillBase {
public:
    static inline const std::string VFX_PATH = "Skill_fx/role_1_effext_2.prefab";

    skill008();
    void Init() override;
    void Dispose() override { _subs.Release(); }
    void OnRoundInc();
    void OnCardUsed(Card* card, CardType ct, bool dodge, bool palsy);
    void PlayEffect();

private:
    // The flash, the log line and the clamped display after a change.
    void Changed();

    float _roundProb = 0.5f;
    int _roundAdd = 1;
    float _shieldProb = 1.0f;
    int _shieldAdd = 1;
    float _monsterProb = 0.05f;
    int _monsterAdd = -1;
    float _skill008_1Prob = 0.2f;
    int _skill008_2Times = 3;
    int _skill008_3ShieldAdd = 1;
    float _skill008_3Prob = 0.25f;
    float _skill008_3RoundProb = 0.1f;
    float _skill008_4Prob = 0.05f;
    Subscriptions _subs;
};

// A curse at the start of every round advance with monsters standing, growing
// by chance; its damage is kept with the saved challenge battle.
class skill009 : public SkillBase {
public:
    skill009();
    void Init() override;
    void Dispose() override { _subs.Release(); }
    std::optional<std::vector<int>> Stash() override { return std::vector<int>{_val}; }
    void Apply(const std::vector<int>& vals) override;
    void Clear() override;
    void OnRoundInc();
    void RefreshDesc();
    int Val() const { return _val; }
    float SeriousProb() const { return _seriousProb; }

private:
    int _originVal = 1;
    int _val = 1;
    int _serious = 1;
    float _prob = 0.5f;
    float _skill009_1Prob = -0.1f;
    int _skill009_2Add = 20;
    float _seriousProb = 1.0f;
    Subscriptions _subs;
};

// A shield put on gets extra defence (and durability with a talent).
class skill010 : public SkillBase {
public:
    skill010();
    void Dispose() override { _subs.Release(); }
    void OnShield(Card* card, Player* player);

private:
    int _add = 2;
    int _skill010_1Add = 1;
    Subscriptions _subs;
};

// Now and then a tap on a monster calls a bombardment on random points of the
// screen; every live monster under a point takes an effect hit.
class skill032 : public SkillBase {
public:
    static constexpr float AIM_SECONDS = 3;
    static constexpr float AFTER_SECONDS = 1;
    static constexpr float HIT_FACTOR = 0.6f;

    bool used = false;  // this counted round has had its bombardment

    skill032();
    void Dispose() override { _subs.Release(); }
    void OnUseCard(Card* card);

private:
    static engine::Routine OnSkill(std::shared_ptr<skill032> self);

    int _minHitTimes = 5;
    int _maxHitTimes = 10;
    Subscriptions _subs;
};

// Lowers the battle's evaluation by a tenth while it is bound.
class skill033 : public SkillBase {
public:
    static constexpr float RATIO = -0.1f;

    skill033();
    // Takes back only its own entry.
    void Dispose() override;

private:
    bool _added = false;
};

}  // namespace Skills
