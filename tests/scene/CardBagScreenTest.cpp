// The card-bag screen in the game scene with the real content and cell
// template: sorting and counting, filters, strengthening with its prices and
// refusals, discard mode at the rated count, the first start without a board,
// the cells' faces, and the operate panel. Payments go to a recording board.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/notices/MsgBox.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/CardBag.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "scene/SceneNames.h"
#include "scene/screens/CardBagScreen.h"
#include "screens/cardbag/CardBagOperateUI.h"
#include "screens/cardbag/CardBagUI.h"
#include "SceneTestUtil.h"
#include "support/TestWorld.h"

using engine::Scene;

namespace {

const std::string kMain = std::string(SceneNames::CANVAS_SMALL) + "/" + SceneNames::MAIN_SCREEN;
const std::string kScreen = std::string(SceneNames::CANVAS_SMALL) + "/" + CardBagScreen::SCREEN;
// Strengthening from a cell and discarding both ask first. Until this button is tapped nothing is
// paid or removed, so the tests tap it before they check the outcome.
const std::string kDialogConfirm = "canvas_big/msg_box/panel_custom/btn_confirm";

// The sums in the tests rest on the TP values noted here: the bag's count is the TP times the
// number of copies, added up over the cards.
constexpr int HEDGE_KNIFE = 100001;  // weapon, TP 1
constexpr int SABRE = 100002;        // weapon, TP 2
constexpr int BUCKLER = 150001;      // shield, TP 1
constexpr int POULTICE = 200001;     // heal (8, 1)
constexpr int VIAL = 200003;         // heal by share (0.3, 1)
constexpr int MOSSBALM = 200002;     // heal (4, 3)
constexpr int EEL = 250002;          // food (10, 3)
constexpr int FIREPOT = 300001;      // effect, TP 2

// Stands in for the board that takes payments. It notes each call as text and, for the two
// currencies, also changes the stored balance, so that the screen sees the effect of a payment.
class RecordingBoard : public engine::Component, public ShopCache::IBoard {
public:
    std::vector<std::string> calls;
    void UseRolesAction(int action) override { calls.push_back("UseRolesAction(" + std::to_string(action) + ")"); }
    // Spending arrives as a negative number, so adding it lowers the balance: 50 stones and a call
    // with -50 leave 0.
    void UseMagicStone(int num) override {
        calls.push_back("UseMagicStone(" + std::to_string(num) + ")");
        LocalData::cache->map->magicStone += num;
    }
    void UseCurse(int num) override {
        calls.push_back("UseCurse(" + std::to_string(num) + ")");
        LocalData::cache->map->curseDebirs += num;
    }
    void AddRune(std::shared_ptr<IRune>) override { calls.push_back("AddRune"); }
};

class CardBag_ : public ::testing::Test {
protected:
    // The scene is started first, because the lines below use the stored run and look up the
    // screen in the scene. Bag and board data are then replaced, so each test begins with an empty
    // bag.
    void SetUp() override {
        scenetest::Start();
        CacheSave& run = *LocalData::cache;
        run.cardBag = std::make_shared<CardBag>();
        run.map = std::make_shared<CacheSave::MapCache>();
        run.mapCtrler = std::make_shared<CacheSave::MapCtrler>();
        run.mapCtrler->sizeId = "mapsize_0";  // rated card count 20
        ui = Scene::FindByPath(kScreen)->GetComponent<CardBagUI>();
        board = ui->Owner()->AddComponent<RecordingBoard>();
        ui->map = board;
    }

