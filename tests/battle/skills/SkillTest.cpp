// The skill binder and the skill buttons: binding by class name, the cost
// with talents, a tap's rules (the lack notice, the first tap starting the
// battle, the challenge's lucky rune stone), the hold that opens the
// description, disposal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/card/BattleFakes.h"
#include "support/Seeds.h"
#include "battle/skills/SkillBtn.h"
#include "battle/skills/SkillDescUI.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/LocalData.h"
#include "support/TestWorld.h"

namespace {

using battlefakes::RecordingSkill;
using battlefakes::SkillStandIn;
using battlefakes::Trace;
using namespace battletest;

class Skills : public BattleFixture {
protected:
    // The trace pointer and allow are static and carry over between tests, so both are set anew
    // here; one test leaves allow false, which would make later skills refuse.
    void SetUp() override {
        BattleFixture::SetUp();
        RecordingSkill::trace = &trace;
        RecordingSkill::allow = true;
    }
    void TearDown() override {
        // The static pointer must not outlive the fixture whose member it points to.
        RecordingSkill::trace = nullptr;
        BattleFixture::TearDown();
    }
    // Leaves Maelis with 50 of 100 resource, the figure the expected remainders start from: a use
    // of skill001 at 30 leaves 20. The trace is emptied last, so calls made while entering don't
    // count.
    void Enter(BattleType type = BattleType::Dungeon) {
        Root().Init(type, Cards({BOG_JELLY}), MAELIS, -1, -1, nullptr, -1);
        ShowScreen();
        Frames(1);
        Fighter().crystalTotal = 100;
        Fighter().crystal(50);
        trace.clear();
    }
    // An index outside the button list throws from at() instead of reading past the end.
    SkillBtn& Button(int i) { return *Preset().skillBtns.at(static_cast<size_t>(i)).Get(); }
    static void Own(const std::string& talent) { LocalData::stash->talents.insert(talent); }
    // Replaces the level already stored for Maelis, so a loop can lower it again, as from 9 to 0.
    static void Hallow(int lv) { LocalData::stash->hallows.insert_or_assign(MAELIS, lv); }

    Trace trace;
    // Maelis's five skills: two active stand-ins, one passive, one without a class.
    SkillStandIn s1{"skill001"}, s2{"skill002"}, s3{"skill003"}, s4{"skill004", false}, s5{"skill005"};
};

TEST_F(Skills, EachSkillIsMadeByNameAndBoundToItsButton) {
    testsupport::LogCapture log;
    Enter();
    SkillBinder& b = Root().skillBinder;
    // The list holds only the skills that were made, so skill005 moves up to index 3. The buttons
    // keep their places: button 3 is hidden for skill004 and button 4 shows skill005.
    ASSERT_EQ(b.skills.size(), 4u);
    EXPECT_EQ(b.skills[0]->ClassName(), "Skills.skill001");
    EXPECT_EQ(b.skills[3]->ClassName(), "Skills.skill005");
    EXPECT_TRUE(b.skillDict.contains("skill003"));
    EXPECT_FALSE(b.skillDict.contains("skill004"));
    EXPECT_TRUE(Button(0).Owner()->ActiveSelf());
    EXPECT_EQ(Button(0).nameText->text, "Hailshard Volley");
    EXPECT_FALSE(Button(3).Owner()->ActiveSelf());
    EXPECT_TRUE(Button(4).Owner()->ActiveSelf());
    EXPECT_TRUE(log.Has("技能： 'skill004'暂未支持"));
}

// A talent counts only when it is owned and the hallow level reaches its own. In the last row
// skill002 costs 40 - 5 + 20 = 55; in the second, skill001_6 is owned at hallow 0 and skill001
// stays at 30.
TEST_F(Skills, CostsFollowTheTalentsInForce) {
    struct Case {
        std::vector<std::string> talents;
        int hallow;
        int skill001, skill002;
    };
    // skill001_6 lowers skill001 by 5 from hallow 1; skill002_2 lowers skill002
    // by 5 at once, skill002_4 raises it by 20 from hallow 6.
    const Case cases[] = {{{}, 9, 30, 40},
                          {{"skill001_6"}, 0, 30, 40},
                          {{"skill001_6", "skill002_2"}, 1, 25, 35},
                          {{"skill002_2", "skill002_4"}, 6, 30, 55}};
    for (const Case& k : cases) {
        // Talents add up in the save, so the previous row's must go before this row's are added,
        // and all of it before Enter.
        LocalData::stash->talents.clear();
        for (const auto& t : k.talents) Own(t);
        Hallow(k.hallow);
        Enter();
        EXPECT_EQ(Button(0).Cost(), k.skill001) << k.hallow;
        EXPECT_EQ(Button(1).Cost(), k.skill002) << k.hallow;
        EXPECT_EQ(Button(0).costText->text, std::to_string(k.skill001));
    }
    // A passive skill shows its label instead of a cost.
    EXPECT_FALSE(Button(2).active);
    EXPECT_EQ(Button(2).Cost(), 0);
    EXPECT_TRUE(Button(2).textPassive->Owner()->ActiveSelf());
    EXPECT_EQ(Button(2).textPassive->text, "被动");
    EXPECT_FALSE(Button(2).costGo->ActiveSelf());
}

TEST_F(Skills, TheCostColourFollowsTheResource) {
    Enter();
    // One short of the cost of 30; exactly 30 is already enough.
    Fighter().crystal(29);
    Button(0).ResetCostColor();
    EXPECT_EQ(Button(0).costText->color, SkillBtn::LACK_COLOR);
    Fighter().crystal(30);
    Button(0).ResetCostColor();
    EXPECT_EQ(Button(0).costText->color, SkillBtn::NOR_COLOR);
}

TEST_F(Skills, ATapPaysAndUsesTheSkill) {
    Enter();
    Button(0).OnClick();
    EXPECT_EQ(trace, (Trace{"Skills.skill001.Check", "Skills.skill001.OnUse"}));
    EXPECT_EQ(Fighter().crystal(), 20);
}

// The lack of resource is found before the skill's Check and before the battle starts, so neither
// happens.
TEST_F(Skills, TooLittleResourceShowsANoticeAndNothingElse) {
    Enter();
    Fighter().crystal(29);
    testsupport::LogCapture log;
    Button(0).OnClick();
    EXPECT_TRUE(log.Has("BattleScene_7"));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Fighter().crystal(), 29);
    EXPECT_FALSE(Root().started);
}

