#pragma once
// The active skills, used from their buttons (the button has paid the cost
// when OnUse runs). Each use runs as a routine on the battle controller that
// holds the input lock until it ends.
#include <algorithm>
#include <memory>
#include <string>

#include "content/skills/SkillSupport.h"
#include "platform/routine/Routine.h"

namespace Skills {

// Ice barrage: shards drop one after another on random live monsters; each
// card then takes one skill hit with the sum, and the ice may break or form.
class skill001 : public SkillBase {
public:
    static inline const std::string VFX_PATH = "Skill_fx/role_0_effect_1.prefab";
    static inline const std::string VFX_HURT_CHILD = "img_0";

    bool Check() override;
    void OnUse() override;

private:
    struct Barrage;
    static engine::Routine OnSkill(std::shared_ptr<skill001> self);
    static void Drop(std::shared_ptr<Barrage> b);

    int _minHitTimes = 3;
    int _maxHitTimes = 3;
    int _hurtMax = 5;
    float _skill001_1Prob = 0.1f;
    int _skill001_2Add = 5;
    float _skill001_4Prob = 0.1f;
    int _skill001_5Min = -2;
    int _skill001_5Max = 2;
    int _skill005_2Add = 2;
    float _dropTimeGap = 0.25f;
};

// Freeze: one live monster surely, each other one by chance; resource back
// for those that resist, and a skill hit on the frozen ones with a talent.
class skill002 : public SkillBase {
public:
    static inline const std::string EVENT = "skill002";

    bool Check() override;
    void OnUse() override;

private:
    static engine::Routine OnSkill(std::shared_ptr<skill002> self);

    float _frozenProb = 0.5f;
    float _skill002_1Prob = 0.1f;
    int _skill002_3Add = 5;
    float _skill002_4Prob = 1.0f;
    int _skill002_4Hurt = 5;
};

// Pick a card: every unspent card shows its pick marks until one is tapped.
class skill030 : public SkillBase {
public:
    // Refused while the input is locked or no unspent card could be picked.
    bool Check() override;
    void OnUse() override;

private:
    static engine::Routine OnSkill(std::shared_ptr<skill030> self);
};

// Dash: the board is swept and dealt anew; a charge per counted round, up to 3.
class skill031 : public SkillBase {
public:
    static constexpr int MAX_CHARGES = 3;

    int round = 0;  // charges left

    skill031();
    // Input free and a charge left, so a use without a charge costs nothing.
    bool Check() override;
    void OnUse() override;
    void Dispose() override { _subs.Release(); }
    void OnRoundInc() { round = std::min(round + 1, MAX_CHARGES); }

private:
    static engine::Routine OnSkill(std::shared_ptr<skill031> self);
    Subscriptions _subs;
};

}  // namespace Skills
