/*
 * Draws one rune cell from the stash and holds the price rules that the upgrade dialog shares.
 * Reset reads the stone by cid each time and keeps only the state digit, so it must be called
 * again after the stone or the crystals change.
 */
#include "screens/runes/RuneItemUI.h"

#include <fmt/format.h>

#include "foundation/context/AssetsMgr.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"

// The price is indexed by the current level, so level 0 reads the first entry. Outside the range
// the result is 0, which means no price and not a free upgrade; callers must check the level
// themselves.
int RuneItemUI::StonesNeeded(const RuneStone& stone) {
    return stone.lv >= 0 && stone.lv < RuneStone::MAX_LV ? RuneStone::UP_COST[static_cast<size_t>(stone.lv)] : 0;
}

// Grows by one step per level: a stone at level 2 costs 3 times UP_COST_CRYSTAL.
int RuneItemUI::CrystalNeeded(const RuneStone& stone) { return (stone.lv + 1) * RuneStone::UP_COST_CRYSTAL; }

bool RuneItemUI::Payable(const RuneStone& stone, const StashSave& stash) {
    // A level outside 0 .. MAX_LV - 1 (the top, or a tampered stash) has no price.
    return stone.lv >= 0 && stone.lv < RuneStone::MAX_LV && stone.amount >= StonesNeeded(stone) &&
           stash.money->crystal >= CrystalNeeded(stone);
}

std::string RuneItemUI::Picture(const std::string& stem, int state) {
    return fmt::format(fmt::runtime(PATH), stem, state);
}

void RuneItemUI::Reset() {
    if (!LocalData::stash) return;
    const StashSave& stash = *LocalData::stash;
    std::shared_ptr<RuneStone> stone = stash.GetStone(cid);
    const std::string stem = ConfigRead::Get<std::string>("符文表", "tzbuff_" + std::to_string(cid), "图片");
    std::string amount;
    bool marker = false;
    _state = NOT_HELD;
    if (stone) {
        _state = stone->active ? ON : OFF;
        // A single stone shows no number; the count starts at "×2".
        if (stone->amount >= 2) amount = "×" + std::to_string(stone->amount);
        marker = Payable(*stone, stash);
    }
    if (engine::SceneObject* tip = upTip.Get()) tip->SetActive(marker);
    // No stem (a missing row): no picture.
    if (engine::Image* i = icon.Get())
        i->sprite = stem.empty() ? nullptr : AssetsMgr::loadAsset<engine::Sprite>(Picture(stem, _state));
    if (engine::Text* t = desc.Get()) t->text = amount;
    if (engine::Text* t = stateText.Get()) {
        // Indexed by _state, so the words must stay in the order of NOT_HELD, OFF and ON.
        static const char* const kWords[] = {"not held", "off", "on"};
        t->text = fmt::format("Stone {}: {}", cid, kWords[_state]);
    }
}

void RuneItemUI::OnClick() {
    std::shared_ptr<RuneStone> stone = LocalData::stash ? LocalData::stash->GetStone(cid) : nullptr;
    if (stone)
        MsgBox::ShowRuneUp(stone, this);
    else
        MsgBox::Show("TZScene_4");
}