    // Puts the card straight into the stored bag and returns the same shared object, so a test
    // sees what the screen later does to it. The screen knows nothing of the card until Show is
    // called.
    static CardDataPtr Add(int id, CardType type, int num = 1, int upgrade = 0) {
        auto c = std::make_shared<CardData>();
        c->Init(id, false, type, 0);
        c->num = num;
        c->upgrade = upgrade;
        LocalData::cache->cardBag->general.push_back(c);
        return c;
    }
    // Switching the object off first makes switching it on a real change even when the screen is
    // already showing, so the screen refreshes from the bag. The frames that follow give it time
    // to settle before anything is checked.
    void Show() {
        ui->Owner()->SetActive(false);
        ui->Owner()->SetActive(true);
        engine::FrameLoop::RunInstant(2);
    }
    // Cells follow the bag's order after sorting, not the order in which a test added the cards.
    // An index past the last cell throws.
    CardBagCardUI* Cell(size_t i) const { return ui->Cells().at(i).Get(); }
    bool CellShown(size_t i) const { return Cell(i)->Owner()->ActiveSelf(); }
    std::string Text(const char* path) const {
        engine::SceneObject* o = ui->Owner()->Find(path);
        return o ? o->GetComponent<engine::Text>()->text : "<none>";
    }
    std::string PanelText(size_t cell, const std::string& panel, const std::string& role) const {
        const auto* t = Cell(cell)->texts.get(panel);
        engine::Text* w = t ? t->Get(role) : nullptr;
        return w ? w->text : "<none>";
    }
    // Joins the names of all visible panels, so a comparison with one name also proves that no
    // second panel is showing.
    std::string ShownPanel(size_t cell) const {
        std::string shown;
        for (const auto& [name, ref] : Cell(cell)->panels)
            if (ref && ref->ActiveSelf()) shown += name;
        return shown;
    }
    // The text of the last notice shown.
    std::string LastNotice() const {
        // Walks from the newest line backwards and returns what follows the first ": ", so a line
        // "notice x: Done." would give "Done.".
        for (auto it = log.infos.rbegin(); it != log.infos.rend(); ++it)
            if (it->rfind("notice ", 0) == 0) return it->substr(it->find(": ") + 2);
        return "";
    }
    // Returns the live vector, not a copy: what a test removes here is gone from the stored bag at
    // once.
    static std::vector<CardDataPtr>& Bag() { return LocalData::cache->cardBag->general; }

    // Exists before SetUp runs, so it also holds the lines logged while the scene starts.
    testsupport::LogCapture log;
    // Both pointers are set in SetUp and refer to components that belong to the scene.
    CardBagUI* ui = nullptr;
    RecordingBoard* board = nullptr;
};

}  // namespace

TEST_F(CardBag_, ShowingSortsTheBagByTeamCostAndCountsCopies) {
    auto knife = Add(HEDGE_KNIFE, CardType::武器, 2);
    auto sabre = Add(SABRE, CardType::武器);
    auto buckler = Add(BUCKLER, CardType::盾牌);
    auto pot = Add(FIREPOT, CardType::特效, 3);
    Show();
    // Stable, highest team cost first; the stored bag keeps the order.
    EXPECT_EQ(Bag(), (std::vector<CardDataPtr>{sabre, pot, knife, buckler}));
    EXPECT_EQ(Cell(0)->data, sabre);
    EXPECT_EQ(Text("panel_counts/txt_count"), "Cards: 11/20");  // 2 + 2x3 + 1x2 + 1
    // The kinds count copies without their TP: two knives and a sabre make 3, and the three
    // firepots are 3 items although they weigh 6 in the total.
    EXPECT_EQ(Text("panel_counts/txt_weapons"), "3");
    EXPECT_EQ(Text("panel_counts/txt_shields"), "1");
    EXPECT_EQ(Text("panel_counts/txt_items"), "3");
    // A total of 11 is within the rated 20, so the screen stays out of discard mode.
    EXPECT_FALSE(ui->SaleMode());
    EXPECT_FALSE(ui->Owner()->Find(CardBagScreen::EMPTY)->ActiveSelf());
}

TEST_F(CardBag_, FiltersShowTheirKindAndAgainClears) {
    Add(HEDGE_KNIFE, CardType::武器);
    Add(BUCKLER, CardType::盾牌);
    Add(POULTICE, CardType::治疗);
    Show();
    // The three cards have the same TP, so the cells keep the order in which they were added:
    // weapon, shield, heal.
    ui->FilterCards(CardBagFilterType::Weapon);
    EXPECT_EQ(std::vector<bool>({CellShown(0), CellShown(1), CellShown(2)}), std::vector<bool>({true, false, false}));
    EXPECT_EQ(ui->imgs[0].image->sprite, ui->selectSp);
    EXPECT_EQ(ui->imgs[1].image->sprite, ui->unselectSp);
    // Choosing the active filter again removes it, and the hidden cells come back.
    ui->FilterCards(CardBagFilterType::Weapon);
    EXPECT_EQ(ui->Filter(), CardBagFilterType::Null);
    EXPECT_TRUE(CellShown(0) && CellShown(1) && CellShown(2));
    ui->FilterCards(CardBagFilterType::Item);
    EXPECT_EQ(std::vector<bool>({CellShown(0), CellShown(1), CellShown(2)}), std::vector<bool>({false, false, true}));
    // A bag that lost a card while hidden: its spare cell stays out of sight.
    Bag().pop_back();
    // Showing the screen again also resets the filter.
    Show();
    EXPECT_EQ(ui->Filter(), CardBagFilterType::Null);
    EXPECT_FALSE(CellShown(2));
    // The card that matched this filter is gone. The filter must not switch its leftover cell back
    // on.
    ui->FilterCards(CardBagFilterType::Item);
    EXPECT_FALSE(CellShown(2));
}

