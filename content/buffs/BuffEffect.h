#pragma once
// What the buff effect classes share: a base whose hooks do nothing but count
// the round, and the services the effects call on the current battle.
#include <string>
#include <vector>

#include "battle/buffs/Buff.h"
#include "battle/buffs/IBuff.h"
#include "foundation/notices/TextFormat.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/types/Types.h"

class BattleRoot;
class Player;

namespace Buffs {

// The default of every hook: nothing, except that a per-round use counts the round.
class BuffEffect : public IBuff {
public:
    void OnClone(const BuffRecord&) override {}
    void OnCreate(Buff&) override {}
    void OnUse(Buff& buff) override { buff.AftOnUse(); }
    void OnRemove(Buff&) override {}
    void OnRefresh(Buff&) override {}
    std::string GetDesc(Buff&) override { return {}; }
};

}  // namespace Buffs

namespace BuffSupport {

inline constexpr const char* TABLE = "BUFF表";

// The current battle and its fighter, or null.
BattleRoot* Root();
Player* Fighter();

// A column of the buff's own row; a missing row logs and reads the default.
template <class T>
T Column(const Buffs::BuffRecord& buff, const char* column) {
    return ConfigRead::Get<T>(TABLE, buff.id.value_or(""), column);
}
// A percentage column ("暴击", "麻痹") as a fraction.
float Percent(const Buffs::BuffRecord& buff, const char* column);

// The row's "描述" with its placeholders filled.
std::string Desc(const Buffs::BuffRecord& buff, const std::vector<TextArg>& args);
// A float as the descriptions show it: at most seven significant digits, no
// trailing zeros ("5", "2.5"; 0.15 x 100 shows "15", not the float's 15.000001).
std::string FloatText(float v);

// ceil(fraction x total), the fraction read as the decimal it was written as:
// 0.05 of 40 is 2 and 0.1 of 10000 is 1000, not one more.
int CeilShare(float fraction, int total);

// The fighter's heal over rounds (with the equipment heal bonus), then the screen effect.
void HealOverRound(int amount, GUIType effect);
void QueueGUI(GUIType effect);
// The player display and the stamina bar, without the bar's effect.
void RefreshPlayer();
void RefreshJumpBar();

}  // namespace BuffSupport
