// The battle display: the hit-point overlay and its slide, the status texts
// and colours per fighter state, the floating figures with their draws, the
// fever counter, the escape button and the end of the display.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "battle/BattleFixture.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/preset/RootPreset.h"
#include "battle/round/DealWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Body2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"
#include "platform/vscript/GraphEvents.h"

using namespace battletest;
using dealtest::Replay;
using G_ = BattleGUIHelper;

namespace {

// Calls BattleGUIHelper's functions directly on the controller and reads the result back from the
// preset's widgets or from the figures spawned under the controller. The fixture shows the screen,
// lets one frame pass and then puts in a fighter with 40 of 40 hit points, which is the base of
// the expected numbers. Effects that take time are stepped with Frames, so a check holds only
// after the frames before it. Random effects are predicted by replaying the draws from the current
// ramSeed before the call that consumes them.
class Display : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ShowScreen();
        Frames(1);
        dealtest::PutFighter(Root(), 40, 40);
    }
    // The newest object of that name under the controller.
    engine::SceneObject* Newest(const std::string& name) const {
        engine::SceneObject* found = nullptr;
        // The loop runs on past a match, so the last child of that name wins; without a match the
        // result is null.
        for (engine::SceneObject* o : Root().Owner()->Children())
            if (o->Name() == name) found = o;
        return found;
    }
    // Figures are children of the controller and are compared by local position, so a card's world
    // position has to be brought into the same space first.
    Vec3 InRoot(engine::SceneObject* o) const { return Root().Owner()->InverseTransformPoint(o->Position()); }
    float OverlayHeight() const { return Preset().hpPercent->size.y; }
    float OverlayAlpha() const { return Preset().hpPercentImg->color.a; }
};

// Height is 83 plus 800 times the lost share, alpha 20 plus 80 times it, out of 255. At 30 of 40
// hit points a quarter is lost: 83 + 200 = 283 and 20 + 20 = 40.
TEST_F(Display, TheHitPointOverlayGrowsAndDarkensAsHitPointsFall) {
    struct Case {
        int hp;
        float height;
        float alpha255;
    };
    for (const Case& c : {Case{30, 283, 40}, Case{40, 83, 20}, Case{0, 883, 100}}) {
        SCOPED_TRACE(c.hp);
        Fighter().hp = c.hp;
        G_::RefreshPlayerUI(&Root(), true);
        EXPECT_FLOAT_EQ(OverlayHeight(), c.height);
        EXPECT_NEAR(OverlayAlpha(), c.alpha255 / 255, 1e-6);
    }
}

TEST_F(Display, TheOverlaySlidesOverASecondAndANewRefreshTakesOverFromWhereItIs) {
    // The immediate refresh at full health sets the overlay to 83, the known start of the slide
    // below.
    G_::RefreshPlayerUI(&Root(), true);
    Fighter().hp = 20;
    G_::RefreshPlayerUI(&Root(), false);
    // The handle is copied now because the next refresh starts a routine of its own, and the test
    // must still be able to ask about this one.
    engine::RoutineHandle first = Preset().hpBar;
    EXPECT_FLOAT_EQ(OverlayHeight(), 83) << "the slide starts from what was shown";
    // The slide steps every hundredth of a second.
    Frames(50, 0.01f);
    // Half of the slide towards 483 (20 of 40 hit points) has run. Only the bounds are checked, so
    // the easing may change without breaking this.
    float midway = OverlayHeight();
    EXPECT_GT(midway, 83);
    EXPECT_LT(midway, 483);

    Fighter().hp = 10;
    G_::RefreshPlayerUI(&Root(), false);
    EXPECT_FALSE(engine::Routines::IsRunning(first));
    // Taking over must not jump: the height is the same right after the refresh, although the
    // target is now 683.
    EXPECT_FLOAT_EQ(OverlayHeight(), midway);
    // 1.1 seconds, a little over the slide's length, so the end value is reached despite rounding
    // in the steps.
    Frames(110, 0.01f);
    EXPECT_FLOAT_EQ(OverlayHeight(), 683);
    EXPECT_FLOAT_EQ(Preset().curHpP, 0.25f);
}

