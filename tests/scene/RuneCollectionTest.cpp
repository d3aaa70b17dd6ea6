// The rune-stone collection beside the challenge screen and its dialog, with
// the real content: the fourteen cells, the rune box, upgrades up to the top
// level, switching on and off, and the climb's saved fighter through all of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/meta/RuneStone.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "scene/SceneNames.h"
#include "scene/screens/ChallengeScreen.h"
#include "screens/challenge/ChallengeUI.h"
#include "screens/runes/ChallengeRunesUI.h"
#include "screens/runes/RuneItemUI.h"
#include "screens/runes/RuneUpUI.h"
#include "SceneTestUtil.h"
#include "support/TestWorld.h"

using engine::Scene;

namespace {

// The list path ends in a slash so that a cell's number can be appended to it. The dialog hangs
// under canvas_big, outside the screen's own path, so hiding the screen and hiding the dialog are
// checked apart.
const std::string kScreen = std::string(SceneNames::CANVAS_SMALL) + "/" + ChallengeScreen::SCREEN;
const std::string kList = kScreen + "/" + ChallengeScreen::RUNE_LIST + "/";
const std::string kDialog = std::string("canvas_big/msg_box/") + ChallengeScreen::DIALOG;

// A missing object counts as not shown, the same as one that is inactive itself or under an
// inactive parent.
bool Shown(const std::string& path) {
    engine::SceneObject* o = Scene::FindByPath(path);
    return o && o->ActiveInHierarchy();
}

// These four look the objects up anew at each call and dereference without a check, so they need a
// started scene. Cells are found by name, which is the stone's number.
StashSave& Stash() { return *LocalData::stash; }
RuneItemUI* Cell(int cid) { return Scene::FindByPath(kList + std::to_string(cid))->GetComponent<RuneItemUI>(); }
RuneUpUI* Dialog() { return Scene::FindByPath(kDialog)->GetComponent<RuneUpUI>(); }
ChallengeRunesUI* Collection() {
    return Scene::FindByPath(kScreen + "/" + ChallengeScreen::RUNES)->GetComponent<ChallengeRunesUI>();
}

// The platform's answer is written before the scene starts, so it is in place for the login tap.
// The asserts here return from this helper only; the calling test would still run on.
void OpenRunes() {
    scenetest::PlatformAnswers(R"({"login": "success"})");
    scenetest::Start();
    ASSERT_TRUE(scenetest::Tap(std::string(SceneNames::CANVAS_SMALL) + "/logo/" + SceneNames::LOGIN_BUTTON));
    ASSERT_TRUE(scenetest::Tap(std::string(SceneNames::CANVAS_SMALL) + "/main/" + ChallengeScreen::ENTER_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + ChallengeScreen::RUNES_BUTTON));
    engine::FrameLoop::RunInstant(2);  // the cells are made at the start step and laid out
}

// A held stone, as a box would leave it, with its level and amount set.
std::shared_ptr<RuneStone> Hold(int cid, int lv, int amount, bool on = true) {
    // Expects a cid that is not held yet: a first stone comes switched on, which the next line
    // relies on.
    auto stone = Stash().AddStone(cid, amount);
    // ReActive flips the switch, so a single call turns the fresh stone off.
    if (!on) stone->ReActive();
    // The level is written directly, past the upgrade and its price, so what depends on it has to
    // be regenerated by hand.
    stone->lv = lv;
    stone->GenrRune();
    // A rune already in the stash is brought to the level just written; otherwise a fighter made
    // later could get the bonus of the level the stone was added at. Null entries are skipped.
    for (auto& r : Stash().runes)
        if (r && r->ClassName() == stone->RuneClass()) r->GenrVals(lv);
    return stone;
}

// An unset handle gives a visible marker, so a missing label cannot pass where an empty text is
// expected.
std::string Text(const engine::Handle<engine::Text>& t) { return t ? t->text : "<none>"; }

}  // namespace

