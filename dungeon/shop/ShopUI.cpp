/*
 * Fills the shop panel from the goods of the saved shop and sends a purchase back to them.
 * GenrGoods makes the slots and gives them a handle to the panel; Buy goes from the slot through
 * that handle to Board() and on to ShopCache::Buy, whose callback redraws the slot. A slot knows
 * its good only by index, so the goods must keep their order while slots are on show.
 */
#include "dungeon/shop/ShopUI.h"

#include <string>

#include <fmt/format.h>

#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/SceneObjectHelp.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenAnim.h"

// Null when nothing is bound or when the bound component is not an IBoard; Buy checks for that.
ShopCache::IBoard* ShopUI::Board() const { return dynamic_cast<ShopCache::IBoard*>(board.Get()); }

void ShopUI::Show() {
    if (engine::SceneObject* b = bg.Get()) {
        b->SetActive(true);
        engine::TweenAnim::Restart(b, "in");
    }
    Owner()->SetActive(true);
}

// Adds to what the shelf already holds, so a refill needs ClearGoods first.
void ShopUI::GenrGoods() {
    engine::SceneObject* parent = shelves.Get();
    if (!parent || !LocalData::cache || !LocalData::cache->shop) return;
    const auto& goods = LocalData::cache->shop->goods;
    engine::Handle<ShopUI> self(this);
    for (size_t i = 0; i < goods.size(); ++i) {
        engine::SceneObject* slot = goodsTemplate.Instantiate(parent);
        auto* item = slot ? slot->GetComponent<GoodsItem>() : nullptr;
        if (!item) {
            engine::Log::Error("ShopUI.GenrGoods: no goods slot template '" + goodsTemplate.path + "'");
            // The slot already hangs on the shelf and would stay there as a blank one.
            if (slot) engine::Scene::Destroy(slot);
            return;
        }
        item->shop = self;
        item->SetInfo(static_cast<int>(i), goods[i] ? goods[i]->type : ShopItemType::Empty);
    }
}

void ShopUI::ClearGoods() {
    if (engine::SceneObject* s = shelves.Get()) SceneObjectHelp::DestroyChildren(s);
}

int GoodsItem::PictureOf(ShopItemType type) {
    switch (type) {
        case ShopItemType::Card: return 6;
        case ShopItemType::Food: return 1;
        case ShopItemType::MagicStone: return 2;
        case ShopItemType::CurseDebris: return 5;
        case ShopItemType::Potion: return 3;
        case ShopItemType::Rune: return 4;
        case ShopItemType::Empty: break;
    }
    return 0;
}

void GoodsItem::SetInfo(int idx, ShopItemType type) {
    engine::SceneObject* picture = img ? img->Owner() : nullptr;
    // A sold-out slot stays in its place, dimmed to 75/255 (about 0.29), and keeps the index it
    // had.
    if (type == ShopItemType::Empty) {
        if (picture) picture->SetActive(false);
        if (auto* own = Owner()->GetComponent<engine::Image>()) own->color.a = SOLD_OUT_ALPHA;
        if (engine::SceneObject* p = priceGo.Get()) p->SetActive(false);
        return;
    }
    if (picture) picture->SetActive(true);
    _idx = idx;
    if (engine::Image* i = img.Get())
        i->sprite = AssetsMgr::loadAsset<engine::Sprite>(fmt::format(fmt::runtime(PATH), PictureOf(type)));
    const int* price = ShopCache::PRICE().get(type);
    if (engine::Text* t = priceText.Get()) t->text = std::to_string(price ? *price : 0);
}

void GoodsItem::Buy() {
    ShopUI* ui = shop.Get();
    ShopCache::IBoard* board = ui ? ui->Board() : nullptr;
    if (!board || !LocalData::cache || !LocalData::cache->shop) {
        engine::Log::Error("GoodsItem.Buy: the shop has no board to hand its goods to");
        return;
    }
    ShopCache& cache = *LocalData::cache->shop;
    engine::Handle<GoodsItem> self(this);
    const int idx = _idx;
    // The callback holds a handle and its own copy of the index, since the slot may be gone when
    // it runs. It reads the kind again, so a good that became Empty gets the sold-out look.
    cache.Buy(idx, *board, [self, idx] {
        GoodsItem* me = self.Get();
        const auto& goods = LocalData::cache->shop->goods;
        if (me && idx >= 0 && idx < static_cast<int>(goods.size())) me->SetInfo(idx, goods[static_cast<size_t>(idx)]->type);
    });
}
