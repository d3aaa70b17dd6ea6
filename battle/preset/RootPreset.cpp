/*
 * Writes battle figures into the screen's labels and sets the escape button by state. The setters
 * skip an absent label, so a scene may leave some unset. The cost shown for an escape past enemies
 * comes from EscapeCost, which counts the board anew at each call.
 */
#include "battle/preset/RootPreset.h"

#include "battle/card/Card.h"
#include "battle/control/BattleRoot.h"
#include <fmt/format.h>

namespace {

constexpr const char* REDEAL = "刷新";
constexpr const char* ESCAPE = "逃脱";

void SetText(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetFraction(engine::Text* label, int cur, int total) {
    if (label) label->text = fmt::format("{}/{}", cur, total);
}

}  // namespace

void RootPreset::ResetHp(int hp, int hpTotal) { SetFraction(playerHp.Get(), hp, hpTotal); }

void RootPreset::ResetCrystal(int crystal, int crystalTotal) { SetFraction(crystalText.Get(), crystal, crystalTotal); }

void RootPreset::ResetJumpTimes(int jumpTime, int maxJumpTimes) { SetFraction(jumpText.Get(), jumpTime, maxJumpTimes); }

// A card that is both a monster and a trap would count once, and empty slots are skipped.
int RootPreset::EscapeEnemies(const BattleRoot& r) {
    int n = 0;
    for (const auto& slot : r.cards) {
        const Card* c = slot.Get();
        if (c && (c->IsMon(true) || c->cardType == CardType::陷阱)) ++n;
    }
    return n;
}

// An unknown state is still stored and still sets interactability, but leaves the texts and the
// cost figure as they were. The caller decides interactability; lacking stamina only changes the
// colour here.
void RootPreset::ResetBtnDesc(int state, bool interactable, const std::string& desc) {
    _curJumpBtnState = state;
    // The cost figure and its colour; only an escape past live enemies costs.
    int cost = 0;
    Rgba color = NOR_COLOR;
    bool known = true;
    switch (state) {
        case JUMP_BEFORE_START: SetText(jumpBtnText.Get(), REDEAL); break;
        case JUMP_WITH_MONSTERS: {
            SetText(jumpBtnText.Get(), ESCAPE);
            const BattleRoot* r = BattleRoot::inst;
            cost = r ? EscapeCost(*r) : 0;
            const int stamina = r && r->player ? r->player->jumpTimes : 0;
            // With three enemies at 2 stamina each the cost is 6: stamina 5 gives the lacking
            // colour, 6 the normal one.
            if (stamina < cost) color = LACK_COLOR;
            break;
        }
        case JUMP_NO_MONSTER: SetText(jumpBtnText.Get(), ESCAPE); break;
        case JUMP_CUSTOM: SetText(jumpBtnText.Get(), desc); break;
        default: known = false; break;
    }
    if (known)
        if (engine::Text* figure = jumpDescText.Get()) {
            figure->text = std::to_string(cost);
            figure->color = color;
        }
    if (engine::Button* btn = jumpBtn.Get()) btn->interactable = interactable;
}
