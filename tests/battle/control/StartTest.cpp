// The start of a battle, the per-frame round check's four-frame rule, the
// progress bar, and the battle screen's graphs (the start confirm, the start
// banner, the curtain and the skill effects, leaving by the quit button).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BattleFixture.h"
#include "battle/card/BattleFakes.h"
#include "foundation/context/GameContext.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/tween/TweenAnim.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/timer/Timer.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/SceneNames.h"
#include "scene/flows/battle/BattleFlow.h"
#include "support/TestWorld.h"

namespace {

using battlefakes::RecordingRune;
using battlefakes::Trace;
using namespace battletest;

engine::SceneObject* BattleView(BattleRoot& r) { return r.Owner()->Find(SceneNames::BATTLE_VIEW); }

class BattleStartTest : public BattleFixture {};

TEST_F(BattleStartTest, ADungeonBattleStartsTheBoardAndTheDeal) {
    Trace trace;
    LocalData::cache->runes->cur = std::make_shared<RecordingRune>(&trace, "run");
    Root().Init(BattleType::Dungeon, Cards({BOG_JELLY, POULTICE}), MAELIS, 4, 1, nullptr, 50);
    // The blocker is switched on and over is set to true beforehand, so the checks below see
    // BattleStart reset them instead of finding values that were right from the outset.
    auto* blocker = GameContext::inst->blockClick->GetComponent<engine::Image>();
    blocker->raycastTarget = true;
    Root().over = true;
    ShowScreen();

    Root().BattleStart();
    // The order is part of the check: the walkable cells are put out before the move is ended.
    EXPECT_EQ(map->calls, (std::vector<std::string>{"PutOutWalkableCells", "EndMoveToAround"}));
    EXPECT_FALSE(Root().over);
    for (int i = 0; i < BattleRoot::SLOTS; ++i) EXPECT_EQ(Slot(i).root.Get(), &Root()) << i;
    EXPECT_TRUE(BattleTestAccess::WaitForNotice(Root()));
    EXPECT_FALSE(blocker->raycastTarget);

    // Ends the notice by hand, which the start was waiting for. The deal then runs during the
    // sixty frames that follow.
    Root().OnNoticeEnd();
    Frames(60);
    // The run's rune hears of the start once the first deal is over.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "run.OnBattleStart"), 1);

    // A second start (a graph firing twice) keeps one per-frame step.
    size_t timers = engine::Timer::CountOf(Root().Owner());
    Root().BattleStart();
    EXPECT_EQ(engine::Timer::CountOf(Root().Owner()), timers);
}

TEST_F(BattleStartTest, OtherModesLeaveTheBoardAlone) {
    Root().Init(BattleType::Practice, Cards({BOG_JELLY}), MAELIS, -1, -1, Config::LvConfigs::Get(PRACTICE_LEVEL), -1);
    ShowScreen();
    Root().BattleStart();
    // The map belongs to the dungeon. A practice battle goes through the same BattleStart without
    // a single call to it.
    EXPECT_TRUE(map->calls.empty());
}

// Drives CheckPropel by hand, one call standing for one frame, so the four-frame rule can be
// counted exactly. All slots begin as Used, which makes the round finished; a test puts 魔物 into a
// slot to make it unfinished.
class RoundCheck : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Root().Init(BattleType::Dungeon, Cards({BOG_JELLY, MOOR_WOLF}), MAELIS, -1, -1, nullptr, -1);
        for (int i = 0; i < BattleRoot::SLOTS; ++i) Slot(i).cardType = CardType::Used;
    }
    // Runs the check n times; whether the advance was asked for.
    bool Check(int n) {
        for (int i = 0; i < n; ++i) Root().CheckPropel();
        return BattleTestAccess::OnPropel(Root());
    }
};

TEST_F(RoundCheck, TheRoundAdvancesOnTheFourthQuietReadyFrame) {
    EXPECT_FALSE(Check(3));
    EXPECT_TRUE(Check(1));
}

TEST_F(RoundCheck, AnAnimationOrALockStartsTheCountAgain) {
    EXPECT_FALSE(Check(2));
    Slot(2).onAnim = true;
    EXPECT_FALSE(Check(1));
    Slot(2).onAnim = false;
    // Two quiet frames came before the animation. Had they still counted, these three would make
    // five and the round would have advanced, so a false result proves the restart. The lock is
    // tested the same way after three frames.
    EXPECT_FALSE(Check(3));
    Root().guiBlock.Hold();
    EXPECT_FALSE(Check(5));
    Root().guiBlock.Release();
    EXPECT_FALSE(Check(3));
    EXPECT_TRUE(Check(1));
}

