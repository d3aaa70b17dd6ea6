#pragma once
// The shop panel on the board and its slots. The shelf is the run's shop
// (CacheSave.shop); a purchase goes to the board through ShopCache::IBoard.
#include "foundation/saves/ShopCache.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class ShopUI : public engine::Component {
public:
    engine::TemplateRef goodsTemplate;
    engine::ObjectRef shelves;
    engine::ObjectRef bg;
    // What a purchase hands its goods to: a component that is a ShopCache::IBoard.
    engine::Handle<engine::Component> board;

    ShopCache::IBoard* Board() const;
    void Show();
    // One slot per good of the run's shop, in shelf order.
    void GenrGoods();
    void ClearGoods();
};

class GoodsItem : public engine::Component {
public:
    static inline const std::string PATH = "Images/Cards/Items/item_{0}.png";
    // Opacity of a sold-out slot's own image.
    static constexpr float SOLD_OUT_ALPHA = 75 / 255.0f;

    engine::Handle<engine::Image> img;
    engine::Handle<engine::Text> priceText;
    engine::ObjectRef priceGo;
    engine::Handle<ShopUI> shop;

    // The picture number of a kind in PATH.
    static int PictureOf(ShopItemType type);
    void SetInfo(int idx, ShopItemType type);
    // Buys the slot's good; the slot then shows what is left of it.
    void Buy();
    int Idx() const { return _idx; }

private:
    int _idx = -1;
};
