#pragma once
// One buff on the player during a battle. The stored fields are the record's
// (Buffs::BuffRecord, which the saved challenge battle keeps); this class adds
// the effect object, the icon and the bookkeeping. BattleRoot::buffs owns them.
#include <memory>
#include <string>

#include "battle/buffs/IBuff.h"
#include "foundation/saves/BuffRecord.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Object.h"

class BuffIcon;

namespace Buffs {

class Buff : public BuffRecord {
public:
    // The content prefix of effect classes ("Buffs." + id).
    static inline const std::string CLASS_PREFIX = "Buffs.";

    std::shared_ptr<IBuff> logic;  // the effect, or none; not stored

    // Defaults only (restore, rune icons).
    Buff();
    // Makes the effect by name, runs its OnCreate and, when asked, the icon.
    Buff(const std::string& id, int round, bool needIcon, float val, int layer);
    Buff(const Buff&) = delete;
    Buff& operator=(const Buff&) = delete;
    // Lets go of its icon's back reference (the icon may stay on the panel).
    ~Buff() override;

    // The buff's row of "BUFF表" (looked up once), or null.
    static inline const char* const TABLE = "BUFF表";
    ConfigRead::Row TableRow() const { return _row; }
    // Its removal has run (at most once per buff); it waits for the list's sweep.
    bool Removed() const { return _removed; }
    // Finished or removed: no longer counts as listed for the list's rules.
    bool Ended() const { return round == 0 || _removed; }

    // Bookkeeping after a per-round use: counts the round down, ends the buff at 0.
    void AftOnUse();
    // Turns a fresh buff into a copy of a saved one (effect by name, OnClone, icon).
    void Clone(const BuffRecord& saved);
    // A plain stored copy, for BattleData::buffs.
    std::shared_ptr<BuffRecord> ToRecord() const;

    void ResetIcon();
    void RestartIconAnim();
    void CreateIcon();
    // Ends the buff: the effect's removal hook (skipped with jump, a new set-up's
    // silent sweep) and the icon. Only the first call acts, icon or not.
    void RmIcon(bool jump);
    void OnRemove(bool jump);

    BuffIcon* Icon() const;
    bool HasIcon() const { return Icon() != nullptr; }

private:
    void MakeLogic(bool logMissing);

    engine::Handle<BuffIcon> _icon;  // not stored
    ConfigRead::Row _row = nullptr;
    bool _removed = false;
};

using BuffPtr = std::shared_ptr<Buff>;

}  // namespace Buffs
