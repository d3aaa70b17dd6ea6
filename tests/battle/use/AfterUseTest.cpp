// What follows a spent card (the challenge fever, what a dead monster leaves
// behind) and the services content calls (screen effects, the trait wait).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/use/UseSupport.h"
#include "platform/routine/Routine.h"
#include "support/TestWorld.h"

namespace {

using battletest::BattleFixture;

// Checks what the battle root leaves behind after a card is spent and after its effect and trait
// services are called. Each test puts a fighter, monster or trait in place, calls the root, then
// compares fields such as fever, the waiting effects, guiBlock or the slot's card. The root
// carries state from call to call, so the order inside a test matters: fever thresholds, queued
// effects and trait counts build on earlier steps. The drop tests kill through UseCard and run
// frames before they look at the slot.
class AfterUse : public BattleFixture {};

// The rows share one root and must stay in this order. The threshold is 1000 plus 500 for each
// earlier firing: 1499 is short after one firing although it is well past the first threshold, and
// 1500 then fires.
TEST_F(AfterUse, FeverFiresAtOneThousandThenEveryFiveHundredMore) {
    usetest::NewFighter(Root());
    struct Step {
        int fever;
        bool fires;
    };
    // Thresholds 1000, 1500, 2000 as the firings add up.
    for (const Step& s : std::vector<Step>{{999, false}, {1000, true}, {1499, false}, {1500, true}, {2000, true}}) {
        int times = Root().triggerFeverTimes;
        Root().fever = s.fever;
        Root().AftFeverChanged();
        EXPECT_EQ(Root().triggerFeverTimes, times + (s.fires ? 1 : 0)) << s.fever;
        // A firing spends all the fever, not just the threshold's worth; a value below the
        // threshold is left as it was.
        EXPECT_EQ(Root().fever, s.fires ? 0 : s.fever);
    }
}

TEST_F(AfterUse, AFiringRestoresTheFighterWithTwoRoundsOfViolence) {
    WAIT_FOR(usetest::FighterRules(), "Player::Reborn");
    Player& p = usetest::NewFighter(Root());
    // Far below the total, so the equality after the firing can only come from the restore.
    p.hp = 3;
    Root().fever = 1000;
    Root().AftFeverChanged();
    EXPECT_EQ(p.hp, p.hpTotal);
    WAIT_FOR(Root().buffMgr.violent() > 0, "BuffManager::violent");
    EXPECT_EQ(Root().buffMgr.violent(), 2);
}

TEST_F(AfterUse, AKilledMonsterAddsFeverInAChallenge) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Challenge), "BattleRoot::Init (the set-up)");
    WAIT_FOR(usetest::CardRules(Slot(4)), "Card::IsMon");
    LocalData::stash->challengeData->layer = 1;
    ShowScreen();
    usetest::PlaceMonster(Slot(0), 10103);  // fever 120
    usetest::PlaceMonster(Slot(1), 11501);  // a trap monster: none
    Root().fever = 0;
    // The trap monster goes first, while fever is still 0, so an amount wrongly added for it shows
    // by itself and is not mixed into the 120.
    Root().UseCard(&Slot(1), usetest::Spend(Slot(1)), true, false, 0);
    EXPECT_EQ(Root().fever, 0);
    Root().UseCard(&Slot(0), usetest::Spend(Slot(0)), true, false, 0);
    EXPECT_EQ(Root().fever, 120);
}

TEST_F(AfterUse, ScreenEffectsQueueOnceAndShowInOrder) {
    Root().PushWaitGUI(GUIType::HealFull);
    Root().PushWaitGUI(GUIType::Poisoning);
    // A repeat of an effect still waiting is dropped, and the first one keeps its place ahead of
    // Poisoning.
    Root().PushWaitGUI(GUIType::HealFull);
    EXPECT_EQ(BattleTestAccess::WaitingGUI(Root()), (std::vector<GUIType>{GUIType::HealFull, GUIType::Poisoning}));
    ShowScreen();
    // One call shows everything that waits and empties the queue.
    Root().ShowWaitGUI();
    EXPECT_TRUE(Preset().healAnimWithoutCard->ActiveSelf());
    EXPECT_TRUE(Preset().poisoning->ActiveSelf());
    EXPECT_TRUE(BattleTestAccess::WaitingGUI(Root()).empty());
    // This effect switches an object off: it ends the poisoning display that the earlier call left
    // active.
    Root().PushWaitGUI(GUIType::PoisoningExit);
    Root().ShowWaitGUI();
    EXPECT_FALSE(Preset().poisoning->ActiveSelf());
    // The hurt flash goes again by itself.
    Root().PushWaitGUI(GUIType::HurtFull);
    Root().ShowWaitGUI();
    EXPECT_TRUE(Preset().hurtAnimWithoutCard->ActiveSelf());
    Frames(10);
    EXPECT_FALSE(Preset().hurtAnimWithoutCard->ActiveSelf());
}

