/*
 * Gives the buff effects their shared table reads and battle calls. Row values are looked up by
 * the buff's id, while the battle calls go through Root or Fighter and do nothing when there is
 * none.
 */
#include "content/buffs/BuffEffect.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/display/BattleGUIHelper.h"
#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"

namespace BuffSupport {

BattleRoot* Root() { return BattleRoot::inst; }

Player* Fighter() {
    BattleRoot* r = Root();
    return r ? r->player.get() : nullptr;
}

float Percent(const Buffs::BuffRecord& buff, const char* column) {
    return static_cast<float>(Column<int32_t>(buff, column)) / 100.0f;
}

std::string Desc(const Buffs::BuffRecord& buff, const std::vector<TextArg>& args) {
    return TextFormat::Format(Column<std::string>(buff, "描述"), args);
}

std::string FloatText(float v) { return fmt::format("{:.7g}", static_cast<double>(v)); }

int CeilShare(float fraction, int total) {
    // Six decimals hold every fraction the tables write; the float's own
    // error (0.05f is a hair above 0.05) must not push a whole product up.
    const double x = std::round(static_cast<double>(fraction) * 1e6) / 1e6 * total;
    // The tolerance grows with the product and absorbs the multiplication's own error: a result a
    // hair above 2 stays 2, while 0.05 of 41 is 2.05 and becomes 3.
    return static_cast<int>(std::ceil(x - 1e-9 * std::max(1.0, std::abs(x))));
}

// Without a fighter only the heal is skipped; the effect is still queued if there is a battle.
void HealOverRound(int amount, GUIType effect) {
    if (Player* p = Fighter()) p->Heal(amount, true, HealType::Persistent);
    QueueGUI(effect);
}

void QueueGUI(GUIType effect) {
    if (BattleRoot* r = Root()) r->PushWaitGUI(effect);
}

void RefreshPlayer() {
    if (BattleRoot* r = Root()) BattleGUIHelper::RefreshPlayerUI(r, false);
}

void RefreshJumpBar() {
    if (BattleRoot* r = Root()) BattleGUIHelper::RefreshJumpBarUI(r, false);
}

}  // namespace BuffSupport