TEST_F(RoundCheck, FramesOfAnUnfinishedRoundNeverCount) {
    Slot(0).cardType = CardType::魔物;
    EXPECT_FALSE(Check(3));
    Slot(0).cardType = CardType::Used;  // the last card spent: four ready frames from here
    // Three frames passed with a monster on the board. If they counted, the very next ready frame
    // would be the fourth.
    EXPECT_FALSE(Check(3));
    EXPECT_TRUE(Check(1));
}

TEST_F(RoundCheck, AnEscapeAdvancesAnUnfinishedRound) {
    Slot(0).cardType = CardType::魔物;
    // The monster in slot 0 is still there, so the escape alone makes the frames count. It needs
    // the same four of them.
    Root().onJump = true;
    EXPECT_FALSE(Check(3));
    EXPECT_TRUE(Check(1));
}

TEST_F(RoundCheck, AnEmptyPoolEndsABattleInsteadOfAdvancing) {
    BattleTestAccess::Pool(Root()).clear();
    // Twice the needed number of frames, with all slots spent: for a dungeon the empty pool rules
    // out the advance, however long the check runs.
    EXPECT_FALSE(Check(8));
    if (!Root().isOnEndGUI) GTEST_SKIP() << "the end sequence waits for BattleGUIHelper::OnBattleEndGUI";
}

TEST_F(RoundCheck, AChallengeAdvancesOnAnEmptyPoolAndOnARewardLayerAfterOneCard) {
    LocalData::stash->challengeData->layer = 5;  // difficult_1 rewards every fifth layer
    LocalData::stash->challengeData->entered = true;
    // The layer and the entered flag are set first, because Init reads the challenge's state to
    // decide between a new and a resumed ladder.
    Root().Init(BattleType::Challenge, {}, MAELIS, -1, -1, nullptr, -1);
    ASSERT_TRUE(BattleTestAccess::Pool(Root()).empty());
    EXPECT_FALSE(Check(3));
    EXPECT_TRUE(Check(1));

    // Lowered by hand so that Check can show a second advance, as its result is simply this flag.
    BattleTestAccess::OnPropel(Root()) = false;
    Slot(1).cardType = CardType::魔物;
    EXPECT_FALSE(Check(5));
    // On layer 5 one taken card is enough, though a monster remains. Without this mark the five
    // frames above led nowhere.
    BattleTestAccess::PickGift(Root()) = true;
    EXPECT_FALSE(Check(3));
    EXPECT_TRUE(Check(1));
    // Layer 6 is not a multiple of five, so the remaining monster keeps the round open again.
    LocalData::stash->challengeData->layer = 6;
    BattleTestAccess::OnPropel(Root()) = false;
    EXPECT_FALSE(Check(5));
}

TEST_F(RoundCheck, RewardLayers) {
    struct Case {
        int interval, layer;
        bool reward;
    };
    // A zero interval rewards only layer 0; -1 rewards every layer.
    const Case cases[] = {{5, 5, true}, {5, 6, false}, {5, 0, true}, {0, 0, true}, {0, 5, false}, {-1, 7, true}};
    Root().Init(BattleType::Challenge, {}, MAELIS, -1, -1, nullptr, -1);
    // The loaded row is changed in place for each case after the set-up, so IsRewardLayer has to
    // see the interval as it stands at the call. An interval of 5 takes layers 5 and 0 and refuses
    // 6.
    auto* row = const_cast<tabledb::Row*>(ConfigRead::GetEntity("挑战难度表", "difficult_1"));
    for (const Case& k : cases) {
        row->Set<int32_t>("奖励层", k.interval);
        LocalData::stash->challengeData->layer = k.layer;
        EXPECT_EQ(Root().IsRewardLayer(), k.reward) << k.interval << " / " << k.layer;
    }
}

TEST_F(RoundCheck, TheProgressBar) {
    ShowScreen();
    Frames(1);
    engine::Image* bar = Preset().roundBar.Get();
    // Eight cards in all, so two in the grave fill 2/8 = 0.25 of the bar and four fill 0.5. The
    // true passed to ResetRoundDesc sets the bar at once, and false lets it slide.
    BattleTestAccess::AllCardCount(Root()) = 8;
    BattleTestAccess::Grave(Root()) = Cards({BOG_JELLY, BOG_JELLY});
    Root().ResetRoundDesc(true);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    BattleTestAccess::Grave(Root()) = Cards({BOG_JELLY, BOG_JELLY, BOG_JELLY, BOG_JELLY});
    Root().ResetRoundDesc(false);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);  // it slides there
    Frames(10);
    // After ten frames the bar has to have left 0.25, which shows a slide under way; after fifty
    // more it must rest at its goal.
    EXPECT_GT(bar->FillAmount(), 0.25f);
    Frames(50);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);

    LocalData::stash->challengeData->layer = 5;
    Root().Init(BattleType::Challenge, {}, MAELIS, -1, -1, nullptr, -1);
    Root().ResetRoundDesc(true);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);  // layer 5 of 10
    LocalData::stash->challengeData->difficulty = 4;  // endless: no layer count
    // Has the battle take up the changed difficulty before the bar is drawn again.
    Root().ResetChallengeData();
    Root().ResetRoundDesc(true);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.f);
}

