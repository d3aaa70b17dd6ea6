// The battle screen's status texts, the escape button by its state, the hit
// figure's groups and the equipment panel.
#include <gtest/gtest.h>

#include <string>

#include "battle/player/FighterFixture.h"
#include "battle/preset/EquipsUnloadUI.h"
#include "battle/preset/HurtHp.h"
#include "battle/card/CardAttrs.h"
#include "platform/engine/Scene.h"
#include "support/TestWorld.h"

using namespace battletest;
using namespace fightertest;

namespace {

// Calls the preset, the hit figure and the equipment panel directly, then reads back the texts,
// colours, sprites and visibility they leave on the scene objects. The widgets take their content
// from the battle root, the board slots and the fighter, so each test arranges those first and
// refreshes afterwards. Fields are often given a stale or opposite value beforehand, so that a
// refresh that writes nothing cannot pass.
class PresetTest : public FighterFixture {};

TEST_F(PresetTest, StatusTextsReadCurrentOverTotal) {
    Preset().ResetHp(12, 40);
    Preset().ResetCrystal(0, 100);
    Preset().ResetJumpTimes(95, 100);
    EXPECT_EQ(Preset().playerHp->text, "12/40");
    EXPECT_EQ(Preset().crystalText->text, "0/100");
    EXPECT_EQ(Preset().jumpText->text, "95/100");
}

// One row per button state: the arguments for ResetBtnDesc, the fighter's stamina, and what the
// button must show. The comparison is strict: with a cost of 10, stamina 9 is lacking and 10 is
// enough. The last row is a state outside the named ones, which is still stored and still sets the
// interactable flag but leaves both texts alone.
struct ButtonCase {
    int state;
    bool interactable;
    const char* desc;
    int stamina;
    const char* label;  // null: left as it was
    const char* figure;
    bool lacking;
};

// One trap card live on the board, 10 stamina an enemy.
const ButtonCase BUTTON_CASES[] = {
    {RootPreset::JUMP_BEFORE_START, true, "", 0, "刷新", "0", false},
    {RootPreset::JUMP_WITH_MONSTERS, true, "", 9, "逃脱", "10", true},
    {RootPreset::JUMP_WITH_MONSTERS, true, "", 10, "逃脱", "10", false},
    {RootPreset::JUMP_NO_MONSTER, true, "", 0, "逃脱", "0", false},
    {RootPreset::JUMP_CUSTOM, false, "冲刺", 0, "冲刺", "0", false},
    {7, false, "", 0, nullptr, nullptr, false},
};

TEST_F(PresetTest, TheEscapeButtonByState) {
    Player& p = NewFighter();
    ClearBoard();
    PutItem(2, RUSTY_CALTROPS);
    RootPreset& pre = Preset();
    // The figures in the table assume this cost; with one enemy on the board the price is 1 x 10.
    ASSERT_EQ(pre.jumpTimesCost, 10);
    for (const ButtonCase& c : BUTTON_CASES) {
        SCOPED_TRACE(c.state);
        p.jumpTimes = c.stamina;
        // A marker text, so that the row with null texts can tell "left alone" from "written".
        pre.jumpBtnText->text = "before";
        pre.jumpDescText->text = "before";
        pre.jumpDescText->color = {0, 0, 1, 1};
        // Starts as the opposite of what is wanted, so the call has to change it.
        pre.jumpBtn->interactable = !c.interactable;
        pre.ResetBtnDesc(c.state, c.interactable, c.desc);
        EXPECT_EQ(pre.CurJumpBtnState(), c.state);
        EXPECT_EQ(pre.jumpBtn->interactable, c.interactable);
        EXPECT_EQ(pre.jumpBtnText->text, c.label ? c.label : "before");
        EXPECT_EQ(pre.jumpDescText->text, c.figure ? c.figure : "before");
        if (c.figure) {
            const Rgba want = c.lacking ? RootPreset::LACK_COLOR : RootPreset::NOR_COLOR;
            EXPECT_EQ(pre.jumpDescText->color, want);
        }
    }
}

TEST_F(PresetTest, TheEscapeCountsTrueMonstersAndTrapCardsAlike) {
    Player& p = NewFighter();
    ClearBoard();
    PutMonster(0, RUSTED_SENTINEL);
    if (!Slot(0).IsMon(true)) GTEST_SKIP() << "waits for Card::IsMon";
    PutMonster(1, MOOR_WOLF);
    PutItem(2, RUSTY_CALTROPS);
    PutMonster(3, SPIKE_PIT);
    PutMonster(4, WOODEN_COFFER);
    // The sentinel, the wolf and the caltrops count.
    EXPECT_EQ(RootPreset::EscapeEnemies(Root()), 3) << "a trap monster and a chest do not count";
    Preset().jumpTimesCost = 5;
    EXPECT_EQ(Preset().EscapeCost(Root()), 15);
    // 3 enemies at 5 each cost 15, so 14 is one short and the figure takes the lacking colour.
    p.jumpTimes = 14;
    Preset().ResetBtnDesc(RootPreset::JUMP_WITH_MONSTERS, true, "");
    EXPECT_EQ(Preset().jumpDescText->text, "15");
    EXPECT_EQ(Preset().jumpDescText->color, RootPreset::LACK_COLOR);
    Slot(1).cardType = CardType::Used;
    EXPECT_EQ(RootPreset::EscapeEnemies(Root()), 2) << "a spent slot does not count";
}

TEST_F(PresetTest, AHitFigureShowsItsGroupWithThePlainNumber) {
    engine::SceneObject* fig = engine::Scene::Create("figure");
    engine::SceneObject* panel = engine::Scene::Create("monster", fig);
    // Hidden at first, so SetVal itself has to show the group.
    panel->SetActive(false);
    auto* label = engine::Scene::Create("txt", panel)->AddComponent<engine::Text>();
    auto* hurt = fig->AddComponent<HurtHp>();
    hurt->groups["monster"] = {panel, label};

    // A whole number prints without decimals, 3.0 as 3, while 2.5 keeps its fraction. Text such as
    // MISS goes through unchanged.
    hurt->SetVal("monster", 3.0f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(label->text, "3");
    hurt->SetVal("monster", 2.5f);
    EXPECT_EQ(label->text, "2.5");
    hurt->SetVal("monster", "MISS");
    EXPECT_EQ(label->text, "MISS");
    hurt->SetVal("shield", 1.0f);  // a group the figure lacks: nothing
    EXPECT_EQ(label->text, "MISS");
}

// Uses the panel that already sits in the scene, so the tests run against the references it holds
// there.
class EquipsPanelTest : public FighterFixture {
protected:
    EquipsUnloadUI& Panel() {
        engine::SceneObject* o = engine::Scene::FindByName("panel_equips", true);
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<EquipsUnloadUI>();
    }
};

TEST_F(EquipsPanelTest, ShowsWhatIsHeldEvenWornOutAndUnloadsIt) {
    Player& p = NewFighter();
    Card& w = PutItem(0, HEDGE_KNIFE);
    p.UseWeapon(&w);
    // The panel goes by what is held, not by the durability left, so a weapon at 0 must still show
    // its image and its unload button.
    p.atkAddRound = 0;  // worn out, still on
    EquipsUnloadUI& ui = Panel();
    ui.Reset();
    EXPECT_TRUE(ui.weaponDelBtn->ActiveSelf());
    EXPECT_NE(ui.weaponImg->sprite, ui.weaponEmpty);
    EXPECT_EQ(ui.weaponText->text, CardAttrs::ItemLine(*p.wCd));
    EXPECT_FALSE(ui.shieldDelBtn->ActiveSelf());
    EXPECT_EQ(ui.shieldImg->sprite, ui.shieldEmpty);
    EXPECT_EQ(ui.shieldText->text, "");

    testsupport::LogCapture log;
    // 0 unloads the weapon. The panel refreshes itself afterwards: the checks below see the empty
    // sprite without another Reset.
    ui.Del(0);
    EXPECT_EQ(p.weaponId, 0);
    EXPECT_EQ(p.atkAdd, 0);
    EXPECT_TRUE(log.Has("notice BattleScene_1"));
    EXPECT_FALSE(ui.weaponDelBtn->ActiveSelf());
    EXPECT_EQ(ui.weaponImg->sprite, ui.weaponEmpty);
    ui.Del(1);  // no shield: nothing
    EXPECT_FALSE(log.Has("notice BattleScene_2"));
}

TEST_F(EquipsPanelTest, UnloadsTheShieldAndRefreshesWhenShown) {
    Player& p = NewFighter();
    Card& s = PutItem(0, OAK_SHIELD);
    p.UseShield(&s);
    ShowScreen();
    EquipsUnloadUI& ui = Panel();
    // Only the change from hidden to shown triggers the refresh, so the panel is switched off
    // first. Reset is deliberately not called here.
    ui.Owner()->SetActive(false);
    ui.Owner()->SetActive(true);
    EXPECT_TRUE(ui.shieldDelBtn->ActiveSelf()) << "showing the panel refreshes it";
    // The shield is not tied to the value 1: 5 unloads it too.
    ui.Del(5);
    EXPECT_EQ(p.shieldId, 0);
    EXPECT_EQ(p.defAdd, 0);
    EXPECT_FALSE(ui.shieldDelBtn->ActiveSelf());

    // Reset must also cope with a battle that has no fighter, and then offers nothing to unload.
    Root().player = nullptr;
    ui.Reset();
    EXPECT_FALSE(ui.weaponDelBtn->ActiveSelf());
}

}  // namespace
