/*
 * Fills the weapon and shield slots from the current fighter and takes either item off on request.
 * Reset reads the identifiers and records anew and passes both slots through ShowSlot, so the
 * panel keeps no copy of the equipment. Del changes the fighter first and redraws afterwards; with
 * no battle or no fighter the slots show as empty.
 */
#include "battle/preset/EquipsUnloadUI.h"

#include "battle/card/CardAttrs.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/control/BattleRoot.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/tables/ConfigRead.h"

namespace {

constexpr const char* CARD_IMAGES = "Images/Cards/";

// The item's picture; while no bundle holds it, a stand-in named after it.
std::shared_ptr<engine::Sprite> ItemPicture(int itemId, const std::shared_ptr<engine::Sprite>& empty) {
    std::string name = ConfigRead::Get<std::string>("道具表", itemId, "图片");
    if (auto loaded = AssetsMgr::loadAsset<engine::Sprite>(CARD_IMAGES + name)) return loaded;
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->path = CARD_IMAGES + name;
    s->size = empty ? empty->size : Vec2{160, 160};
    return s;
}

void ShowSlot(EquipsUnloadUI& ui, int itemId, const CardDataPtr& record, const std::shared_ptr<engine::Sprite>& empty,
              engine::Image* img, engine::SceneObject* delBtn, engine::Text* label) {
    // A worn-out item is still on until it is taken off, so the identifier decides.
    const bool held = itemId != 0;
    if (img) {
        img->sprite = held ? ItemPicture(itemId, empty) : empty;
        img->SetNativeSize();
    }
    if (delBtn) delBtn->SetActive(held);
    if (!label) return;
    // A held item without a record still shows its picture and unload button, but its attribute
    // line is blank.
    if (held && record)
        ui.ResetAttrs(*record, label);
    else
        label->text.clear();
}

}  // namespace

void EquipsUnloadUI::Reset() {
    const Player* p = BattleRoot::inst ? BattleRoot::inst->player.get() : nullptr;
    ShowSlot(*this, p ? p->weaponId : 0, p ? p->wCd : nullptr, weaponEmpty, weaponImg.Get(), weaponDelBtn.Get(),
             weaponText.Get());
    ShowSlot(*this, p ? p->shieldId : 0, p ? p->sCd : nullptr, shieldEmpty, shieldImg.Get(), shieldDelBtn.Get(),
             shieldText.Get());
}

void EquipsUnloadUI::ResetAttrs(const CardData& cardData, engine::Text* label) {
    if (label) label->text = CardAttrs::ItemLine(cardData);
}

void EquipsUnloadUI::Del(int type) {
    BattleRoot* r = BattleRoot::inst;
    if (!r) return;
    if (Player* p = r->player.get()) {
        if (type == 0) {
            // The identifier check keeps an empty slot from going through the removal and its
            // notice.
            if (p->weaponId != 0) p->OnWeaponBroke(true);
        } else if (p->shieldId != 0) {
            p->OnShieldBroke(true);
        }
    }
    // Must follow the removal, because Reset draws whatever the fighter holds at that moment.
    Reset();
    BattleGUIHelper::RefreshPlayerUI(r, false);
}

void EquipsUnloadUI::OnEnable() { Reset(); }
