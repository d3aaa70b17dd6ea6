#pragma once
// The display-only effects of the icons that rune stones 10 and 11 show: the
// monster kind the rune aims at this round and its value. They never enter the
// buff list; only their text is read, when the icon is tapped.
#include <string>

#include "battle/buffs/Buff.h"
#include "battle/buffs/IBuff.h"

namespace Buffs {

class RuneMark : public IBuff {
public:
    int mtVal = 0;  // a MonsterType value
    int val = 0;

    void OnClone(const BuffRecord&) override {}
    void OnCreate(Buff&) override {}
    void OnUse(Buff&) override {}
    void OnRemove(Buff&) override {}
    void OnRefresh(Buff&) override {}
    // The buff row's "描述" with {0} the kind's display name and {1} val.
    std::string GetDesc(Buff& buff) override;
};

class buff30001 : public RuneMark {};  // stone 10: more damage on the kind
class buff30002 : public RuneMark {};  // stone 11: less damage from the kind

}  // namespace Buffs