TEST(RuneCollection, FourteenCellsByStoneAndATapOnAStoneNotHeld) {
    testsupport::LogCapture log;
    OpenRunes();
    ASSERT_EQ(Collection()->Items().size(), 14u);
    // Stone numbers start at 1, and each cell's object name and its cid field must agree.
    for (int cid = 1; cid <= 14; ++cid) {
        ASSERT_TRUE(Scene::FindByPath(kList + std::to_string(cid))) << cid;
        EXPECT_EQ(Cell(cid)->cid, cid);
        EXPECT_EQ(Cell(cid)->State(), RuneItemUI::NOT_HELD);
        EXPECT_FALSE(Cell(cid)->upTip->ActiveSelf());
    }
    EXPECT_EQ(Text(Cell(5)->stateText), "Stone 5: not held");
    ASSERT_TRUE(scenetest::Tap(kList + "5"));
    EXPECT_TRUE(log.Has("notice TZScene_4: You do not hold this stone."));
    EXPECT_FALSE(Shown(kDialog));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(RuneCollection, ABoxNeedsItsPriceAndWithExactlyThatOpensAndLeavesNothing) {
    testsupport::LogCapture log;
    OpenRunes();
    // One short of the price of 1000.
    Stash().money->boxDebris = 999;
    // Taken after the direct assignment above, so a save made by the refused tap would show up as
    // a changed text.
    const std::string before = scenetest::Stored("Stash");
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + ChallengeScreen::OPEN_BOX_BUTTON));
    EXPECT_TRUE(log.Has("notice TZScene_11: A rune box costs 1000 box debris."));
    EXPECT_EQ(Stash().money->boxDebris, 999);
    EXPECT_EQ(Stash().boxOpenTimes, 0);
    EXPECT_TRUE(Stash().runeStones.empty());
    EXPECT_EQ(scenetest::Stored("Stash"), before);

    Stash().money->boxDebris = 1000;
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + ChallengeScreen::OPEN_BOX_BUTTON));
    EXPECT_EQ(Stash().money->boxDebris, 0);
    EXPECT_EQ(Stash().boxOpenTimes, 1);
    // An assert, because the next line dereferences begin().
    ASSERT_EQ(Stash().runeStones.size(), 1u);
    // The test does not fix which stone the box gives, so its number is read from the stash and
    // used to find the cell.
    const auto& [cid, stone] = *Stash().runeStones.begin();
    // A first stone comes switched on; its amount shows from 2 on.
    EXPECT_EQ(Cell(cid)->State(), RuneItemUI::ON);
    // An amount of 3 reads "×3", while a single stone leaves the label empty.
    EXPECT_EQ(Text(Cell(cid)->desc), stone->amount >= 2 ? "×" + std::to_string(stone->amount) : "");
    EXPECT_TRUE(log.Has("notice getstone: You found: "));
    // What is left, over the price of the next box.
    EXPECT_EQ(Text(Scene::FindByPath(kScreen + "/panel_ladder/txt_box_num")->GetComponent<engine::Text>()), "0/1000");
    EXPECT_NE(scenetest::Stored("Stash"), before);
}