// A melee weapon or shield shows the rounds left and the total, a bow or wand only the rounds
// left. The sword reads 2 + 4 = 6 with 3 of 5 rounds.
TEST_F(Display, TheStatusTextsAndColoursFollowTheFightersState) {
    struct Case {
        const char* what;
        std::function<void(Player&)> arm;
        const char* atk;
        Rgba atkColor;
        const char* def;
        Rgba defColor;
    };
    // The returned function captures by value, since it is called after these parameters are gone.
    auto weapon = [](int id, MiniCardType kind, int bonus, int left, int total) {
        return [=](Player& p) {
            p.weaponId = id;
            p.weaponType = kind;
            p.atkAdd = bonus;
            p.atkAddRound = left;
            p.atkAddRoundTotal = total;
        };
    };
    const Case cases[] = {
        {"bare-handed", [](Player&) {}, "2", G_::NOR_COLOR, "1", G_::NOR_COLOR},
        {"a sword", weapon(HEDGE_KNIFE, MiniCardType::单手武器, 4, 3, 5), "6(3/5)", G_::BONUS_COLOR, "1",
         G_::NOR_COLOR},
        {"a bow", weapon(ASH_LONGBOW, MiniCardType::远程武器, 4, 3, 5), "6(3)", G_::BONUS_COLOR, "1", G_::NOR_COLOR},
        {"a wand",
         [&](Player& p) {
             weapon(BIRCH_WAND, MiniCardType::法杖, 4, 2, 8)(p);
             // With attack 3 and bonus 4 the text reads 5, not 7: a wand does not add the
             // fighter's whole attack.
             p.atk = 3;
         },
         "5(2)", G_::BONUS_COLOR, "1", G_::NOR_COLOR},
        {"a wand while weak",
         [&](Player& p) {
             weapon(BIRCH_WAND, MiniCardType::法杖, 4, 2, 8)(p);
             p.atk = 3;
             // Together with the single jump below, this lowers the wand's 5 to 4. The colour
             // turns to LACK_COLOR even though 4 is still above the bare attack of 3.
             p.wPower = 2;
             p.jumpTimes = 1;
         },
         "4(2)", G_::LACK_COLOR, "1", G_::NOR_COLOR},
        {"a shield",
         [](Player& p) {
             p.shieldId = WICKER_BUCKLER;
             p.defAdd = 2;
             p.defAddRound = 2;
             p.defAddRoundTotal = 4;
         },
         "2", G_::NOR_COLOR, "3(2/4)", G_::BONUS_COLOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fighter without the previous one's gear: the shield case expects a
        // plain attack of 2 right after two wand cases.
        Player& p = dealtest::PutFighter(Root(), 40, 40);
        p.atk = 2;
        p.def = 1;
        p.keys = 3;
        p.jumpTimes = 10;
        // Runs after the defaults, so a case can override them, as the wand cases do with atk and
        // jumpTimes.
        c.arm(p);
        G_::RefreshPlayerUI(&Root(), true);
        EXPECT_EQ(Preset().playerAtk->text, c.atk);
        EXPECT_EQ(Preset().playerAtk->color, c.atkColor);
        EXPECT_EQ(Preset().playerDef->text, c.def);
        EXPECT_EQ(Preset().playerDef->color, c.defColor);
        EXPECT_EQ(Preset().keys->text, "3/5");
        EXPECT_EQ(Preset().playerHp->text, "40/40");
    }
}

TEST_F(Display, AHealFigureStandsStillAboveTheCardAndLeavesAfterSixTenthsOfASecond) {
    Card& card = Slot(2);
    int before = GameContext::ramSeed;
    G_::CreateHitNum(&Root(), &card, G_::HP, 8.f);
    EXPECT_EQ(GameContext::ramSeed, before + 2) << "the offset is drawn even for a figure that stays";
    // A reference that turns false once the object is destroyed; a plain pointer would dangle at
    // the last check.
    engine::ObjectRef fig(Newest("obj_hurt"));
    ASSERT_TRUE(fig);
    Vec3 at = InRoot(card.Owner());
    EXPECT_EQ(fig->LocalPosition(), (Vec3{at.x, at.y + 160, -240}));
    EXPECT_EQ(fig->LocalScale(), (Vec3{1, 1, 1}));
    auto* body = fig->GetComponent<engine::Body2D>();
    EXPECT_EQ(body->gravityScale, 0);
    EXPECT_EQ(body->PendingForce(), (Vec2{0, 0}));
    Frames(5);
    EXPECT_TRUE(fig);
    Frames(2);
    EXPECT_FALSE(fig);
}

// The draws must be replayed in the order CreateHitNum makes them: offset x and y, scale, then
// force x and y. Swapping two of them changes the values, as each draw moves the shared counter
// on.
TEST_F(Display, AMonstersHitFliesFromTheCardsHurtAnchorWithItsDrawsInOrder) {
    Card& card = Slot(1);
    Replay replay(GameContext::ramSeed);
    float dx = static_cast<float>(replay.Ram(40, 100));
    float dy = static_cast<float>(replay.Ram(150, 180));
    float s = replay.Ram(0.7f, 1.0f);
    float fx = static_cast<float>(replay.Ram(50, 200));
    float fy = static_cast<float>(replay.Ram(300, 500));

    G_::CreateHitNum(&Root(), &card, G_::MONSTER, 3.f);
    engine::SceneObject* fig = Newest("obj_hurt");
    ASSERT_NE(fig, nullptr);
    Vec3 anchor = InRoot(card.hurtEffectParent.Get());
    EXPECT_EQ(fig->LocalPosition(), (Vec3{anchor.x + dx, anchor.y + dy, -240}));
    EXPECT_EQ(fig->LocalScale(), (Vec3{s, s, s}));
    EXPECT_EQ(fig->GetComponent<engine::Body2D>()->PendingForce(), (Vec2{fx, fy}));
    // Equal counters show that the call drew exactly as often as the replay, so later draws in a
    // battle stay where they were.
    EXPECT_EQ(GameContext::ramSeed, replay.Counter());
}

TEST_F(Display, ACriticalHitAndAMissShowTheirOwnFiguresBesideTheCard) {
    Card& card = Slot(3);
    Vec3 at = InRoot(card.Owner());
    // A critical hit is offset from the card itself, not from its hurt anchor, and within narrower
    // ranges than a monster's hit. The miss further down has a fixed offset and needs no replay.
    Replay replay(GameContext::ramSeed);
    float dx = static_cast<float>(replay.Ram(70, 100));
    float dy = static_cast<float>(replay.Ram(130, 160));

    G_::CreateHitNum(&Root(), &card, G_::PLAYER_CRIT, 7.f);
    engine::SceneObject* crit = Newest("obj_hurt_crit");
    ASSERT_NE(crit, nullptr);
    EXPECT_EQ(crit->LocalPosition(), (Vec3{at.x + dx, at.y + dy, -240}));
    EXPECT_EQ(crit->Find("txt_atk")->GetComponent<engine::Text>()->text, "7");

    G_::CreateMiss(&Root(), &card);
    engine::SceneObject* miss = Newest("obj_miss");
    ASSERT_NE(miss, nullptr);
    EXPECT_EQ(miss->LocalPosition(), (Vec3{at.x - 7.5f, at.y + 130, -125}));
}

TEST_F(Display, TheFeverCounterCountsUpToTheFeverAgainstItsThreshold) {
    Root().fever = 300;
    Root().triggerFeverTimes = 1;
    engine::Text& text = *Preset().roundLimitText;
    text.Owner()->SetActive(true);  // a challenge battle shows it
    // The second argument is the value to count from. Here it equals the current fever, so the
    // text is final at once.
    G_::RefreshFeverValue(&Root(), 300);
    EXPECT_EQ(text.text, "Fever 300/1500");

    Root().fever = 700;
    G_::RefreshFeverValue(&Root(), 300);
    EXPECT_EQ(text.text, "Fever 300/1500");
    // After 0.2 seconds the count is under way, showing neither end; 0.4 seconds more bring it to
    // 700.
    Frames(20, 0.01f);
    EXPECT_NE(text.text, "Fever 300/1500");
    EXPECT_NE(text.text, "Fever 700/1500");
    Frames(40, 0.01f);
    EXPECT_EQ(text.text, "Fever 700/1500");
}

TEST_F(Display, TheEscapeButtonTellsBeforeTheStartFromMonstersOnTheBoard) {
    dealtest::Load(Slot(0), Monster(MOOR_WOLF));
    DEALTEST_WAITS_FOR(Slot(0).IsMon(true), "Card::IsMon");
    struct Case {
        bool started;
        int board;  // a monster card in slot 0
        int state;
    };
    // The first two cases differ only in `started`, which shows that the state before the start
    // wins over a monster on the board. The third has a card loaded as a monster that does not
    // count as one for the button.
    for (const Case& c : {Case{false, MOOR_WOLF, RootPreset::JUMP_BEFORE_START},
                          Case{true, MOOR_WOLF, RootPreset::JUMP_WITH_MONSTERS},
                          Case{true, 30002, RootPreset::JUMP_NO_MONSTER}}) {
        SCOPED_TRACE(c.board);
        // Clears what the previous case left, so that slot 0 alone decides the state.
        dealtest::SpendAll(Root());
        Root().started = c.started;
        dealtest::Load(Slot(0), Monster(c.board));
        G_::ResetJumpDesc(&Root());
        EXPECT_EQ(Preset().CurJumpBtnState(), c.state);
    }
}

TEST_F(Display, TheEndOfTheDisplayRunsOnceWhenAskedTwice) {
    int gameovers = 0;
    // The handler captures a local by reference and sits in a list that outlives the test, hence
    // its removal at the end.
    engine::HandlerId id = vscript::GraphEvents::OnRaised().Add([&](const vscript::RaisedEvent& e) {
        if (e.name == "gameover") ++gameovers;
    });
    size_t timers = engine::Timer::Count();
    Root().StartRoutine(G_::OnBattleEndGUI(&Root(), BattleResult::Dead));
    // The second call finds isOnEndGUI already set and must add no timer, even though it brings
    // another result.
    Root().StartRoutine(G_::OnBattleEndGUI(&Root(), BattleResult::Win));
    EXPECT_TRUE(Root().isOnEndGUI);
    EXPECT_EQ(engine::Timer::Count(), timers + 1) << "one end is scheduled";
    EXPECT_TRUE(Root().guiBlock) << "the ended battle takes no more input";
    Frames(3);
    EXPECT_LE(gameovers, 1);
    vscript::GraphEvents::OnRaised().Remove(id);
}

}  // namespace
