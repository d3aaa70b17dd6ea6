// The practice map in the game scene, with the real content: reached from the
// main screen and back, its points by the levels passed, the picked level's
// side panel (record line, card counts), the difficulty selector at its ends,
// a role pick that sets the battle up and opens its confirm, and the map
// after a won battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/control/BattleRoot.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "scene/SceneNames.h"
#include "scene/SceneTestUtil.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/screens/PracticeScreen.h"
#include "screens/practice/MapTypeSelectUI.h"
#include "screens/practice/PracticeMapUI.h"
#include "support/TestWorld.h"

using engine::Scene;

namespace {

// The practice map lies on the small canvas, while the role list and the battle confirm lie on the
// big one, so these paths do not share a root.
const std::string kMain = std::string(SceneNames::CANVAS_SMALL) + "/" + SceneNames::MAIN_SCREEN;
const std::string kScreen = std::string(SceneNames::CANVAS_SMALL) + "/" + PracticeScreen::SCREEN;
const std::string kRoleList = std::string(SceneNames::CANVAS_BIG) + "/" + DungeonScene::ROLE_LIST;
const std::string kConfirm = std::string(SceneNames::CANVAS_BIG) + "/msg_box/panel_battlestart";

std::string At(const char* below) { return kScreen + "/" + below; }

// False both for a path that leads nowhere and for an object that is hidden itself or by a parent.
// A check that something is not shown therefore also passes when its path is misspelt; the tests
// pair it with a check that the same path is shown at another moment where they can.
bool Shown(const std::string& path) {
    engine::SceneObject* o = Scene::FindByPath(path);
    return o && o->ActiveInHierarchy();
}

// Returns a marker holding the path when the object or its text component is absent, so a failed
// comparison names what was missing instead of crashing. It also reads texts on hidden objects.
std::string TextAt(const std::string& path) {
    engine::SceneObject* o = Scene::FindByPath(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<missing " + path + ">";
}

// The lookups here dereference the found object directly, so they may be used only once the scene
// has been started.
PracticeMapUI* Map() { return Scene::FindByPath(kScreen)->GetComponent<PracticeMapUI>(); }
MapTypeSelectUI* Selector() { return Scene::FindByPath(At(PracticeScreen::SELECTOR))->GetComponent<MapTypeSelectUI>(); }
StashSave& Stash() { return *LocalData::stash; }

std::string PointPath(int id) { return At(PracticeScreen::POINTS) + "/" + std::to_string(id); }

// The ids are read back from the names of the point objects. A refresh can leave old points in the
// child list while they are being destroyed, and counting those would give duplicates, so they are
// skipped.
std::vector<int> ShownPoints() {
    std::vector<int> ids;
    for (engine::SceneObject* p : Scene::FindByPath(At(PracticeScreen::POINTS))->Children())
        if (p->ActiveSelf() && !p->IsDestroying()) ids.push_back(std::stoi(p->Name()));
    // Sorted so that the comparison does not depend on the order in which the points were created.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Gives -1 when no point is picked, which includes a picked point that has since been destroyed,
// because the handle then yields null.
int PickedId() {
    PracticeEntranceUI* e = Map()->curEntrance.Get();
    return e ? e->id() : -1;
}

engine::Vec2 ContentAt() { return Scene::FindByPath(At(PracticeScreen::CONTENT))->GetComponent<engine::UiRect>()->anchoredPosition; }
// The position comes from the level table. Centring the map on a level means moving its content to
// exactly this position, so the tests compare it with ContentAt without a tolerance.
engine::Vec2 CentreOf(int id) { return ConfigRead::Get<engine::Vec2>("关卡表", id, "居中坐标"); }

// The clips played while it lives.
struct SoundLog {
    std::vector<std::string> clips;
    // The handler captures this object, so it must be removed before the object goes, which the
    // destructor does. For the same reason a log must not be copied or moved: the handler would go
    // on writing to the first one.
    engine::HandlerId id = engine::AudioSource::OnPlay().Add(
        [this](engine::AudioSource&, const engine::AudioPlay& p) { clips.push_back(p.clip); });
    ~SoundLog() { engine::AudioSource::OnPlay().Remove(id); }
};

// The platform's answer is set before the scene starts, so it is there when the login button asks
// for it. A failed ASSERT leaves only this helper; the calling test goes on.
void LogIn() {
    scenetest::PlatformAnswers(R"({"login": "success"})");
    scenetest::Start();
    ASSERT_TRUE(scenetest::Tap(std::string(SceneNames::CANVAS_SMALL) + "/logo/" + SceneNames::LOGIN_BUTTON));
}

// The stash may be prepared between the login and the opening: the map reads
// it when it first shows.
void OpenMap() {
    ASSERT_TRUE(scenetest::Tap(kMain + "/" + PracticeScreen::ENTER_BUTTON));
    // Two frames let the newly shown screen start and fill itself before a test reads it.
    engine::FrameLoop::RunInstant(2);
}

// Passes levels of the current difficulty as the battle would record them.
void Pass(std::initializer_list<int> ids, float rounds = 9) {
    for (int id : ids) {
        // Passing a level and recording its rounds are two separate steps. Both are needed here:
        // the pass opens the next level, and the record takes away the new mark and fills the side
        // panel.
        Stash().PassPractice(id, false);
        Stash().peak->RecordPracticeRound(id, rounds);
    }
}

// Pass works on the difficulty the stash holds, so that value is swapped for the loop and put back
// afterwards. The last level's id is included in the loop.
void PassAll(int difficulty) {
    int kept = Stash().practiceData->difficulty;
    Stash().practiceData->difficulty = difficulty;
    for (int id = 0; id <= StashSave::LastPracticeLevel(difficulty); ++id) Pass({id});
    Stash().practiceData->difficulty = kept;
}

}  // namespace

// The log capture begins before the login, so errors logged while the scene starts count as well.
TEST(PracticeScreen, ReachedFromTheMainScreenAndBack) {
    testsupport::LogCapture log;
    LogIn();
    OpenMap();
    EXPECT_FALSE(Shown(kMain));
    ASSERT_TRUE(Shown(kScreen));
    EXPECT_EQ(TextAt(At(PracticeScreen::BACK_BUTTON) + "/txt"), "Back · Wayfarer");
    EXPECT_EQ(TextAt(At(PracticeScreen::PROGRESS)), "Grounds cleared: 0/48");
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::BACK_BUTTON)));
    EXPECT_TRUE(Shown(kMain));
    EXPECT_FALSE(Shown(kScreen));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// What the map shows for the levels passed in the current difficulty.
