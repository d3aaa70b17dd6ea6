#pragma once
// The card-bag screen: the run's bag sorted by team cost, the kind counts and
// the team cost against the week's rated card count. A tap on a weapon or a
// shield offers to strengthen it; while the bag is over the rated count the
// screen is in discard mode, where taps select and the discard button removes
// one copy of each selected card.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/saves/CardData.h"
#include "foundation/saves/ShopCache.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/resources/Asset.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/cardbag/CardBagCardUI.h"
#include "screens/cardbag/StrengthenPrice.h"

class CardBagOperateUI;

enum class CardBagFilterType { Null = 0, Weapon = 1, Sheild = 2, Item = 3 };

class CardBagUI : public engine::Component {
public:
    struct BtnImg {
        CardBagFilterType type = CardBagFilterType::Null;
        engine::Handle<engine::Image> image;
    };

    static constexpr float SALE_HEIGHT = 600;
    static constexpr float NORMAL_HEIGHT = 550;

    // Set in the scene.
    engine::ObjectRef content;
    engine::TemplateRef itemPrototype;  // carries a CardBagCardUI
    engine::Handle<engine::Text> numText;
    engine::ObjectRef emptyText;
    engine::Handle<engine::Text> weaponNumText;
    engine::Handle<engine::Text> sheildNumText;
    engine::Handle<engine::Text> itemNumText;
    std::shared_ptr<engine::Sprite> selectSp;
    std::shared_ptr<engine::Sprite> unselectSp;
    engine::Handle<engine::Text> delBtnText;
    engine::ObjectRef saleText;
    engine::Handle<engine::UiRect> saleGo;
    engine::ObjectRef saleBtn;
    engine::ObjectRef saleLine;
    std::vector<BtnImg> imgs;
    // The board that takes the payments: a component that is a ShopCache::IBoard.
    engine::Handle<engine::Component> map;
    engine::Handle<CardBagOperateUI> operateUI;

    // Scene bindings.
    void FilterCardsByEnumIdx(int idx);
    void FilterCards(CardBagFilterType filterType);
    void ResetCardsByEnumIdx(int idx);
    void ResetCards();
    void RmCards();
    // From the cells.
    void OnCardClick(CardBagCardUI* card);
    void OnPickRmCard();

    void RefreshNum(const std::vector<CardDataPtr>& list);
    void ResetUIBySaleMode();
    void ResetImgs();
    CardBagCardUI* GetOneItem(int idx);
    bool CheckStrengthenCost(const CardData& data) const;
    void ConsumeCost(const CardData& data);

    ShopCache::IBoard* Board() const;
    // The run's bag entries, or an empty list before the week's board exists.
    static std::vector<CardDataPtr>& Bag();

    // Raised after the counts were refilled, for what the scene shows beside them.
    engine::Event<> onRefreshed;

    // The state, for captions and tests.
    const std::vector<engine::Handle<CardBagCardUI>>& Cells() const { return _uis; }
    int Total() const { return _total; }
    CardBagFilterType Filter() const { return _filterType; }
    bool SaleMode() const { return _saleMode; }
    int SelectedCount() const;

    // Curse debris and magic stones paid to leave a level.
    static constexpr StrengthenPrice PRICE{{50, 100, 150, 0, 0}, {0, 0, 0, 50, 100}};

protected:
    void OnEnable() override;

private:
    void SyncSaleMode();
    void ConfirmStrengthen(const CardDataPtr& card, const std::string& name);
    void ConfirmDiscard(int n);

    std::vector<engine::Handle<CardBagCardUI>> _uis;
    int _total = 0;
    CardBagFilterType _filterType = CardBagFilterType::Null;
    bool _saleMode = false;
};
