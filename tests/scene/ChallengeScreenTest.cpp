// The challenge screen in the game scene, with the real content: reached from
// the main screen and back, the role pick with and without a climb in
// progress, a climb entered, quit, resumed and thrown away, with the stash as
// stored before and after each step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "battle/display/BattleGUIHelper.h"
#include "battle/control/BattleRoot.h"
#include "foundation/meta/RuneStone.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/UiRect.h"
#include "scene/SceneNames.h"
#include "scene/screens/ChallengeScreen.h"
#include "screens/challenge/ChallengeUI.h"
#include "SceneTestUtil.h"
#include "support/TestWorld.h"

using engine::Scene;

namespace {

// Scene paths are object names joined with "/", starting at a canvas. The screen names come from
// the shared constants, while the battle view and the message box below are spelled out, so
// renaming one of those objects means changing its path here too.
const std::string kMain = std::string(SceneNames::CANVAS_SMALL) + "/" + SceneNames::MAIN_SCREEN;
const std::string kScreen = std::string(SceneNames::CANVAS_SMALL) + "/" + ChallengeScreen::SCREEN;
const std::string kBattleView = std::string(SceneNames::CANVAS_SMALL) + "/battle/screen";
const std::string kBox = "canvas_big/msg_box/";
const std::string kConfirm = kBox + "panel_custom/btn_confirm";
const std::string kCancel = kBox + "panel_custom/btn_cancel";
const std::string kStart = kBox + "panel_battlestart";

// False both for an object that is hidden and for a path that finds nothing. A mistyped path would
// therefore satisfy an EXPECT_FALSE, which is why the same paths are also expected to be shown
// somewhere in these tests.
bool Shown(const std::string& path) {
    engine::SceneObject* o = Scene::FindByPath(path);
    return o && o->ActiveInHierarchy();
}

// The placeholder makes a missing object or a missing Text component fail the comparison with a
// readable value instead of a null access.
std::string TextAt(const std::string& path) {
    engine::SceneObject* o = Scene::FindByPath(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

// Dereferences the lookup unchecked, so the scene must be running before this is called.
ChallengeUI* Screen() { return Scene::FindByPath(kScreen)->GetComponent<ChallengeUI>(); }
// Looked up through the stash on every call, so a test keeps reading the current ladder even if a
// step puts another object in its place.
ChallengeData& Ladder() { return *LocalData::stash->challengeData; }

// The ladder as the settings store holds it.
nlohmann::json StoredLadder() {
    // With exceptions switched off, unreadable text parses to a discarded value, which is no
    // object, so the result is a null json. Indexing that null, or a missing key, gives null
    // again, and the comparison in the test fails instead of throwing.
    auto doc = nlohmann::json::parse(scenetest::Stored("Stash"), nullptr, false);
    return doc.is_object() ? doc["challengeData"] : nlohmann::json();
}

// The platform's answer is set before the scene starts, so it is in place when the login button is
// tapped. An ASSERT in a helper returns from the helper alone: after a failed tap the calling test
// still runs on.
void OpenChallenge() {
    scenetest::PlatformAnswers(R"({"login": "success"})");
    scenetest::Start();
    ASSERT_TRUE(scenetest::Tap(std::string(SceneNames::CANVAS_SMALL) + "/logo/" + SceneNames::LOGIN_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kMain + "/" + ChallengeScreen::ENTER_BUTTON));
}

// Expected stats are read from the role table, so the tests hold when the content's numbers
// change.
int RoleStat(int id, const char* field) { return ConfigRead::Get<int32_t>("角色表", id, field); }

// Taps the role list's row of a role (rows follow the role ids and share one name).
void TapRoleRow(int id) {
    engine::SceneObject* list = Scene::FindByPath("canvas_big/panel_select_role/anim/scroll/list");
    int row = 0;
    for (engine::SceneObject* child : list->Children()) {
        // The title is skipped before the counter moves, because || stops at the first true
        // operand. For id 1 the title leaves row at 0, the first role row compares 0 and raises it
        // to 1, and the second one matches and is tapped.
        if (child->Name() == "panel_title" || row++ != id) continue;
        // The layout is brought up to date first, since the tap point is the centre of the row's
        // rectangle on screen.
        engine::Layout::SyncAll();
        engine::EventSystem::Tap(engine::Layout::ScreenRect(child->GetComponent<engine::UiRect>()).Center());
        engine::FrameLoop::RunInstant(1);
        return;
    }
    // Reached when the list has too few rows for the id. The failure does not stop the test, so
    // the checks after the call report as well.
    ADD_FAILURE() << "no row for role " << id;
}

}  // namespace

TEST(ChallengeScreen, AFreshLadderFromTheMainScreenAndBack) {
    testsupport::LogCapture log;
    OpenChallenge();
    EXPECT_FALSE(Shown(kMain));
    ASSERT_TRUE(Shown(kScreen));
    EXPECT_EQ(TextAt(kScreen + "/panel_ladder/txt_progress"), "Not climbing");
    // A fresh ladder stands at difficulty 1, so the progress text takes its colour from the row
    // "difficult_1" even while it reads "Not climbing".
    engine::Rgba first = ConfigRead::Get<engine::Rgba>("挑战难度表", "difficult_1", "RGB");
    engine::Rgba shownColour = Screen()->progress->color;
    EXPECT_EQ(shownColour.r, first.r);
    EXPECT_EQ(shownColour.b, first.b);
    EXPECT_EQ(TextAt(kScreen + "/panel_ladder/txt_records"), "Best floor: 0   Climbs: 0");
    EXPECT_EQ(TextAt(kScreen + "/panel_ladder/txt_box_num"), "0/1000");
    EXPECT_TRUE(Shown(kScreen + "/panel_role/txt_empty"));
    EXPECT_FALSE(Shown(kScreen + "/panel_role/txt_role_name"));
    EXPECT_FALSE(Shown(kScreen + "/panel_role/txt_lv"));
    EXPECT_EQ(Screen()->head->sprite, Screen()->emptyRoleHead);

    // Climbing without a hero is refused.
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + ChallengeScreen::FIGHT_BUTTON));
    EXPECT_TRUE(log.Has("notice DungeonsScene_5: Choose a hero first."));
    EXPECT_FALSE(Shown(kStart));

    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + ChallengeScreen::BACK_BUTTON));
    EXPECT_TRUE(Shown(kMain));
    EXPECT_FALSE(Shown(kScreen));
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(ChallengeScreen, AProgressShowsTheLayerOfTheDifficultyAndNoCountWhereItHasNone) {
    OpenChallenge();
    ChallengeUI* ui = Screen();
    // The fields are written straight into the ladder and the stash, so the screen shows them only
    // after Reset() has run. The same holds for each later change in this test.
    Ladder().entered = true;
    Ladder().layer = 3;
    Ladder().playerId = 0;
    // Entry 0 belongs to the hero with playerId 0 chosen above. Its value 3 appears as "Hallow
    // level 3", and the 0 set further down switches the text to the wording for no level.
    LocalData::stash->hallows[0] = 3;
    LocalData::stash->peak->challengeLayer = 12;
    LocalData::stash->peak->challengeTimes = 4;
    ui->Reset();
    EXPECT_EQ(ui->progress->text, "Foothills 3/10");
    EXPECT_EQ(ui->records->text, "Best floor: 12   Climbs: 4");
    EXPECT_EQ(ui->roleName->text, "Maelis Rime");
    EXPECT_EQ(ui->lv->text, "Hallow level 3");
    EXPECT_FALSE(Shown(kScreen + "/panel_role/txt_empty"));
    // The endless difficulty counts no layers.
    Ladder().difficulty = 4;
    ui->Reset();
    EXPECT_EQ(ui->progress->text, "The Endless Dark 3");
    engine::Rgba endless = ConfigRead::Get<engine::Rgba>("挑战难度表", "difficult_4", "RGB");
    EXPECT_EQ(ui->progress->color.g, endless.g);
    LocalData::stash->hallows[0] = 0;
    ui->Reset();
    EXPECT_EQ(ui->lv->text, "No hallow level yet");
}