struct PointsCase {
    // Describes the case and also supplies its test name, so two cases must still differ once
    // spaces and punctuation are dropped.
    const char* what;
    std::vector<int> passed;
    // The level entered last, or -1 when none has been entered since the stash was made or the
    // difficulty changed.
    int lastId;
    std::vector<int> shown;
    // The level that must be picked when the map opens. The map must also be centred on it.
    int focus;
};

// Both ends are included: Levels(0, 19) gives twenty ids.
static std::vector<int> Levels(int from, int to) {
    std::vector<int> ids;
    for (int i = from; i <= to; ++i) ids.push_back(i);
    return ids;
}

class PracticePoints : public ::testing::TestWithParam<PointsCase> {};

// The passes and the last entered level go into the stash before the map opens. Each point is then
// checked for its state text and its new mark; a passed level has a record from Pass, so for these
// cases the mark and the pass are opposites.
TEST_P(PracticePoints, ShowUpToTheLevelAfterTheHighestPassed) {
    const PointsCase& c = GetParam();
    LogIn();
    for (int id : c.passed) Pass({id});
    Stash().practiceData->lastId = c.lastId;
    OpenMap();
    EXPECT_EQ(ShownPoints(), c.shown);
    EXPECT_EQ(PickedId(), c.focus);
    // Placed on its centring position at once.
    EXPECT_EQ(ContentAt(), CentreOf(c.focus));
    EXPECT_TRUE(Shown(PointPath(c.focus) + "/outline"));
    for (int id : c.shown) {
        bool passed = std::find(c.passed.begin(), c.passed.end(), id) != c.passed.end();
        EXPECT_EQ(TextAt(PointPath(id) + "/txt_state"), passed ? "cleared" : "open") << id;
        // The new mark shows while the level has no record.
        EXPECT_EQ(Shown(PointPath(id) + "/new"), !passed) << id;
    }
}

