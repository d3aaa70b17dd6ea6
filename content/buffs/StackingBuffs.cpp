/*
 * Effects that grow with each refresh, one on the crit bonus and one on a fighter maximum.
 * OnRefresh raises both the live value and _applied and copies the total into the buff's record,
 * OnClone reads it back from there, and OnRemove subtracts it.
 */
#include "content/buffs/StackingBuffs.h"

#include <algorithm>
#include <utility>

#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"

using namespace BuffSupport;

namespace Buffs {

void buff10020::OnCreate(Buff& buff) {
    // A new buff's value is 0 here: the raises come with the refreshes.
    _applied = buff.val;
    if (BattleRoot* r = Root()) r->buffMgr.critAdd += _applied;
}

// Unlike MaximumRaise, a restored crit total is added to the manager again here.
void buff10020::OnClone(const BuffRecord& saved) {
    _applied = saved.val;
    if (BattleRoot* r = Root()) r->buffMgr.critAdd += _applied;
}

// With a "暴击" of 5, two refreshes take _applied from 0 to 0.05 and then 0.10, and GetDesc shows
// about 10.
void buff10020::OnRefresh(Buff& buff) {
    const float add = Percent(buff, "暴击");
    _applied += add;
    if (BattleRoot* r = Root()) r->buffMgr.critAdd += add;
    buff.val = _applied;
}

void buff10020::OnRemove(Buff&) {
    if (BattleRoot* r = Root()) r->buffMgr.critAdd -= _applied;
    _applied = 0;
}

std::string buff10020::GetDesc(Buff& buff) { return Desc(buff, {FloatText(buff.val * 100)}); }

void MaximumRaise::OnClone(const BuffRecord& saved) { _applied = static_cast<int>(saved.val); }

void MaximumRaise::OnRefresh(Buff& buff) {
    // The total is counted even without a fighter. With a step of 5, a fighter at 20 of 30 goes to
    // 25 of 35.
    _applied += _val;
    buff.val = static_cast<float>(_applied);
    Player* p = Fighter();
    if (!p) return;
    if (_stamina) {
        p->maxJumpTimes += _val;
        p->jumpTimes += _val;
        RefreshJumpBar();
    } else {
        p->hpTotal += _val;
        p->hp += _val;
        RefreshPlayer();
    }
}

void MaximumRaise::OnRemove(Buff&) {
    Player* p = Fighter();
    // Zeroing the total while reading it makes a second removal take nothing.
    const int taken = std::exchange(_applied, 0);
    if (!p) return;
    if (_stamina) {
        p->maxJumpTimes -= taken;
        p->jumpTimes = std::min(p->jumpTimes, std::max(0, p->maxJumpTimes));
        // The player display does not show stamina; the clamped value must show.
        RefreshJumpBar();
    } else {
        p->hpTotal -= taken;
        // At 33 of 35 with 5 taken, the result is 30 of 30. The inner max keeps a negative maximum
        // from becoming the current value.
        p->hp = std::min(p->hp, std::max(0, p->hpTotal));
    }
    RefreshPlayer();
}

std::string MaximumRaise::GetDesc(Buff& buff) { return Desc(buff, {FloatText(buff.val)}); }

}  // namespace Buffs