// The start does not depend on Check's answer. The refusal only stops OnUse and the payment, so
// all 50 remain.
TEST_F(Skills, TheFirstTapStartsTheBattleEvenWhenTheSkillRefuses) {
    Enter();
    RecordingSkill::allow = false;
    Button(0).OnClick();
    EXPECT_TRUE(Root().started);
    EXPECT_EQ(Root().round, 1);
    EXPECT_EQ(trace, Trace{"Skills.skill001.Check"});
    EXPECT_EQ(Fighter().crystal(), 50);
}

TEST_F(Skills, NoTapWhileTheBattleCannotTakeIt) {
    struct Guard {
        const char* what;
        std::function<void(BattleRoot&)> set;
    };
    const Guard guards[] = {{"over", [](BattleRoot& r) { r.over = true; }},
                            {"locked", [](BattleRoot& r) { r.guiBlock.Hold(); }},
                            {"escaping", [](BattleRoot& r) { r.onJump = true; }}};
    for (const Guard& g : guards) {
        Enter();
        // The first row sets over, so it is cleared by hand before the row's own condition is
        // applied.
        Root().over = false;
        g.set(Root());
        Button(0).OnClick();
        EXPECT_TRUE(trace.empty()) << g.what;
        EXPECT_EQ(Fighter().crystal(), 50) << g.what;
    }
    Enter();
    Button(2).OnClick();  // passive
    EXPECT_TRUE(trace.empty());
}

TEST_F(Skills, RuneStoneEightSometimesSavesAChallengesCost) {
    auto stone = std::make_shared<RuneStone>(8, 1);
    stone->active = true;
    stone->lv = 4;  // a chance of 2500 in 10000
    LocalData::stash->runeStones.insert_or_assign(8, stone);
    LocalData::stash->challengeData->entered = true;
    auto saved = std::make_shared<PlayerRecord>();
    saved->playerId = MAELIS;
    LocalData::stash->challengeData->battle->player = saved;

    struct Case {
        BattleType type;
        int draw;
        int left;
    };
    // A draw equal to the chance saves the cost and one above it pays 30. The dungeon row draws 1,
    // which would win in a challenge, yet still pays.
    for (const Case& k : {Case{BattleType::Challenge, 2500, 50}, Case{BattleType::Challenge, 2501, 20},
                          Case{BattleType::Dungeon, 1, 20}}) {
        Enter(k.type);
        // Seeded after Enter, so that draws made while entering can't use up the scripted one.
        Seed(testsupport::CounterFor({{1, 10000, k.draw}}));
        Button(0).OnClick();
        EXPECT_EQ(Fighter().crystal(), k.left) << k.draw;
        EXPECT_EQ(trace.back(), "Skills.skill001.OnUse");  // the use happens either way
    }
}