// The first open level wins over the level entered last: with 0, 1 and 2 passed and 1 entered
// last, point 3 is picked. With 0 to 19 passed there is no further point to open, so the last
// entered level 7 is picked, and with -1 the choice falls back to level 0.
INSTANTIATE_TEST_SUITE_P(
    PracticeScreen, PracticePoints,
    ::testing::Values(PointsCase{"a new stash", {}, -1, {0}, 0},
                      PointsCase{"three passed", {0, 1, 2}, 1, {0, 1, 2, 3}, 3},
                      PointsCase{"all passed, one entered since", Levels(0, 19), 7, Levels(0, 19), 7},
                      PointsCase{"all passed, none entered since", Levels(0, 19), -1, Levels(0, 19), 0}),
    [](const ::testing::TestParamInfo<PointsCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so the rest is
        // dropped: "three passed" becomes "threepassed". The cast matters because isalnum is
        // undefined for negative char values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// The test brings its own configuration for one level, so that the expected card counts do not
// depend on the real content, then picks the neighbouring level to see the panel, the picked look
// and the map position follow.
TEST(PracticeScreen, APickedLevelShowsItsRecordAndCardCountsAndCentresTheMap) {
    LogIn();
    // Level 1 of the first difficulty: three monsters, two traps, a weapon,
    // no shield and four items of three kinds.
    Config::LvConfig level;
    level.assetName = "practice_01_1";
    // The number field counts copies, so the badges add up copies and not rows: 2 + 1 = 3
    // monsters, while the row of the trap kind goes to the traps badge with 2.
    level.monsters = {{10301, "", 2, MonsterType::野兽种}, {10201, "", 1, MonsterType::史莱姆种},
                      {11501, "", 2, MonsterType::陷阱种}};
    // The weapon has a badge of its own. The other three kinds share the items badge: 1 + 2 + 1 =
    // 4. With no shield row, that badge has to show its empty look.
    level.items = {{100001, "", 1, CardType::武器}, {200001, "", 1, CardType::治疗},
                   {250001, "", 2, CardType::食物}, {350001, "", 1, CardType::道具}};
    Config::LvConfigs::Put(level);
    // Passing level 0 opens level 1, which the map then picks by itself. The 12 rounds are read
    // back after the tap on level 0.
    Pass({0}, 12);
    // Records are kept per difficulty and then per level. For a level not yet cleared the record
    // is the explored share: 0.4567 is shown as 45.7%. For a cleared level the same place holds
    // the number of rounds.
    Stash().peak->practices[1].insert_or_assign(1, 0.4567f);
    OpenMap();
    ASSERT_EQ(PickedId(), 1);
    EXPECT_EQ(TextAt(At(PracticeScreen::NAME)), "Bracken Hollow");
    EXPECT_EQ(TextAt(At(PracticeScreen::RECORD)), "Best: 45.7% explored");
    const std::pair<const char*, std::string> badges[] = {{"monsters", "Monsters: 3"}, {"traps", "Traps: 2"},
                                                          {"weapons", "Weapons: 1"}, {"shields", "Shields: none"},
                                                          {"items", "Items: 4"}};
    for (const auto& [kind, caption] : badges) {
        // The pointer handed to At belongs to a temporary string. That is sound because At copies
        // the text before the full expression ends; the pointer must not be kept for later.
        std::string badge = At(PracticeScreen::BadgePath(kind).c_str());
        EXPECT_EQ(TextAt(badge + "/txt_kind"), caption);
        bool some = caption.find("none") == std::string::npos;
        EXPECT_EQ(Shown(badge + "/txt_num"), some) << kind;
        // A kind with no cards loses its number and takes the dark sprite: the shields badge shows
        // count_shields_black here, the monsters badge count_monsters.
        EXPECT_EQ(Scene::FindByPath(badge)->GetComponent<engine::Image>()->SpriteName(),
                  std::string("count_") + kind + (some ? "" : "_black"));
    }

    // Tapping the passed level moves the picked look and slides the map there.
    SoundLog sounds;
    ASSERT_TRUE(scenetest::Tap(PointPath(0)));
    // The whole list is compared, so a second sound from the same tap would fail the test too.
    EXPECT_EQ(sounds.clips, std::vector<std::string>{"sfx_Dungeon_Point"});
    EXPECT_EQ(PickedId(), 0);
    EXPECT_FALSE(Shown(PointPath(1) + "/outline"));
    EXPECT_EQ(Scene::FindByPath(PointPath(0))->LocalScale().x, PracticeMapUI::PICKED_SCALE);
    EXPECT_EQ(Scene::FindByPath(PointPath(1))->LocalScale().x, 1);
    EXPECT_EQ(TextAt(At(PracticeScreen::RECORD)), "Cleared in 12 rounds");
    // The replaced configuration of level 1 had no shield; level 0 has one, so the badges have to
    // be filled again for the newly picked level.
    EXPECT_EQ(TextAt(At(PracticeScreen::BadgePath("shields").c_str()) + "/txt_kind"), "Shields: 1");
    // Right after the tap the map must still be on its way. Six frames later it has to rest
    // exactly on the target, which tells a slide from a jump.
    EXPECT_NE(ContentAt(), CentreOf(0));
    testsupport::Frames(6);
    EXPECT_EQ(ContentAt(), CentreOf(0));
    // The picked point again: nothing changes, and no sound.
    sounds.clips.clear();
    ASSERT_TRUE(scenetest::Tap(PointPath(0)));
    EXPECT_TRUE(sounds.clips.empty());
    EXPECT_EQ(PickedId(), 0);
    EXPECT_EQ(Shown(PointPath(0) + "/outline"), true);
}

// 0.0125 is 1.25 percent and goes down to 1.2, 0.0375 is 3.75 percent and goes up to 3.8: the even
// last digit wins. A float holds 0.0125 as slightly more than that, so widening it to double
// before multiplying would lose the midpoint and give 1.3.
TEST(PracticeScreen, ProgressRecordsRoundToOneDecimalWithMidpointsToEven) {
    const std::pair<float, double> cases[] = {{0.4567f, 45.7}, {0.0125f, 1.2}, {0.0375f, 3.8}, {0.5f, 50}, {0, 0}};
    for (auto [record, percent] : cases) EXPECT_EQ(PracticeMapUI::ProgressPercent(record), percent) << record;
}

// Starts with only the first difficulty unlocked, where neither arrow leads anywhere, then unlocks
// two more and finds that the selector still ends at the second.
TEST(PracticeScreen, TheSelectorStaysWithinTheUnlockedAndOffersOnlyTheFirstTwo) {
    LogIn();
    OpenMap();
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::DIFFICULTY_BUTTON)));
    MapTypeSelectUI* sel = Selector();
    ASSERT_TRUE(Shown(At(PracticeScreen::SELECTOR)));
    EXPECT_EQ(TextAt(At(PracticeScreen::SELECTOR) + "/box/txt_name"), "Wayfarer");
    EXPECT_EQ(sel->rBtnImg->color.a, MapTypeSelectUI::DIMMED);
    EXPECT_EQ(sel->lBtnImg->color.a, MapTypeSelectUI::DIMMED);
    EXPECT_EQ(sel->confirmCg->alpha, MapTypeSelectUI::CONFIRM_DIMMED);
    // A dimmed arrow still takes taps: it answers with a notice and leaves the selection where it
    // was.
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::SELECTOR_HARDER)));
    EXPECT_TRUE(scenetest::SceneShows("Clear every ground of this difficulty first."));
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::SELECTOR_EASIER)));
    EXPECT_EQ(sel->curSelect(), 1);
    // The stored text is kept before the tap so that it can be compared afterwards. Choosing the
    // difficulty already in use must neither write the stash nor close the selector.
    const std::string stored = scenetest::Stored("Stash");
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::SELECTOR_CHOOSE)));
    EXPECT_TRUE(Shown(At(PracticeScreen::SELECTOR))) << "nothing to store";
    EXPECT_EQ(scenetest::Stored("Stash"), stored);
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::SELECTOR_CLOSE)));
    EXPECT_FALSE(Shown(At(PracticeScreen::SELECTOR)));

    // Difficulties 2 and 3 unlocked; level 0 of the first has a record of its own.
    PassAll(1);
    // Passing the whole of difficulty 2 unlocks 3, so what stops the selector further down is its
    // own limit and not a missing pass.
    PassAll(2);
    // PassAll recorded 9 rounds for both difficulties. Setting 5 for the first makes the two side
    // panels differ, so the 9 at the end of the test proves that the panel changed with the
    // difficulty.
    Stash().peak->practices[1].insert_or_assign(0, 5.f);
    // Set to a real level so that the -1 found in the stored stash later can only come from the
    // change of difficulty.
    Stash().practiceData->lastId = 0;
    // The map is already open and does not notice changes made directly to the stash. The points
    // are refreshed first, then level 0 is picked again to fill its side panel.
    Map()->RefreshPoint();
    Map()->Reset(0, true);
    ASSERT_EQ(PickedId(), 0);
    ASSERT_EQ(TextAt(At(PracticeScreen::RECORD)), "Cleared in 5 rounds");
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::DIFFICULTY_BUTTON)));
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::SELECTOR_HARDER)));
    EXPECT_EQ(sel->curSelect(), 2);
    EXPECT_EQ(TextAt(At(PracticeScreen::SELECTOR) + "/box/txt_power"),
              "Your hero fights with attack +1, defence +1 and maximum health +10.");
    EXPECT_EQ(sel->rBtnImg->color.a, 1);
    EXPECT_EQ(sel->lBtnImg->color.a, 1);
    // A second step up is refused with another notice than before: the levels are cleared now, but
    // the third difficulty is not offered.
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::SELECTOR_HARDER)));
    testsupport::Frames(4);  // notices come 0.3 s apart
    EXPECT_TRUE(scenetest::SceneShows("That difficulty is not open yet."));
    EXPECT_EQ(sel->curSelect(), 2);

    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::SELECTOR_CHOOSE)));
    EXPECT_FALSE(Shown(At(PracticeScreen::SELECTOR)));
    testsupport::Frames(4);
    EXPECT_TRUE(scenetest::SceneShows("Difficulty changed."));
    EXPECT_EQ(TextAt(At(PracticeScreen::BACK_BUTTON) + "/txt"), "Back · Warden");
    // Parses the saved text and not the stash in memory, which shows that the choice was really
    // written out.
    auto saved = nlohmann::json::parse(scenetest::Stored("Stash"));
    EXPECT_EQ(saved["practiceData"]["difficulty"], 2);
    EXPECT_EQ(saved["practiceData"]["lastId"], -1);
    // The same point stays picked; its side panel is the new difficulty's.
    EXPECT_EQ(PickedId(), 0);
    EXPECT_EQ(TextAt(At(PracticeScreen::RECORD)), "Cleared in 9 rounds");
}

