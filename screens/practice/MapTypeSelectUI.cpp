/*
 * Browses the practice difficulties and commits one of them. Bigger and Smaller only move
 * _curSelect, by way of ResetUI, which redraws the whole selector from that difficulty's table
 * row; the stash stays untouched until Save writes the choice and has the map redraw itself.
 * OnEnable starts again from the stored difficulty, so a choice that was not saved is dropped.
 */
#include "screens/practice/MapTypeSelectUI.h"

#include <string>

#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "screens/practice/PracticeMapUI.h"

namespace {

constexpr int TEXT_BONUS = 4;
constexpr int TEXT_NO_BONUS = 72;

void SetAlpha(engine::Image* img, float alpha) {
    if (img) img->color.a = alpha;
}

}  // namespace

void MapTypeSelectUI::OnEnable() { ResetUI(LocalData::stash->practiceData->difficulty); }

void MapTypeSelectUI::ResetUI(int difficulty) {
    _curSelect = difficulty;
    const StashSave& stash = *LocalData::stash;
    // The dimming is only a look: Bigger and Smaller make their own checks before they step.
    SetAlpha(rBtnImg.Get(), stash.CheckPassed(difficulty + 1) ? 1.0f : DIMMED);
    SetAlpha(lBtnImg.Get(), difficulty == 1 ? DIMMED : 1.0f);

    ConfigRead::Row row = ConfigRead::GetEntity(PracticeMapUI::DIFFICULTIES,
                                                PracticeMapUI::DIFFICULTY_PREFIX + std::to_string(difficulty));
    if (engine::Text* t = powerDesc.Get()) {
        // The first difficulty has a fixed text and ignores the bonus columns, even when its row
        // exists.
        if (difficulty == 1) t->text = G::Content(TEXT_NO_BONUS);
        else if (row)
            t->text = G::Content(TEXT_BONUS, row->Get<int32_t>("攻击"), row->Get<int32_t>("护甲"),
                                 row->Get<int32_t>("生命上限"));
        else t->text.clear();
    }
    if (engine::Text* t = descText.Get()) t->text = row ? row->Get<std::string>("描述") : std::string();
    if (engine::Text* t = typeText.Get()) t->text = row ? row->Get<std::string>("name") : std::string();
    // Faded while the shown difficulty is the stored one, the same case in which Save returns
    // without doing anything.
    if (engine::CanvasGroup* cg = confirmCg.Get())
        cg->alpha = _curSelect == stash.practiceData->difficulty ? CONFIRM_DIMMED : 1.0f;
    onShown.Invoke();
}

void MapTypeSelectUI::Bigger() {
    // The unlock test runs before the limit test, so at MAX_SELECT with nothing unlocked above,
    // the player gets the first message and not the second.
    if (!LocalData::stash->CheckPassed(_curSelect + 1)) {
        MsgBox::Show("SLScene_3");
        return;
    }
    if (_curSelect >= MAX_SELECT) {
        MsgBox::Show("TestMode_2");
        return;
    }
    ResetUI(_curSelect + 1);
}

void MapTypeSelectUI::Smaller() {
    if (_curSelect != 1) ResetUI(_curSelect - 1);
}

void MapTypeSelectUI::Save() {
    PracticeData& practice = *LocalData::stash->practiceData;
    if (_curSelect == practice.difficulty) return;
    if (engine::Button* b = cancelBtn.Get()) b->onClick.Invoke();
    practice.difficulty = _curSelect;
    // -1 stands for no last level, so an ID from the old difficulty is not focused in the new one.
    // Both fields must be set before the map refreshes, because RefreshPoint and RefreshBtnText
    // read them from the stash.
    practice.lastId = -1;
    if (PracticeMapUI* map = mapUI.Get()) {
        map->RefreshBtnText();
        map->RefreshPoint();
    }
    MsgBox::Show("SLScene_1");
    LocalData::SaveStash();
}
