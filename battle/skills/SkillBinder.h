#pragma once
// The role's skills of one battle, made by name and bound to the skill buttons
// (RootPreset::skillBtns) in order. One per controller (BattleRoot::skillBinder).
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/ISkill.h"
#include "foundation/types/Collections.h"
#include "platform/engine/Event.h"

class SkillBinder {
public:
    // The content prefix of skill classes ("Skills." + id).
    static inline const std::string CLASS_PREFIX = "Skills.";

    int activeTimes = 0;          // active skill uses in this battle
    engine::Event<> onActiveUsed; // raised on every active skill use
    std::vector<std::shared_ptr<Skills::ISkill>> skills;  // in button order
    OrderedMap<std::string, std::shared_ptr<Skills::ISkill>> skillDict;

    // Makes and binds the role's skills (set-up).
    void Bind(int playerId);
    // Counts an active use and raises onActiveUsed.
    void OnActiveSkillUsed();
    // Disposes every skill and empties the list (set-up, end, quit).
    void Dispose();
};