// Follows one entry from the picked point through the role list to the battle confirm. By the time
// the confirm opens the battle must already be set up, so the test reads it without answering the
// dialog.
TEST(PracticeScreen, ARolePickSetsThePickedLevelUpAndOpensTheBattleConfirm) {
    LogIn();
    OpenMap();
    ASSERT_EQ(PickedId(), 0);
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::ENTER)));
    ASSERT_TRUE(Shown(kRoleList));
    ASSERT_TRUE(scenetest::Tap(kRoleList + "/anim/scroll/list/obj_role_row"));
    EXPECT_FALSE(Shown(kRoleList));
    ASSERT_TRUE(Shown(kConfirm));
    EXPECT_EQ(TextAt(kConfirm + "/txt/txt_1"), "Face Wolfstone Gate");
    EXPECT_EQ(TextAt(kConfirm + "/txt/txt_2"), "Fighting as Maelis Rime");
    EXPECT_EQ(TextAt(kConfirm + "/txt/txt_3"), "Win to clear this ground.");
    // The level counts as entered as soon as the role is picked: it is in the stored stash while
    // the confirm is still open.
    EXPECT_EQ(nlohmann::json::parse(scenetest::Stored("Stash"))["practiceData"]["lastId"], 0);

    // The battle holds the level's cards and the chosen role.
    BattleRoot* root = BattleRoot::inst;
    ASSERT_TRUE(root && root->player);
    EXPECT_EQ(root->type(), BattleType::Practice);
    EXPECT_EQ(root->player->playerId, 0);
    std::vector<int> deck, expected;
    for (const CardDataPtr& c : root->GetAllCardData()) deck.push_back(c->id);
    const Config::LvConfig* config = Config::LvConfigs::Get("practice_00_1");
    // A row contributes its id once per copy, so a row with number 2 adds the same id twice and
    // the comparison covers counts as well as kinds.
    for (const auto& m : config->monsters) expected.insert(expected.end(), m.number, m.id);
    for (const auto& it : config->items) expected.insert(expected.end(), it.number, it.id);
    // Both lists are sorted because the order of the battle's cards is not what is tested here.
    std::sort(deck.begin(), deck.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(deck, expected);
}

