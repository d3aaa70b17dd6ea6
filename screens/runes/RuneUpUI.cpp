/*
 * Runs the dialog for one held stone: showing it, upgrading it and switching it on or off. Reset
 * stores the stone and the cell that opened the dialog, and Up and Active work on that pair. Both
 * change the stone itself and then have the cell redraw, so the collection behind the dialog
 * agrees with it.
 */
#include "screens/runes/RuneUpUI.h"

#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/G.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"

void RuneUpUI::Reset(std::shared_ptr<RuneStone> stone, RuneItemUI* ui) {
    _cur = std::move(stone);
    _curUi = engine::Handle<RuneItemUI>(ui);
    if (!_cur || !LocalData::stash) return;
    const RuneStone& s = *_cur;
    const ConfigRead::Row row = ConfigRead::GetEntity("符文表", s.RuneClass());
    // The name shows the level counted from one, so a stone at level 0 is shown with 1. Without a
    // table row the class string takes its place.
    if (engine::Text* t = runeName.Get())
        t->text = row ? TextFormat::Format(row->Get<std::string>("name"), {s.lv + 1}) : s.RuneClass();
    if (engine::Text* t = num.Get()) t->text = G::Content(TEXT_AMOUNT, s.amount);
    if (engine::Text* t = desc.Get()) t->text = s.GetRune() ? s.GetRune()->GetDesc() : std::string();
    const int state = s.active ? RuneItemUI::ON : RuneItemUI::OFF;
    if (engine::Image* i = icon.Get()) {
        const std::string stem = row ? row->Get<std::string>("图片") : std::string();
        i->sprite = stem.empty() ? nullptr : AssetsMgr::loadAsset<engine::Sprite>(RuneItemUI::Picture(stem, state));
    }
    if (engine::Text* t = cost.Get())
        t->text = s.lv < RuneStone::MAX_LV
                      ? G::Content(TEXT_PRICE, RuneItemUI::StonesNeeded(s), RuneItemUI::CrystalNeeded(s))
                      : G::Content(TEXT_PRICE_TOP);
    // Uses the same test as the marker on the cell, so the label and the marker agree.
    upBtnLabels.SetText(G::Content(RuneItemUI::Payable(s, *LocalData::stash) ? TEXT_CAN_UPGRADE : TEXT_CANNOT_UPGRADE));
    if (engine::Text* t = stateText.Get()) t->text = s.active ? "Switched on" : "Switched off";
}

void RuneUpUI::RefreshCell() {
    if (RuneItemUI* cell = _curUi.Get()) cell->Reset();
}

void RuneUpUI::Up() {
    if (!_cur || !LocalData::stash) return;
    RuneStone& s = *_cur;
    // This has to come before the price tests: StonesNeeded gives 0 outside the valid levels, so
    // the stone test alone would let such a level through.
    if (s.lv >= RuneStone::MAX_LV || s.lv < 0) return;
    // When both stones and crystals are short, only the stones are reported.
    if (s.amount < RuneItemUI::StonesNeeded(s)) {
        MsgBox::Show("TZScene_2", runeName ? runeName->text : std::string());
        return;
    }
    if (LocalData::stash->money->crystal < RuneItemUI::CrystalNeeded(s)) {
        MsgBox::Show("TZScene_2", G::Content(TEXT_CRYSTAL));
        return;
    }
    s.Upgrade();
    // A switched-off stone's rune is not brought along by the upgrade; made
    // anew at the new level, the description follows the level at once.
    if (!s.active) s.GenrRune();
    RefreshCell();
    MsgBox::Show("TZScene_6", s.lv);
    // Draws the dialog again for the new level and its price. Reset takes the pointer by value, so
    // the stone stays alive while _cur is assigned from it.
    Reset(_cur, _curUi.Get());
}

void RuneUpUI::Active() {
    if (!_cur) return;
    _cur->ReActive();
    if (engine::Button* b = cancelBtn.Get()) b->Click();
    // Read after the switch, so the message names the new state.
    MsgBox::Show(_cur->active ? "TZScene_5" : "TZScene_9", runeName ? runeName->text : std::string());
    RefreshCell();
}