// A trait whose animation runs until the test lets it end.
class SlowFeat : public IMonsFeat {
public:
    // Read through GUIEnd, so the test decides how many frames the trait wait lasts.
    bool done = false;
    void BeforeTurn(Card*) override {}
    void AftTurn(Card*) override {}
    void BeforeHurt(Card*, HurtActive, int&, bool&, bool&, bool&) override {}
    bool BeforeRecycle(Card*) override { return true; }
    void OnHurt(Card*, HurtActive) override {}
    void AftKillTurn(Card*) override {}
    bool GUIEnd() override { return done; }
};

TEST_F(AfterUse, TheTraitWaitHoldsTheInputUntilEveryTraitIsDone) {
    // The test keeps its own pointer to the trait in the slot, so that it can end the animation
    // later.
    auto feat = std::make_shared<SlowFeat>();
    Slot(2).feat = feat;
    Root().StartRoutine(Root().PushMonFeatGUIWait());
    // The hold is taken as soon as the routine starts, before a frame has run.
    EXPECT_TRUE(Root().guiBlock);
    Root().StartRoutine(Root().PushMonFeatGUIWait());  // one wait at a time
    // The second wait adds no holder of its own; with two, the input would stay locked until both
    // had let go.
    EXPECT_EQ(Root().guiBlock.Holders(), 1);
    Frames(3);
    EXPECT_TRUE(Root().guiBlock);
    feat->done = true;
    Frames(1);
    EXPECT_FALSE(Root().guiBlock);
}

// Stopping the routine has to undo both the input hold and the mark that a wait is running. If the
// mark stayed, the second call would count as a duplicate and leave the input free.
TEST_F(AfterUse, AStoppedTraitWaitLetsGoSoTheNextOneWaits) {
    auto feat = std::make_shared<SlowFeat>();
    Slot(2).feat = feat;
    Root().StartRoutine(Root().PushMonFeatGUIWait());
    // The trait is still not done here, so the release comes from the stop and not from the normal
    // end of the wait.
    engine::Routines::StopAll(Root().Owner());  // the end of a battle
    EXPECT_FALSE(Root().guiBlock);
    Root().StartRoutine(Root().PushMonFeatGUIWait());
    EXPECT_TRUE(Root().guiBlock);  // a new wait, not one that ends at once
}

// Each name has its own count, and a name that never fired reads as 0.
TEST_F(AfterUse, TraitFiringsCountByName) {
    EXPECT_EQ(Root().GetMonsFeatTimes("feat_devil"), 0);
    Root().AddMonsFeatTimes("feat_devil");
    Root().AddMonsFeatTimes("feat_devil");
    EXPECT_EQ(Root().GetMonsFeatTimes("feat_devil"), 2);
    EXPECT_EQ(Root().GetMonsFeatTimes("feat_worm"), 0);
}

class Drops : public BattleFixture {
protected:
    // The base set-up comes first because the rest works on the root it provides. Every card is
    // then pointed back at that root.
    void SetUp() override {
        BattleFixture::SetUp();
        usetest::NewFighter(Root());
        Root().started = true;
        ShowScreen();
        for (auto& c : Root().cards) c->root = &Root();
    }
    // Kills the monster of slot i as the hit pipeline does and lets what follows run.
    void Kill(int i) {
        Root().UseCard(&Slot(i), usetest::Spend(Slot(i)), true, false, 0);
        Frames(20);
    }
};