TEST(ChallengeScreen, PickingAHeroBeforeAClimbMakesTheSavedFighterWithTheSwitchedOnStones) {
    testsupport::LogCapture log;
    OpenChallenge();
    // Stone 1 (attack) switched on.
    auto stone = LocalData::stash->AddStone(1, 1);
    ASSERT_TRUE(stone->active);
    // Reads the stone's bonus out of its own description: the text after the '+' goes to stoi,
    // which stops at the first character that is no digit, so "+12 x" would give 12. Without a
    // matching rune the result is -1, which the ASSERT_GT below catches.
    const int bonus = [&] {
        for (auto& r : LocalData::stash->runes)
            if (r && r->ClassName() == "tzbuff_1") return std::stoi(r->GetDesc().substr(r->GetDesc().find('+') + 1));
        return -1;
    }();
    ASSERT_GT(bonus, 0);
    // Both values differ from those of a fresh ladder (difficulty 1, layer 0), so the checks below
    // can tell a kept ladder from a reset one. The climb is not entered, so the pick goes through
    // without a question.
    Ladder().difficulty = 2;
    Ladder().layer = 5;

    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + ChallengeScreen::ROLE_BUTTON));
    ASSERT_TRUE(Shown("canvas_big/panel_select_role"));
    engine::FrameLoop::RunInstant(10);  // the list comes in
    TapRoleRow(1);
    EXPECT_TRUE(log.Has("notice TZScene_10: Corvin Ashguard will climb."));
    EXPECT_EQ(Ladder().playerId, 1);
    ASSERT_TRUE(Ladder().battle->player);
    EXPECT_EQ(Ladder().battle->player->playerId, 1);
    // The attack is the table value plus the bonus while the defence stays at the table value, so
    // the stone is seen to act on attack alone.
    EXPECT_EQ(Ladder().battle->player->atk, RoleStat(1, "攻击") + bonus);
    EXPECT_EQ(Ladder().battle->player->def, RoleStat(1, "护甲"));
    EXPECT_EQ(Screen()->roleName->text, "Corvin Ashguard");
    // Saved at once; a climb not in progress keeps its difficulty and layer.
    EXPECT_EQ(StoredLadder()["playerId"], 1);
    EXPECT_EQ(StoredLadder()["difficulty"], 2);
    EXPECT_EQ(StoredLadder()["layer"], 5);

    // A second pick replaces the fighter; the stone acts on the new one only.
    Screen()->OnSelectPlayer(0);
    EXPECT_EQ(Ladder().battle->player->playerId, 0);
    EXPECT_EQ(Ladder().battle->player->atk, RoleStat(0, "攻击") + bonus);
    EXPECT_EQ(StoredLadder()["playerId"], 0);
    EXPECT_EQ(Ladder().difficulty, 2);
}