// As written, a point destroyed by a refresh stayed picked, and a role chosen
// afterwards set a battle up without a configuration.
TEST(PracticeScreen, APickedPointThatLosesItsLevelCannotBeEntered) {
    testsupport::LogCapture log;
    LogIn();
    OpenMap();
    ASSERT_EQ(PickedId(), 0);
    // A difficulty that no level has (as a tampered stash could hold).
    Stash().practiceData->difficulty = 4;
    // With no level for this difficulty the refresh removes every point. The picked one goes with
    // them, and its handle has to read as null.
    Map()->RefreshPoint();
    EXPECT_EQ(Map()->curEntrance.Get(), nullptr);
    EXPECT_TRUE(ShownPoints().empty());
    Map()->EnterPractice();
    EXPECT_FALSE(Shown(kRoleList));
    // The role list did not open, so the event is raised by hand. This reaches the handler behind
    // the list, which has to refuse on its own and not rely on EnterPractice having stopped
    // earlier.
    Map()->selectUI->practiceSelectPlayer.Invoke(0);
    EXPECT_FALSE(Shown(kConfirm));
    EXPECT_EQ(Stash().practiceData->lastId, -1);
    EXPECT_TRUE(log.HasError("practice map: role 0 chosen with no level of difficulty 4 picked"));
}