TEST_F(Drops, AMonstersOwnItemDropCanBeTappedAndKeepsTheTrait) {
    usetest::PlaceMonster(Slot(0), 10402);  // the cutpurse leaves a poultice
    auto trait = std::make_shared<NullMonFeat>();
    Slot(0).feat = trait;
    // Taken before the kill: the drop is counted as one more card of the battle, although it lands
    // in the dead monster's slot.
    int all = BattleTestAccess::AllCardCount(Root());
    Kill(0);
    WAIT_FOR(Slot(0).cardId == battletest::POULTICE, "Card::Reset");
    EXPECT_EQ(Slot(0).cardType, CardType::治疗);
    EXPECT_EQ(Slot(0).hp, 1);
    EXPECT_EQ(Slot(0).cardData->summon, Summon::Stay);
    // Compares pointers, so the slot must still hold the very same trait object after the card was
    // replaced.
    EXPECT_EQ(Slot(0).feat, trait);
    EXPECT_EQ(BattleTestAccess::AllCardCount(Root()), all + 1);
}

TEST_F(Drops, ACarrierLeavesOneOfTheConfigurationsDrops) {
    usetest::PlaceMonster(Slot(1), battletest::MOOR_WOLF);
    // Kept before the kill, because the slot's cardData is the drop afterwards. The carriers are
    // looked up by this data object, not by card id.
    CardDataPtr carrier = Slot(1).cardData;
    BattleTestAccess::DropCarriers(Root()).insert(carrier);
    auto key = std::make_shared<CardData>();
    key->Init(300019, false, CardType::特效, 0);
    key->hp = 1;
    // With a single entry the outcome is certain, however the drop is picked.
    BattleTestAccess::ItemDrops(Root()) = {key};
    Kill(1);
    WAIT_FOR(Slot(1).cardId == 300019, "Card::Reset");
    EXPECT_EQ(Slot(1).cardData, key);
    // The drop and its carrier are both struck off, so neither can serve a second time.
    EXPECT_TRUE(BattleTestAccess::ItemDrops(Root()).empty());
    EXPECT_FALSE(BattleTestAccess::DropCarriers(Root()).contains(carrier));
}

// The item itself is not fixed, so the test checks only that the slot holds something new that is
// neither a monster nor a spent card, and that the card count grew by one.
TEST_F(Drops, AnOpenedChestGivesAnItemFromItsKindsConfiguration) {
    usetest::PlaceMonster(Slot(3), 30001);  // a wooden coffer, opened
    Slot(3).boxOpened = true;
    int all = BattleTestAccess::AllCardCount(Root());
    Kill(3);
    WAIT_FOR(Slot(3).cardId != 30001, "Card::Reset");
    EXPECT_NE(Slot(3).cardType, CardType::魔物);
    EXPECT_NE(Slot(3).cardType, CardType::Used);
    EXPECT_EQ(BattleTestAccess::AllCardCount(Root()), all + 1);
}

TEST_F(Drops, ADungeonChestHoldsNothing) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Dungeon, 1, 77), "BattleRoot::Init (the set-up)");
    usetest::NewFighter(Root());
    usetest::PlaceMonster(Slot(3), 30001);
    Slot(3).boxOpened = true;
    Kill(3);
    // The slot keeps the chest's id and is merely marked as used, which shows that no drop
    // replaced it.
    EXPECT_EQ(Slot(3).cardId, 30001);
    EXPECT_EQ(Slot(3).cardType, CardType::Used);
}

TEST_F(Drops, APracticeDropTakesThePoolsFirstItem) {
    usetest::PlaceMonster(Slot(2), battletest::MOOR_WOLF);
    BattleTestAccess::DropProb(Root()) = 10000;
    auto wolf = battletest::BattleFixture::Monster(battletest::BOG_JELLY);
    auto caltrops = battletest::BattleFixture::Item(battletest::RUSTY_CALTROPS);
    auto oatcake = battletest::BattleFixture::Item(battletest::OATCAKE);
    // The drop passes over the monster and the trap card at the front and takes the oatcake, the
    // third entry. Only that entry leaves the pool; the other two stay in order.
    BattleTestAccess::Pool(Root()) = {wolf, caltrops, oatcake};
    Kill(2);
    WAIT_FOR(Slot(2).cardId == battletest::OATCAKE, "Card::Reset");
    EXPECT_EQ(BattleTestAccess::Pool(Root()), (std::vector<CardDataPtr>{wolf, caltrops}));
}

}  // namespace