TEST_F(CardBag_, StrengtheningPaysTheLevelsPriceThroughTheBoardAndSaves) {
    // Each row gives the card's level, a balance that covers the price exactly, and the expected
    // dialog text and payment. Below level 3 the price is in debris, from level 3 on in stones.
    struct Case {
        int upgrade;
        int debris, stones;
        const char* cost;
        const char* paid;
    } cases[] = {{0, 50, 0, "Cost: 50 Curse Debris", "UseCurse(-50)"},
                 {2, 150, 0, "Cost: 150 Curse Debris", "UseCurse(-150)"},
                 {3, 0, 50, "Cost: 50 Magic Stones", "UseMagicStone(-50)"},
                 {4, 0, 100, "Cost: 100 Magic Stones", "UseMagicStone(-100)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrade);
        // The rows share one scene, so the bag and the recorded calls are emptied to judge each
        // level by itself.
        Bag().clear();
        board->calls.clear();
        auto sabre = Add(SABRE, CardType::武器, 1, c.upgrade);
        // Remembered before the change, since strengthening must leave the team cost alone.
        const int tp = sabre->TP;
        LocalData::cache->map->curseDebirs = c.debris;
        LocalData::cache->map->magicStone = c.stones;
        Show();
        ASSERT_TRUE(scenetest::Tap(Cell(0)->Owner()->Path()));
        EXPECT_TRUE(scenetest::SceneShows(c.cost));
        ASSERT_TRUE(scenetest::Tap(kDialogConfirm));
        // Comparing the whole list proves that a single payment was made and that the other
        // currency was not touched.
        EXPECT_EQ(board->calls, std::vector<std::string>{c.paid});
        EXPECT_EQ(sabre->upgrade, c.upgrade + 1);
        EXPECT_EQ(sabre->TP, tp);
        EXPECT_NE(LastNotice().find(" on Moorland Sabre."), std::string::npos) << LastNotice();
        // Looks into the stored text rather than the object, which shows that the new level was
        // saved and not merely set in memory.
        EXPECT_NE(scenetest::Stored("Cache").find("\"upgrade\":" + std::to_string(c.upgrade + 1)), std::string::npos);
    }
}

TEST_F(CardBag_, RefusalsChangeNothing) {
    auto top = Add(POULTICE, CardType::治疗, 1, 5);
    auto poultice = Add(POULTICE, CardType::治疗);
    auto knife = Add(HEDGE_KNIFE, CardType::武器);
    // One short of the 50 that the knife's first level costs.
    LocalData::cache->map->curseDebirs = 49;
    Show();
    // This card is both at the top level and of a kind that cannot be strengthened, so the notice
    // reveals which check runs first.
    ui->OnCardClick(Cell(0));  // level 5 comes first, whatever the kind
    EXPECT_EQ(LastNotice(), "This card is already at its strongest.");
    ui->OnCardClick(Cell(1));
    EXPECT_EQ(LastNotice(), "Only weapons and shields can be strengthened.");
    // The dialog still opens for a card that cannot be paid for; the refusal comes after
    // confirming.
    ASSERT_TRUE(scenetest::Tap(Cell(2)->Owner()->Path()));
    ASSERT_TRUE(scenetest::Tap(kDialogConfirm));
    EXPECT_EQ(LastNotice(), "You cannot pay for that.");
    EXPECT_TRUE(board->calls.empty());
    EXPECT_EQ(knife->upgrade, 0);
    EXPECT_EQ(LocalData::cache->map->curseDebirs, 49);
}

TEST_F(CardBag_, DiscardModeAtTheRatedCountTakesOneCopyPerSelectedCell) {
    auto pots = Add(FIREPOT, CardType::特效, 10);  // 20: at the rated count
    // The knife and the sabre are made here but taken out again at once. The pointers keep them
    // alive until they are put back below.
    auto knife = Add(HEDGE_KNIFE, CardType::武器);
    auto sabre = Add(SABRE, CardType::武器);
    Bag().pop_back();
    Bag().pop_back();
    Show();
    // Being exactly at the rated count is allowed: 2 x 10 = 20 leaves the screen in normal mode.
    EXPECT_FALSE(ui->SaleMode());
    Bag().push_back(knife);
    Bag().push_back(sabre);  // 23
    Show();
    // The knife adds 1 and the sabre 2, which makes 23 and takes the bag over the rated 20.
    ASSERT_TRUE(ui->SaleMode());
    EXPECT_TRUE(ui->Owner()->Find(CardBagScreen::DISCARD_BUTTON)->ActiveSelf());
    EXPECT_EQ(ui->saleGo->size.y, CardBagUI::SALE_HEIGHT);
    // pots, sabre, knife: a tap selects; the count shows what would remain.
    ASSERT_TRUE(scenetest::Tap(Cell(0)->Owner()->Path()));
    ASSERT_TRUE(scenetest::Tap(Cell(2)->Owner()->Path()));
    // The shown count leaves out the whole stack of a selected cell: 23 - 20 - 1 = 2. Discarding
    // takes one copy per cell, so the count afterwards is 20.
    EXPECT_EQ(Text("panel_counts/txt_count"), "Cards: 2/20");
    EXPECT_EQ(Text("panel_sale/btn_discard/txt"), "Discard (2)");
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + CardBagScreen::DISCARD_BUTTON));
    EXPECT_TRUE(scenetest::SceneShows("Discard 2 cards?"));
    ASSERT_TRUE(scenetest::Tap(kDialogConfirm));
    // Nine pots weigh 18, and with the sabre's 2 the bag is back at 20. The knife was a last copy,
    // so its card leaves the bag and its cell goes too.
    EXPECT_EQ(pots->num, 9);
    EXPECT_EQ(Bag(), (std::vector<CardDataPtr>{pots, sabre}));
    EXPECT_EQ(ui->Cells().size(), 2u);
    EXPECT_EQ(Text("panel_counts/txt_count"), "Cards: 20/20");
    // Back within the rated count: normal mode, nothing selected.
    EXPECT_FALSE(ui->SaleMode());
    EXPECT_FALSE(ui->Owner()->Find(CardBagScreen::DISCARD_BUTTON)->ActiveSelf());
    EXPECT_EQ(ui->saleGo->size.y, CardBagUI::NORMAL_HEIGHT);
    EXPECT_EQ(ui->SelectedCount(), 0);
    EXPECT_EQ(LastNotice(), "2 cards discarded.");
    EXPECT_NE(scenetest::Stored("Cache").find("\"num\":9"), std::string::npos);
}