TEST_F(Skills, AHoldOpensTheDescriptionAndAShortPressUses) {
    Enter();
    engine::SceneObject* panel = GameContext::inst->canvasBig->Find(SkillDescUI::PANEL);
    engine::PointerEventData e;
    float rest = Button(0).Owner()->GetComponent<engine::UiRect>()->anchoredPosition.y;

    // The press moves the button down by 15. Released after 0.25 s it counts as a tap, and the
    // button is back at rest 0.25 s later.
    Button(0).OnPointerDown(e);
    EXPECT_FLOAT_EQ(Button(0).Owner()->GetComponent<engine::UiRect>()->anchoredPosition.y, rest - 15);
    Frames(5, 0.05f);  // 0.25 s
    Button(0).OnPointerUp(e);
    EXPECT_EQ(trace.back(), "Skills.skill001.OnUse");
    EXPECT_FALSE(panel->ActiveSelf());
    Frames(5, 0.05f);
    EXPECT_FLOAT_EQ(Button(0).Owner()->GetComponent<engine::UiRect>()->anchoredPosition.y, rest);

    trace.clear();
    Button(0).OnPointerDown(e);
    // The panel opens while the pointer is still down, not on release.
    Frames(9, 0.05f);  // 0.45 s
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(panel->GetComponent<SkillDescUI>()->sname->text, "Hailshard Volley");
    Button(0).OnPointerUp(e);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Skills, TheDescriptionListsTheOwnedTalentsOfThatSkill) {
    Own("skill001_6");
    Own("skill001_1");
    // Belongs to another skill, so it must not add a third line to the two expected for skill001.
    Own("skill002_2");
    Hallow(9);
    Enter();
    auto* ui = GameContext::inst->canvasBig->Find(SkillDescUI::PANEL)->GetComponent<SkillDescUI>();
    ui->Show("skill001");
    engine::SceneObject* lines = ui->talentParent.Get();
    EXPECT_TRUE(lines->ActiveSelf());
    ASSERT_EQ(lines->ChildCount(), 2u);
    // In table order, whatever the order they were won in.
    EXPECT_EQ(lines->Child(0)->GetComponent<engine::Text>()->text.rfind("Glinting Shards：", 0), 0u);
    EXPECT_EQ(lines->Child(1)->GetComponent<engine::Text>()->text.rfind("Practised Casting：", 0), 0u);
    EXPECT_EQ(ui->costText->text, "30");  // the table's cost, without the talents
    EXPECT_EQ(ui->sname->text, "Hailshard Volley");

    ui->Show("skill003");
    EXPECT_EQ(ui->costText->text, "被动");
    EXPECT_FALSE(lines->ActiveSelf());
    // The parent is hidden at once, but its old lines are counted only after a frame has run.
    Frames(1);
    EXPECT_EQ(lines->ChildCount(), 0u);
}

TEST_F(Skills, DisposingEndsEverySkillAndTheUseCount) {
    Enter();
    SkillBinder& b = Root().skillBinder;
    int heard = 0;
    b.onActiveUsed.Add([&] { ++heard; });
    b.OnActiveSkillUsed();
    EXPECT_EQ(b.activeTimes, 1);
    EXPECT_EQ(heard, 1);
    b.Dispose();
    // Skills are disposed in the order they were bound; skill004 was never made and so has no
    // entry.
    EXPECT_EQ(trace, (Trace{"Skills.skill001.Dispose", "Skills.skill002.Dispose", "Skills.skill003.Dispose",
                            "Skills.skill005.Dispose"}));
    EXPECT_EQ(b.activeTimes, 0);
    EXPECT_TRUE(b.skills.empty());
    // Dispose also drops the listeners, so this call leaves heard at 1.
    b.OnActiveSkillUsed();
    EXPECT_EQ(heard, 1);
}

}  // namespace