TEST(ChallengeScreen, PickingAHeroDuringAClimbAsksAndOnlyAConfirmStartsAFreshLadder) {
    testsupport::LogCapture log;
    OpenChallenge();
    ChallengeUI* ui = Screen();
    ui->OnSelectPlayer(0);
    // A climb in progress is set up by hand, in memory only. The pick above has already been saved
    // with entered still false, so the stored stash now differs from the live one.
    Ladder().entered = true;
    Ladder().layer = 4;
    Ladder().passedLayer = 4;
    // Kept to compare identity: after Cancel the ladder must hold this very fighter, not an equal
    // new one.
    auto fighter = Ladder().battle->player;
    // Because the live ladder already says entered and the stored one does not, a save during the
    // cancelled pick would change this text. Equality afterwards thus shows that nothing was
    // written.
    const std::string before = scenetest::Stored("Stash");

    ui->OnSelectPlayer(1);
    ASSERT_TRUE(Shown(kBox + "panel_custom"));
    EXPECT_EQ(TextAt(kBox + "panel_custom/txt/txt_1"), "A climb is under way. Change hero?");
    EXPECT_EQ(TextAt(kBox + "panel_custom/txt/txt_2"), "The progress of this climb will be lost.");
    ASSERT_TRUE(scenetest::Tap(kCancel));
    EXPECT_EQ(Ladder().playerId, 0);
    EXPECT_EQ(Ladder().layer, 4);
    EXPECT_TRUE(Ladder().entered);
    EXPECT_EQ(Ladder().battle->player, fighter);
    // The colon is needed: the first pick has logged a notice under TZScene_10, and a search for
    // "TZScene_1" alone would match that too.
    EXPECT_FALSE(log.Has("notice TZScene_1:"));
    EXPECT_EQ(scenetest::Stored("Stash"), before);

    ui->OnSelectPlayer(1);
    ASSERT_TRUE(scenetest::Tap(kConfirm));
    EXPECT_TRUE(log.Has("notice TZScene_1: The climb is over."));
    // Confirm both resets the ladder and makes the pick: hero 1 is set on a ladder back at
    // difficulty 1 and layer 0, with the 4 passed layers gone.
    EXPECT_EQ(Ladder().playerId, 1);
    EXPECT_FALSE(Ladder().entered);
    EXPECT_EQ(Ladder().layer, 0);
    EXPECT_EQ(Ladder().difficulty, 1);
    EXPECT_EQ(Ladder().passedLayer, 0);
    EXPECT_EQ(LocalData::stash->peak->challengeLayer, 0);  // the abandoned climb records nothing
    EXPECT_EQ(StoredLadder()["playerId"], 1);
    EXPECT_EQ(StoredLadder()["entered"], false);
}