TEST_F(CardBag_, ADiscardThatStaysOverTheCountClearsTheSelection) {
    auto pots = Add(FIREPOT, CardType::特效, 12);  // 24
    Show();
    ASSERT_TRUE(ui->SaleMode());
    ASSERT_TRUE(scenetest::Tap(Cell(0)->Owner()->Path()));
    ui->RmCards();
    ASSERT_TRUE(scenetest::Tap(kDialogConfirm));
    // One pot less makes 22, still over 20, so discard mode goes on.
    EXPECT_EQ(pots->num, 11);
    EXPECT_TRUE(ui->SaleMode());
    // Without clearing, the stack's remaining copies would still be selected and the next call
    // would ask to discard again.
    EXPECT_FALSE(Cell(0)->onSelect());
    ui->RmCards();  // nothing selected: no dialog, no discard
    EXPECT_EQ(pots->num, 11);
    // Unselecting plays the cancel sound; selecting every card shows the empty marker.
    ASSERT_TRUE(scenetest::Tap(Cell(0)->Owner()->Path()));
    // The bag's one stack is selected, so nothing is left in the count and the empty marker
    // appears, although the 11 pots are still in the bag.
    EXPECT_TRUE(ui->Owner()->Find(CardBagScreen::EMPTY)->ActiveSelf());
    EXPECT_EQ(Text("panel_counts/txt_count"), "Cards: 0/20");
}

