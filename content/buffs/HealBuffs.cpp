/*
 * Applies a heal or hurt on each round use, then counts the round with AftOnUse. Hit-point amounts
 * go through HealOverRound as persistent heals, while the stamina buff calls HealPower itself and
 * queues no screen effect.
 */
#include "content/buffs/HealBuffs.h"

#include "battle/player/Player.h"

using namespace BuffSupport;

namespace Buffs {

void buff10000::OnCreate(Buff& buff) { _round = buff.round; }

// A restored buff takes the count from its record; otherwise the description would show the
// default 0.
void buff10000::OnClone(const BuffRecord& saved) { _round = saved.round; }

void buff10000::OnUse(Buff& buff) {
    HealOverRound(static_cast<int>(buff.val), GUIType::HealFull);
    buff.AftOnUse();
}

void buff10000::OnRefresh(Buff&) { QueueGUI(GUIType::HealFull); }

std::string buff10000::GetDesc(Buff& buff) { return Desc(buff, {FloatText(buff.val), _round}); }

void HealShare::OnUse(Buff& buff) {
    // Without a fighter the total is 0 and so is the share. With 50 hit points a share of 0.05 is
    // 2.5, which heals 3.
    const int total = Fighter() ? Fighter()->hpTotal : 0;
    HealOverRound(CeilShare(Column<float>(buff, "生命恢复P"), total), GUIType::HealFull);
    buff.AftOnUse();
}

void HealShare::OnRefresh(Buff&) { QueueGUI(GUIType::HealFull); }

// Queues the poison effect again on a restore; OnCreate keeps its empty default, so creation
// queues nothing from here.
void buff10003::OnClone(const BuffRecord&) { QueueGUI(GUIType::Poisoning); }

void buff10003::OnUse(Buff& buff) {
    HealOverRound(Column<int32_t>(buff, "生命恢复"), GUIType::HurtFull);
    buff.AftOnUse();
}

void buff10003::OnRemove(Buff&) { QueueGUI(GUIType::PoisoningExit); }

void buff10003::OnRefresh(Buff&) {
    QueueGUI(GUIType::WormNotice);
    QueueGUI(GUIType::Poisoning);
}

void buff10018::OnUse(Buff& buff) {
    HealOverRound(Column<int32_t>(buff, "生命恢复"), GUIType::HealFull);
    buff.AftOnUse();
}

void buff10018::OnRefresh(Buff&) { QueueGUI(GUIType::HealFull); }

void buff20000::OnCreate(Buff& buff) { _round = buff.round; }

void buff20000::OnClone(const BuffRecord& saved) { _round = saved.round; }

void buff20000::OnUse(Buff& buff) {
    if (Player* p = Fighter()) p->HealPower(static_cast<int>(buff.val), HealType::Persistent);
    buff.AftOnUse();
}

std::string buff20000::GetDesc(Buff& buff) { return Desc(buff, {FloatText(buff.val), _round}); }

}  // namespace Buffs
