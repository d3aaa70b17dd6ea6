#pragma once
// The talent tests. A scene component that is Talent::inst once created.
#include <string>
#include <vector>

#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"
#include "platform/engine/Instance.h"
#include "platform/engine/SceneObject.h"

class Talent : public engine::Component {
public:
    static inline engine::Instance<Talent> inst;

    // False when needHas and the talent is not owned; else whether the hallow
    // level of the talent's role reaches its activation level.
    bool IsUnlock(const std::string& id, bool needHas) const;
    // Owned and unlocked: the talent is in force.
    bool Get(const std::string& id) const;
    // Adds an owned talent and saves the stash.
    void Set(const std::string& id);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

// How talents change skill costs (applied by the skill buttons).
class TalentCons {
public:
    struct TalentAdditCost {
        std::string tid;
        TalentAdditCostType type = TalentAdditCostType::Value;
        float val = 0;
    };
    static const OrderedMap<std::string, std::vector<TalentAdditCost>>& CostAddit();
};
