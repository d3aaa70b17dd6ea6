#pragma once
// The hook interface of buff effects. A buff "buffNNNNN" gets the effect of the
// content class registered as "Buffs.buffNNNNN" (ContentRegistry).
#include <string>

#include "foundation/registry/ContentRegistry.h"

namespace Buffs {

class Buff;
class BuffRecord;

class IBuff : public ContentObject {
public:
    // On a buff restored from the saved challenge battle, with the saved record.
    virtual void OnClone(const BuffRecord& saved) = 0;
    // From the buff's constructor: before its icon exists and before the adder sets val.
    virtual void OnCreate(Buff& buff) = 0;
    // The per-round effect; every effect ends it with Buff::AftOnUse.
    virtual void OnUse(Buff& buff) = 0;
    // Undoes the effect when the buff ends or is removed.
    virtual void OnRemove(Buff& buff) = 0;
    // On every add and re-add.
    virtual void OnRefresh(Buff& buff) = 0;
    // The info panel's text; empty shows the table's description.
    virtual std::string GetDesc(Buff& buff) = 0;
};

}  // namespace Buffs