TEST(RuneCollection, UpgradesArePricedAndRefusedInOrderUpToTheTopLevel) {
    OpenRunes();
    struct Case {
        int lv, amount, crystal;
        const char* notice;  // the refusal, or null for an upgrade
    };
    // Levels count from 0 here and from 1 in the stone's name. The price doubles with each step: 2
    // stones and 10000 crystal at level 0, 4 and 20000 at level 1, 8 and 40000 at level 3's step,
    // which is the last. So 19999 at level 1 is one crystal short.
    const Case cases[] = {
        {0, 2, 10000, nullptr},                     // exactly the price
        {0, 1, 0, "notice TZScene_2: Might Stone Lv.1: not enough."},  // both short: the stones first
        {1, 4, 19999, "notice TZScene_2: Crystal: not enough."},
        {3, 8, 40000, nullptr},                     // the last step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.lv << ", " << c.amount << " stones, " << c.crystal);
        testsupport::LogCapture log;
        // Stones and runes are both cleared, so the stone and rune of the previous case do not
        // carry over into this one.
        Stash().runeStones.clear();
        Stash().runes.clear();
        auto stone = Hold(1, c.lv, c.amount);
        Stash().money->crystal = c.crystal;
        // The stash was changed behind the collection's back. Hiding and showing it again makes
        // the cells read the new stone and crystal.
        Collection()->Owner()->SetActive(false);
        Collection()->Owner()->SetActive(true);
        // The tip shows only when both stones and crystal suffice; the third case has the stones
        // but still gets none.
        EXPECT_EQ(Cell(1)->upTip->ActiveSelf(), c.notice == nullptr);
        ASSERT_TRUE(scenetest::Tap(kList + "1"));
        ASSERT_TRUE(Shown(kDialog));
        RuneUpUI* d = Dialog();
        EXPECT_EQ(Text(d->upBtnLabels.norText), c.notice ? "Not enough" : "Upgrade");
        // The button has a separate label for its pressed look, and the two must not drift apart.
        EXPECT_EQ(Text(d->upBtnLabels.pressText), Text(d->upBtnLabels.norText));
        EXPECT_EQ(Text(d->num), "Held: " + std::to_string(c.amount));
        ASSERT_TRUE(scenetest::Tap(kDialog + "/" + ChallengeScreen::UP_BUTTON));
        if (c.notice) {
            EXPECT_TRUE(log.Has(c.notice));
            EXPECT_EQ(stone->lv, c.lv);
            // A refusal takes nothing, even when one of the two parts of the price was there.
            EXPECT_EQ(stone->amount, c.amount);
        } else {
            EXPECT_EQ(stone->lv, c.lv + 1);
            EXPECT_EQ(stone->amount, 0);
            // The upgrade cases hold exactly the price, so anything left over or below zero means
            // a wrong charge.
            EXPECT_EQ(Stash().money->crystal, 0);
            // The notice uses the stored level, the name and the bonus one more. From level 0 the
            // notice says level 1, the name Lv.2 and the attack +2.
            EXPECT_TRUE(log.Has("notice TZScene_6: Stone raised to level " + std::to_string(c.lv + 1) + "."));
            EXPECT_EQ(Text(d->runeName), "Might Stone Lv." + std::to_string(c.lv + 2));
            EXPECT_EQ(Text(d->desc), "Your challenger's attack +" + std::to_string(c.lv + 2) + ".");
            EXPECT_TRUE(Shown(kDialog));  // the dialog stays open
            EXPECT_FALSE(Cell(1)->upTip->ActiveSelf());
        }
        ASSERT_TRUE(scenetest::Tap(kDialog + "/" + ChallengeScreen::CLOSE_BUTTON));
        EXPECT_FALSE(Shown(kDialog));
    }

    // At the top the price line and the label say so, and the button does nothing.
    testsupport::LogCapture log;
    // This is the stone of the last case above, raised from 3 to 4. The block depends on that case
    // standing last in the table.
    auto stone = Stash().GetStone(1);
    ASSERT_EQ(stone->lv, RuneStone::MAX_LV);
    // Crystal and stones are both plentiful, so only the level can hold the upgrade back.
    Stash().money->crystal = 1000000;
    stone->amount = 50;
    ASSERT_TRUE(scenetest::Tap(kList + "1"));
    EXPECT_EQ(Text(Dialog()->cost), "Fully upgraded");
    EXPECT_EQ(Text(Dialog()->upBtnLabels.norText), "Not enough");
    const std::string before = scenetest::Stored("Stash");
    ASSERT_TRUE(scenetest::Tap(kDialog + "/" + ChallengeScreen::UP_BUTTON));
    EXPECT_EQ(stone->lv, RuneStone::MAX_LV);
    EXPECT_FALSE(log.Has("notice TZScene_"));
    EXPECT_EQ(scenetest::Stored("Stash"), before);
}