// The battle is not played: the role pick sets it up, then the round count is written and the end
// announced directly. The map is open all the while and has to update itself from that.
TEST(PracticeScreen, AfterAWonBattleTheNextPointOpensAndTheRecordShows) {
    LogIn();
    OpenMap();
    ASSERT_TRUE(scenetest::Tap(At(PracticeScreen::ENTER)));
    ASSERT_TRUE(scenetest::Tap(kRoleList + "/anim/scroll/list/obj_role_row"));
    BattleRoot* root = BattleRoot::inst;
    root->round = 12;
    root->OnBattleEnd(BattleResult::Win);
    EXPECT_EQ(ShownPoints(), (std::vector<int>{0, 1}));
    EXPECT_EQ(TextAt(PointPath(0) + "/txt_state"), "cleared");
    EXPECT_EQ(TextAt(PointPath(1) + "/txt_state"), "open");
    // Level 1 is open now, but the pick stays on the level just fought. Only opening the map anew
    // moves on to the first open level.
    EXPECT_EQ(PickedId(), 0);
    EXPECT_FALSE(Shown(PointPath(0) + "/new"));
    EXPECT_EQ(TextAt(At(PracticeScreen::RECORD)), "Cleared in 12 rounds");
    EXPECT_EQ(ContentAt(), CentreOf(0));
    // Written once, when the screen starts.
    EXPECT_EQ(TextAt(At(PracticeScreen::PROGRESS)), "Grounds cleared: 0/48");

    // A slower win keeps the record.
    root->round = 15;
    // Fewer rounds are better, so 15 must not replace the stored 12.
    root->OnBattleEnd(BattleResult::Win);
    EXPECT_EQ(TextAt(At(PracticeScreen::RECORD)), "Cleared in 12 rounds");
}