TEST_F(CardBag_, TheFirstStartWithoutABoardShowsNothingToPayAndRefuses) {
    // Hides the fixture's capture inside this test, so the check at the end sees just the errors
    // logged from here on.
    testsupport::LogCapture log;
    LocalData::cache->map = nullptr;
    LocalData::cache->mapCtrler = nullptr;
    LocalData::cache->cardBag = nullptr;
    Show();
    // With neither a bag nor board data, both the count and the rated count read as 0.
    EXPECT_EQ(Text("panel_counts/txt_count"), "Cards: 0/0");
    EXPECT_EQ(Text("panel_counts/txt_currency"), "Curse Debris 0 · Magic Stones 0");
    EXPECT_TRUE(ui->Owner()->Find(CardBagScreen::EMPTY)->ActiveSelf());
    LocalData::cache->cardBag = std::make_shared<CardBag>();
    Add(HEDGE_KNIFE, CardType::武器);
    Show();
    EXPECT_TRUE(ui->SaleMode());  // anything over a rated count of 0
    // The board data is still null here, and the click must cope with that.
    ui->OnCardClick(Cell(0));
    // With no balance to pay from, the price cannot be met, whatever it is.
    EXPECT_FALSE(ui->CheckStrengthenCost(*Cell(0)->data));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(CardBag_, CellsShowTheValuePanelOfTheirKind) {
    auto sabre = Add(SABRE, CardType::武器);
    // The fraction is shown as a percentage, 0.15 as 15, and the three values are joined with
    // slashes in the order crit, block, defence.
    sabre->crit = 0.15f;
    sabre->block = 2;
    sabre->def = 3;
    Add(BUCKLER, CardType::盾牌);
    Add(VIAL, CardType::治疗);
    Add(MOSSBALM, CardType::治疗);
    Add(EEL, CardType::食物);
    auto poultice = Add(POULTICE, CardType::治疗);
    // The first number is the amount and the second how long it lasts. The fraction of 1.9 is
    // dropped, which leaves 1 and selects the panel for a single use.
    poultice->heal = {1, 1.9f};
    Show();
    // The sort keeps equal costs in order: sabre (2), vial (2), then the 1s.
    EXPECT_EQ(ShownPanel(0), "weapon");
    EXPECT_EQ(Cell(0)->textAttr->text, "暴击+15%/招架+2/护甲+3");
    EXPECT_TRUE(Cell(0)->attrBgItem->ActiveSelf());
    EXPECT_EQ(ShownPanel(1), "heal_single");
    // An amount below 1 is a share, so 0.3 is shown as 30 with a smaller percent sign.
    EXPECT_EQ(PanelText(1, "heal_single", "val"), "30<size=35>%</size>");
    EXPECT_EQ(ShownPanel(2), "shield");
    EXPECT_EQ(Cell(2)->textAttr->text, "");  // a shield's defence is its panel's value
    EXPECT_FALSE(Cell(2)->attrBgItem->ActiveSelf());
    // A duration of 3 selects the panel with a duration field. Food uses the same panel further
    // down, but with its own word for what is restored.
    EXPECT_EQ(ShownPanel(3), "heal_multi");
    EXPECT_EQ(PanelText(3, "heal_multi", "val"), "4");
    EXPECT_EQ(PanelText(3, "heal_multi", "descVal"), "恢复");
    EXPECT_EQ(PanelText(3, "heal_multi", "dur"), "3");
    EXPECT_EQ(ShownPanel(4), "heal_multi");
    EXPECT_EQ(PanelText(4, "heal_multi", "descVal"), "体力");
    // A value of exactly 1 has no percent sign; 1.9 rounds count as 1.
    EXPECT_EQ(ShownPanel(5), "heal_single");
    EXPECT_EQ(PanelText(5, "heal_single", "val"), "1");
    EXPECT_EQ(PanelText(5, "heal_single", "desc"), "恢复");
    EXPECT_TRUE(scenetest::SceneShows("Moorland Sabre"));
}

TEST_F(CardBag_, ANewCardTappedInDiscardModeLosesItsMarkAndIsSelected) {
    // Eleven pots weigh 22, which is over the rated 20 and puts the screen in discard mode.
    auto pots = Add(FIREPOT, CardType::特效, 11);
    pots->isNew = true;
    Show();
    ASSERT_TRUE(ui->SaleMode());
    EXPECT_TRUE(Cell(0)->isNew->ActiveSelf());
    // One tap does both: it removes the mark, which is also saved, and selects the cell.
    ASSERT_TRUE(scenetest::Tap(Cell(0)->Owner()->Path()));
    EXPECT_FALSE(pots->isNew);
    EXPECT_FALSE(Cell(0)->isNew->ActiveSelf());
    EXPECT_TRUE(Cell(0)->onSelect());
    EXPECT_NE(scenetest::Stored("Cache").find("\"isNew\":false"), std::string::npos);
}

TEST_F(CardBag_, TheOperatePanelStrengthensOneCopyAtItsOwnPrices) {
    CardBagOperateUI* op = ui->operateUI.Get();
    ASSERT_NE(op, nullptr);
    // Two copies at level 4. The balance set below matches the price exactly, and this level costs
    // both currencies at once.
    auto eels = Add(EEL, CardType::食物, 2, 4);
    LocalData::cache->map->curseDebirs = 15;
    LocalData::cache->map->magicStone = 1;
    op->Set(eels);
    EXPECT_EQ(op->nextUpDesc->text, "Cost: 15 Curse Debris，1 Magic Stones");
    EXPECT_EQ(op->up.norText->color, CardBagOperateUI::NOR_COLOR);
    // Acts at once, without a dialog. One copy is split off as a card of its own at the next
    // level, while the stack keeps the other; a click on a cell raises the card itself instead.
    op->Strengthen();
    EXPECT_EQ(board->calls, (std::vector<std::string>{"UseCurse(-15)", "UseMagicStone(-1)"}));
    EXPECT_EQ(eels->num, 1);
    ASSERT_EQ(Bag().size(), 2u);
    // After strengthening, the panel moves on to the new copy, so this is no longer the stack that
    // was set.
    const CardDataPtr& copy = op->Current();
    EXPECT_EQ(copy->upgrade, 5);
    EXPECT_EQ(copy->num, 1);
    EXPECT_EQ(copy->TP, eels->TP);  // the copy keeps its team cost
    EXPECT_EQ(LastNotice(), "Got: Smoked Eel+5");
    EXPECT_EQ(op->nextUpDesc->text, "Already at its strongest.");
    EXPECT_EQ(op->up.norText->color, CardBagOperateUI::BAN_COLOR);
    // Emptied so that the next check sees just the call that follows.
    board->calls.clear();
    op->Strengthen();  // at the top: silently nothing
    EXPECT_TRUE(board->calls.empty());

    auto knife = Add(HEDGE_KNIFE, CardType::武器);
    op->Set(knife);
    // The first payment used up both balances, and a price of 0 can still be paid.
    EXPECT_EQ(op->nextUpDesc->text, "Cost: 0 Curse Debris");
    // With a single copy there is no stack to leave behind: the old card is removed, and the panel
    // holds its successor at level 1.
    op->Strengthen();  // the last copy leaves the bag
    EXPECT_EQ(std::count(Bag().begin(), Bag().end(), knife), 0);
    EXPECT_EQ(op->Current()->upgrade, 1);
}

TEST_F(CardBag_, ReachedFromTheMainScreenAndFromTheBoardAndBack) {
    // SetUp has already started a scene, so it is stopped and begun anew. The login answer has to
    // be in place before the start, because the way in leads through the login button.
    scenetest::Stop();
    scenetest::Restart();
    scenetest::PlatformAnswers(R"({"login": "success"})");
    scenetest::Start();
    ASSERT_TRUE(scenetest::Tap(std::string(SceneNames::CANVAS_SMALL) + "/logo/" + SceneNames::LOGIN_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kMain + "/" + CardBagScreen::OPEN_BUTTON));
    // Looked up afresh, since the pointers kept by the fixture belong to the scene that was
    // stopped.
    engine::SceneObject* screen = Scene::FindByPath(kScreen);
    EXPECT_TRUE(screen->ActiveInHierarchy());
    // Opening the bag hides the main screen, and going back must reverse both.
    EXPECT_FALSE(Scene::FindByPath(kMain)->ActiveInHierarchy());
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + CardBagScreen::BACK_BUTTON));
    EXPECT_FALSE(screen->ActiveInHierarchy());
    EXPECT_TRUE(Scene::FindByPath(kMain)->ActiveInHierarchy());
}