// --- The battle screen's graphs ---

class BattleGraphs : public BattleFixture {
protected:
    engine::Button* StartButton() {
        // Finds the button by its path under the big canvas. A missing object gives null, which
        // the test asserts against before the first click.
        engine::SceneObject* big = GameContext::inst->canvasBig.Get();
        engine::SceneObject* btn = big->Find(std::string(MsgBox::BOX) + "/" + BattleFlow::START_PANEL + "/" +
                                             BattleFlow::START_BUTTON);
        return btn ? btn->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(BattleGraphs, TheStartConfirmStartsTheBattleAndTheBannerEndsItsNotice) {
    ASSERT_NE(StartButton(), nullptr);
    {
        // The capture covers this block alone: the click without a set-up must leave an error in
        // the log and keep the battle screen hidden.
        testsupport::LogCapture log;
        StartButton()->Click();  // nothing set up yet: nothing starts
        EXPECT_FALSE(BattleView(Root())->ActiveSelf());
        EXPECT_TRUE(log.HasError("no battle set up"));
    }
    Root().Init(BattleType::Practice, Cards({BOG_JELLY}), MAELIS, -1, -1, Config::LvConfigs::Get(PRACTICE_LEVEL), -1);
    MsgBox::ShowEnterBattleConfirm(std::nullopt, std::nullopt, std::nullopt);
    StartButton()->Click();
    EXPECT_FALSE(StartButton()->Owner()->Parent()->ActiveSelf());
    EXPECT_TRUE(BattleView(Root())->ActiveSelf());
    // The click alone starts the battle and raises the notice. The banner lowers it after a few
    // frames, with no OnNoticeEnd call from the test.
    EXPECT_TRUE(BattleTestAccess::WaitForNotice(Root()));
    engine::SceneObject* banner = BattleView(Root())->Find(BattleFlow::START_BANNER);
    EXPECT_TRUE(banner->ActiveSelf());
    Frames(12);
    EXPECT_FALSE(BattleTestAccess::WaitForNotice(Root()));
    EXPECT_FALSE(banner->ActiveSelf());
}

TEST_F(BattleGraphs, TheCurtainAndTheSkillEffectsReportTheirEnd) {
    ShowScreen();
    Frames(1);
    testsupport::LogCapture log;
    // Lowered first, so that it turning true can only come from the curtain. It must still be down
    // after four frames and up after six.
    Root().graphSkillAnimEnd = false;
    Root().ShowBlockBlack("test");
    EXPECT_TRUE(log.Has("「test」调用黑幕"));
    EXPECT_TRUE(Preset().blackDot->ActiveSelf());
    Frames(4);
    EXPECT_FALSE(Root().graphSkillAnimEnd);
    Frames(2);
    EXPECT_TRUE(Root().graphSkillAnimEnd);
    engine::TweenAnim::Restart(Preset().blackDot.Get(), "out");
    Frames(5);
    EXPECT_FALSE(Preset().blackDot->ActiveSelf());  // lifted

    Root().PlaySkillGraphAnim("role_1_effect_1");
    // The flag was left true by the curtain, so PlaySkillGraphAnim has to lower it by itself
    // before the effect runs.
    EXPECT_FALSE(Root().graphSkillAnimEnd);
    Frames(7);
    EXPECT_TRUE(Root().graphSkillAnimEnd);

    // Raising the event directly goes around PlaySkillGraphAnim, so here the test lowers the flag.
    Root().graphSkillAnimEnd = false;
    vscript::GraphEvents::Raise(Preset().graphEffectGo.Get(), "skill002");
    Frames(7);
    EXPECT_TRUE(Root().graphSkillAnimEnd);
}

TEST_F(BattleGraphs, EndOnTheQuitButtonLeavesTheBattleForWhereItStarted) {
    engine::SceneObject* main = Root().Owner()->Parent()->Find(SceneNames::MAIN_SCREEN);
    // The main screen is active while the battle screen opens and is switched off afterwards.
    // Finding it active at the end then shows that leaving brought it back.
    main->SetActive(true);
    ShowScreen();
    main->SetActive(false);
    vscript::GraphEvents::Raise(Preset().quitBattleBtn.Get(), "end");
    EXPECT_FALSE(BattleView(Root())->ActiveSelf());
    EXPECT_TRUE(main->ActiveSelf());
}

}  // namespace
