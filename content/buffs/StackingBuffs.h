#pragma once
// Stacking raises: every add (the first included) raises the buff's total and
// a maximum of the fighter or the crit bonus. The effect keeps the total it
// applied itself, so its end takes back exactly that, whatever a re-add did to
// the record's value; the record's value shows and stores that total.
#include "content/buffs/BuffEffect.h"

namespace Buffs {

// The crit bonus, raised by "暴击" / 100 per add.
class buff10020 : public BuffEffect {
public:
    void OnCreate(Buff& buff) override;
    void OnClone(const BuffRecord& saved) override;
    void OnRefresh(Buff& buff) override;
    void OnRemove(Buff& buff) override;
    // {0} the total in percent.
    std::string GetDesc(Buff& buff) override;

private:
    float _applied = 0;  // what this buff added to the crit bonus
};

// A maximum of the fighter (hit points or stamina), raised by a step per add
// together with the current value; at its end the maximum falls by the total
// and the current value is held within it.
class MaximumRaise : public BuffEffect {
public:
    // The raise already rides on a restored fighter: only the total is taken over.
    void OnClone(const BuffRecord& saved) override;
    void OnRefresh(Buff& buff) override;
    void OnRemove(Buff& buff) override;
    // {0} the total.
    std::string GetDesc(Buff& buff) override;

protected:
    MaximumRaise(bool stamina, int step) : _stamina(stamina), _val(step) {}

private:
    bool _stamina;
    int _val;          // the raise per add
    int _applied = 0;  // what this buff added to the maximum
};

class buff10035 : public MaximumRaise {  // maximum hit points
public:
    buff10035() : MaximumRaise(false, 5) {}
};
class buff10036 : public MaximumRaise {  // maximum stamina
public:
    buff10036() : MaximumRaise(true, 10) {}
};

}  // namespace Buffs
