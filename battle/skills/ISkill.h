#pragma once
// The hook interface of skills. A role's skill "skillNNN" is the content class
// registered as "Skills.skillNNN" (ContentRegistry), bound by the SkillBinder.
#include <optional>
#include <vector>

#include "foundation/registry/ContentRegistry.h"

namespace Skills {

class ISkill : public ContentObject {
public:
    // Once after binding, at the set-up (not again for a resumed challenge).
    virtual void Init() = 0;
    // Asked by the button before the cost is paid; false cancels the use.
    virtual bool Check() = 0;
    // The use, after the cost is paid.
    virtual void OnUse() = 0;
    // The binder is disposed: leave the events joined.
    virtual void Dispose() = 0;
    // The state to keep in the saved challenge battle, or none.
    virtual std::optional<std::vector<int>> Stash() = 0;
    // Restores that state when a saved challenge battle is loaded.
    virtual void Apply(const std::vector<int>& vals) = 0;
    // Resets the per-battle state at the player's rebirth.
    virtual void Clear() = 0;
};

}  // namespace Skills
