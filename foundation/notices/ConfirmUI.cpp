/*
 * Fills the card summary of a dialog and runs the action chosen by the player. SetNum sorts the
 * cards into five counters and raises the text to make room; confirming or cancelling puts the
 * text back before the action runs.
 */
#include "foundation/notices/ConfirmUI.h"

#include "foundation/tables/ConfigRead.h"

namespace {
// Traps are cards of type 魔物 too; only the type in their table row tells them apart, so both
// counts go through here.
bool IsTrap(const CardData& c) { return ConfigRead::Get<MonsterType>("魔物表", c.id, "类型") == MonsterType::陷阱种; }
}  // namespace

void ConfirmUI::MoveText(float y) {
    if (engine::SceneObject* txt = Owner()->Find("txt")) {
        engine::Vec3 p = txt->LocalPosition();
        p.y = y;
        txt->SetLocalPosition(p);
    }
}

// The action is taken out before it runs, so one that opens the next dialog
// keeps the actions it sets.
void ConfirmUI::OnConfirm() {
    MoveText(31);
    if (auto act = std::exchange(onConfirm, nullptr)) act();
}

void ConfirmUI::OnCancel() {
    MoveText(31);
    if (auto act = std::exchange(onCancel, nullptr)) act();
}

int ConfirmUI::CalMonsNum(const std::vector<CardDataPtr>& cards) {
    int n = 0;
    for (const auto& c : cards)
        if (c && c->type == CardType::魔物 && !IsTrap(*c)) ++n;
    return n;
}

int ConfirmUI::CalTrapNum(const std::vector<CardDataPtr>& cards) {
    int n = 0;
    for (const auto& c : cards)
        if (c && c->type == CardType::魔物 && IsTrap(*c)) ++n;
    return n;
}

int ConfirmUI::CalItemNum(CardType type, const std::vector<CardDataPtr>& cards) {
    int n = 0;
    for (const auto& c : cards)
        if (c && c->type == type) ++n;
    return n;
}

void ConfirmUI::SetNum(const std::vector<CardDataPtr>& cg) {
    if (engine::SceneObject* nums = Owner()->Find("panel_nums")) nums->SetActive(true);
    MoveText(90);
    SetItemNum(CardType::魔物, CalMonsNum(cg));
    SetItemNum(CardType::陷阱, CalTrapNum(cg));
    SetItemNum(CardType::武器, CalItemNum(CardType::武器, cg));
    SetItemNum(CardType::盾牌, CalItemNum(CardType::盾牌, cg));
    // Whatever is not a monster, trap, weapon or shield counts as an item. Two monsters, one trap,
    // one weapon and two potions give 2, 1, 1, 0 and 2.
    int others = 0;
    for (const auto& c : cg)
        if (c && c->type != CardType::魔物 && c->type != CardType::盾牌 && c->type != CardType::武器) ++others;
    SetItemNum(CardType::道具, others);
}

void ConfirmUI::SetItemNum(CardType type, int num) {
    auto it = sprites.find(type);
    // A kind without an entry in sprites has no counter on this panel and is skipped.
    if (it == sprites.end()) return;
    CardCal& cal = it->second;
    if (engine::Image* img = cal.image.Get()) img->sprite = num > 0 ? cal.color : cal.black;
    if (engine::Text* label = cal.text.Get()) {
        label->text = std::to_string(num);
        // At zero the number is hidden and only the black icon remains.
        label->Owner()->SetActive(num > 0);
    }
}