TEST(RuneCollection, SwitchingAndUpgradingKeepTheClimbsSavedFighterInStep) {
    testsupport::LogCapture log;
    OpenRunes();
    ChallengeUI* challenge = Scene::FindByPath(kScreen)->GetComponent<ChallengeUI>();
    auto stone = Hold(1, 0, 2);
    // Selecting a role makes the fighter record that the rest of the test watches, with the held
    // stone already counted in.
    challenge->OnSelectPlayer(1);
    const int base = ConfigRead::Get<int32_t>("角色表", 1, "攻击");
    // A reference to the live record: switching and upgrading must change this fighter in place,
    // without a new selection.
    PlayerRecord& fighter = *Stash().challengeData->battle->player;
    EXPECT_EQ(fighter.atk, base + 1);

    // Upgraded while on: the fighter gets the new level's bonus, not both.
    Stash().money->crystal = 10000;
    ASSERT_TRUE(scenetest::Tap(kList + "1"));
    ASSERT_TRUE(scenetest::Tap(kDialog + "/" + ChallengeScreen::UP_BUTTON));
    // Level 1 gives +2. Adding it without taking back the old +1 would give +3.
    EXPECT_EQ(fighter.atk, base + 2);

    // Off: the dialog closes, the cell shows it, the bonus and the rune go.
    ASSERT_TRUE(scenetest::Tap(kDialog + "/" + ChallengeScreen::SWITCH_BUTTON));
    EXPECT_FALSE(Shown(kDialog));
    EXPECT_TRUE(log.Has("notice TZScene_9: Might Stone Lv.2 sleeps."));
    EXPECT_EQ(Cell(1)->State(), RuneItemUI::OFF);
    EXPECT_EQ(Text(Cell(1)->stateText), "Stone 1: off");
    EXPECT_EQ(fighter.atk, base);
    EXPECT_TRUE(Stash().runes.empty());
    // The closing quote is part of the search, so a longer name such as one ending in 10 would not
    // match.
    EXPECT_EQ(scenetest::Stored("Stash").find("tzbuff_1\""), std::string::npos);

    // Upgraded while off: the description follows the new level at once.
    stone->amount = 4;
    Stash().money->crystal = 20000;
    ASSERT_TRUE(scenetest::Tap(kList + "1"));
    EXPECT_EQ(Text(Dialog()->stateText), "Switched off");
    ASSERT_TRUE(scenetest::Tap(kDialog + "/" + ChallengeScreen::UP_BUTTON));
    // Level 1 to 2 at its exact price of 4 stones and 20000 crystal.
    EXPECT_EQ(stone->lv, 2);
    EXPECT_EQ(Text(Dialog()->runeName), "Might Stone Lv.3");
    EXPECT_EQ(Text(Dialog()->desc), "Your challenger's attack +3.");
    // The level rose but the stone sleeps, so the fighter gains nothing yet.
    EXPECT_EQ(fighter.atk, base);

    // On again: the new level's bonus, once, and the same for a fighter made anew.
    ASSERT_TRUE(scenetest::Tap(kDialog + "/" + ChallengeScreen::SWITCH_BUTTON));
    EXPECT_TRUE(log.Has("notice TZScene_5: Might Stone Lv.3 is awake."));
    EXPECT_EQ(Cell(1)->State(), RuneItemUI::ON);
    EXPECT_EQ(fighter.atk, base + 3);
    // Switching off and on must not leave a second copy of the rune, which would count the bonus
    // twice.
    ASSERT_EQ(Stash().runes.size(), 1u);
    // The new selection may replace the record, so the next check reads it through the stash and
    // not through the earlier reference.
    challenge->OnSelectPlayer(0);
    EXPECT_EQ(Stash().challengeData->battle->player->atk, ConfigRead::Get<int32_t>("角色表", 0, "攻击") + 3);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}
