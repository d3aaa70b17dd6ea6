/*
 * Builds the row of rune cells and keeps them current. OnStart makes the cells and draws each one;
 * later showings and box openings go through ResetItems, which does nothing while the list is
 * still empty.
 */
#include "screens/runes/ChallengeRunesUI.h"

#include <string>

#include "battle/entry/BattleCons.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

void ChallengeRunesUI::OnStart() {
    for (int cid = FIRST_STONE; cid <= LAST_STONE; ++cid) {
        engine::SceneObject* cell = itemTemplate.Instantiate(listParent.Get());
        RuneItemUI* item = cell ? cell->GetComponent<RuneItemUI>() : nullptr;
        if (!item) {
            engine::Log::Error("ChallengeRunesUI: no cell template '" + itemTemplate.path + "' with a RuneItemUI");
            if (cell) engine::Scene::Destroy(cell);
            // Cells made before the failure stay in the list and go on being refreshed.
            return;
        }
        cell->SetName(std::to_string(cid));
        // Reset looks the stone up by cid, so the number must be set first.
        item->cid = cid;
        _items.emplace_back(item);
        item->Reset();
    }
}

void ChallengeRunesUI::ResetItems() {
    for (const auto& h : _items)
        if (RuneItemUI* item = h.Get()) item->Reset();
}

void ChallengeRunesUI::OpenBox() {
    if (!LocalData::stash) return;
    if (LocalData::stash->money->boxDebris < BattleCons::BoxCostDebris) {
        MsgBox::Show("TZScene_11");
        return;
    }
    LocalData::stash->OpenBox(false);
    // The box can change any stone, so all cells are drawn again, and then the challenge screen's
    // box count.
    ResetItems();
    if (ChallengeUI* ui = challengeUI.Get()) ui->ResetBoxNum();
}