TEST(ChallengeScreen, AClimbIsEnteredQuitResumedAndThrownAwayForGood) {
    OpenChallenge();
    ChallengeUI* ui = Screen();
    ui->OnSelectPlayer(1);

    // A new climb asks first, at layer 0.
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + ChallengeScreen::FIGHT_BUTTON));
    ASSERT_TRUE(Shown(kStart));
    EXPECT_EQ(TextAt(kStart + "/txt/txt_1"), "Climb: Foothills 0");
    EXPECT_EQ(TextAt(kStart + "/txt/txt_2"), "Fighting as Corvin Ashguard");
    ASSERT_TRUE(scenetest::Tap(kStart + "/btn_start"));
    EXPECT_TRUE(Shown(kBattleView));
    EXPECT_FALSE(Shown(kScreen));
    // Gives the battle a stretch of frames to come up before its root is used.
    engine::FrameLoop::RunInstant(60);
    BattleRoot* root = BattleRoot::inst;
    ASSERT_TRUE(root);
    // Being in the battle view does not yet count as a climb. This call sets entered, raises the
    // layer from the 0 shown in the start box to 1 and stores both, so a quit after it leaves
    // something to resume.
    root->OnBattleStart();  // the first card played
    EXPECT_TRUE(Ladder().entered);
    EXPECT_EQ(StoredLadder()["entered"], true);
    EXPECT_EQ(StoredLadder()["layer"], 1);

    // Quit: the screen comes back with the climb in progress.
    ASSERT_TRUE(scenetest::Tap(kBattleView + "/btn_quit"));
    ASSERT_TRUE(scenetest::Tap(kConfirm));
    engine::FrameLoop::RunInstant(3);
    EXPECT_FALSE(Shown(kBattleView));
    ASSERT_TRUE(Shown(kScreen));
    EXPECT_EQ(ui->progress->text, "Foothills 1/10");

    // Resumed without a confirm.
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + ChallengeScreen::FIGHT_BUTTON));
    EXPECT_FALSE(Shown(kStart));
    EXPECT_TRUE(Shown(kBattleView));
    EXPECT_FALSE(Shown(kScreen));
    engine::FrameLoop::RunInstant(60);
    ASSERT_TRUE(scenetest::Tap(kBattleView + "/btn_quit"));
    ASSERT_TRUE(scenetest::Tap(kConfirm));
    engine::FrameLoop::RunInstant(3);
    ASSERT_TRUE(Shown(kScreen));

    // Thrown away, and stored so: the next start finds a fresh ladder.
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + ChallengeScreen::CLEAR_BUTTON));
    EXPECT_EQ(TextAt(kBox + "panel_custom/txt/txt_1"), "Abandon this climb?");
    ASSERT_TRUE(scenetest::Tap(kConfirm));
    EXPECT_EQ(ui->progress->text, "Not climbing");
    EXPECT_TRUE(Shown(kScreen + "/panel_role/txt_empty"));
    EXPECT_EQ(StoredLadder()["entered"], false);
    EXPECT_EQ(StoredLadder()["playerId"], -1);

    // Brings the scene up again so that the ladder is loaded from the store. The checks read
    // LocalData::stash and not ui, which was taken from the scene before the restart.
    scenetest::Stop();
    scenetest::Restart();
    scenetest::Start();
    EXPECT_FALSE(LocalData::stash->challengeData->entered);
    EXPECT_EQ(LocalData::stash->challengeData->playerId, -1);
}

TEST(ChallengeScreen, AfterTheClimbsBattleEndsTheResultLeadsBackToAFreshLadderAndTheNewBest) {
    OpenChallenge();
    Screen()->OnSelectPlayer(0);
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + ChallengeScreen::FIGHT_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kStart + "/btn_start"));
    engine::FrameLoop::RunInstant(60);
    BattleRoot* root = BattleRoot::inst;
    ASSERT_TRUE(root);
    root->OnBattleStart();
    // Set by hand to give the end of the battle a result to record: these 3 passed layers become
    // "Best floor: 3", where a climb abandoned for another hero leaves the best floor at 0.
    Ladder().passedLayer = 3;
    // The end of the battle is a routine that runs over several frames, so it is started on the
    // root and needs the frames below before the result panel and its continue button are there.
    root->StartRoutine(BattleGUIHelper::OnBattleEndGUI(root, BattleResult::Dead));
    engine::FrameLoop::RunInstant(200);
    ASSERT_TRUE(Shown(kBattleView + "/panel_result"));
    ASSERT_TRUE(scenetest::Tap(kBattleView + "/panel_result/btn_continue"));
    ASSERT_TRUE(Shown(kScreen));
    EXPECT_EQ(Screen()->progress->text, "Not climbing");
    EXPECT_EQ(Screen()->records->text, "Best floor: 3   Climbs: 1");
    EXPECT_TRUE(Shown(kScreen + "/panel_role/txt_empty"));
}
