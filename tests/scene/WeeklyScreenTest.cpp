// The weekly dungeon panel in the game scene, with the real content: opened
// from the main screen, whose first showing makes a new run's first week and
// shows it; the battle's refresh reaching it; the resource bar following the
// money's announcements; the role tabs and skill buttons of the role detail
// panel; and back to the main screen.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "battle/control/BattleRoot.h"
#include "foundation/helpers/Clock.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/Money.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Text.h"
#include "scene/SceneNames.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/screens/WeeklyScreen.h"
#include "screens/panels/RoleDetailUI.h"
#include "screens/weekly/SeedSettingUI.h"
#include "SceneTestUtil.h"
#include "support/TestWorld.h"

using engine::Scene;

namespace {

const std::string kMain = std::string(SceneNames::CANVAS_SMALL) + "/" + SceneNames::MAIN_SCREEN;
const std::string kPanel = std::string(SceneNames::CANVAS_SMALL) + "/" + WeeklyScreen::SCREEN;
const std::string kDetail = kPanel + "/" + WeeklyScreen::ROLE_DETAIL;
const std::string kSkills = kDetail + "/" + WeeklyScreen::SKILLS;

bool Shown(const std::string& path) {
    engine::SceneObject* o = Scene::FindByPath(path);
    return o && o->ActiveInHierarchy();
}

// A missing object or one without a text gives a message naming the path, so it cannot pass for an
// empty label and a failed check says where it looked.
std::string TextAt(const std::string& path) {
    engine::SceneObject* o = Scene::FindByPath(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(missing " + path + ")";
}

// The asserts return from this helper only, so a failed tap is reported here while the calling
// test runs on.
void OpenPanel() {
    scenetest::Start();
    ASSERT_TRUE(scenetest::Tap(std::string(SceneNames::CANVAS_SMALL) + "/logo/" + SceneNames::LOGIN_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kMain + "/" + DungeonScene::ENTER_BUTTON));
}

SeedSettingUI* Panel() { return Scene::FindByPath(kPanel)->GetComponent<SeedSettingUI>(); }

}  // namespace

TEST(WeeklyScreen, TheFirstShowingMakesTheFirstWeekAndShowsItWithItsCountdown) {
    testsupport::LogCapture log;
    scenetest::Start();
    EXPECT_FALSE(Shown(kPanel));
    // Start-up alone must not make a week. The cache holds none until the panel is shown, which
    // the taps below bring about.
    EXPECT_FALSE(LocalData::cache->mapCtrler) << "nothing rolls over before the panel is shown";
    ASSERT_TRUE(scenetest::Tap(std::string(SceneNames::CANVAS_SMALL) + "/logo/" + SceneNames::LOGIN_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kMain + "/" + DungeonScene::ENTER_BUTTON));
    EXPECT_FALSE(Shown(kMain));
    ASSERT_TRUE(Shown(kPanel));

    // An assert, because the next line dereferences the week.
    ASSERT_TRUE(LocalData::cache->mapCtrler);
    const CacheSave::MapCtrler& week = *LocalData::cache->mapCtrler;
    EXPECT_EQ(week.descIdx, 0);
    // The week's end is the clock's next turn, which the countdown below runs towards.
    EXPECT_EQ(week.nextTime, Clock::Next());
    // A week without a map id falls back to an empty id.
    const std::string mapName = ConfigRead::Get<std::string>("地图表", week.mapId.value_or(""), "name");
    // An empty name has to stop the test here: SceneShows searches for a part of a text, and an
    // empty string is found in every shown one.
    ASSERT_FALSE(mapName.empty());
    EXPECT_TRUE(scenetest::SceneShows(mapName));
    // Row 0 matches the week's descIdx of 0 checked above.
    EXPECT_TRUE(scenetest::SceneShows(ConfigRead::GetByIdx<std::string>("冒险文字表", 0, "name")));
    const std::string countdown =
        TextAt(kPanel + "/" + WeeklyScreen::WEEK + "/" + WeeklyScreen::COUNTDOWN_PANEL + "/" + WeeklyScreen::COUNTDOWN);
    // The whole text must match: three digits of hours from 000 to 199, then minutes and seconds
    // up to 59. A full week is 168 hours, so "167:59:59" passes and "67:59:59" does not.
    EXPECT_TRUE(std::regex_match(countdown, std::regex("[01][0-9]{2}:[0-5][0-9]:[0-5][0-9]"))) << countdown;

    // The battle refreshes this panel after a dungeon battle.
    auto* root = Scene::FindByPath(std::string(SceneNames::CANVAS_SMALL) + "/" + SceneNames::BATTLE_SCREEN)
                     ->GetComponent<BattleRoot>();
    ASSERT_TRUE(root);
    // The battle must hold this very panel; another object of the same type would be refreshed out
    // of sight.
    EXPECT_EQ(root->seedSettingUI.Get(), Panel());
    // Writing the field does not redraw the panel, so Reset is called through the battle's own
    // reference, as after a battle.
    LocalData::cache->mapCtrler->useRound = 12;
    root->seedSettingUI->Reset();
    // The separator before the number is part of the search, so "112 rounds" would not pass for
    // 12.
    EXPECT_TRUE(scenetest::SceneShows(" · 12 rounds")) << TextAt(kPanel + "/" + WeeklyScreen::WEEK + "/txt_size_rounds");

    ASSERT_TRUE(scenetest::Tap(kPanel + "/" + WeeklyScreen::BACK_BUTTON));
    EXPECT_TRUE(Shown(kMain));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(WeeklyScreen, TheResourceBarFollowsTheMoneysAnnouncements) {
    OpenPanel();
    const std::string res = kPanel + "/" + WeeklyScreen::RESOURCES + "/";
    // Reads the label again at each call, so the same helper serves before and after the
    // announcement.
    auto value = [&](const char* group) { return TextAt(res + group + "/" + WeeklyScreen::VALUE); };
    EXPECT_EQ(value(WeeklyScreen::CRYSTAL), "0");
    EXPECT_EQ(value(WeeklyScreen::CURSE_DEBRIS), "0") << "a new week has no board yet";
    Money& money = *LocalData::stash->money;
    money.crystal = 340;
    money.coin = 6;
    // A new week has no board, so the test makes one to hold the two amounts that live in the
    // cache and not in the money.
    LocalData::cache->map = std::make_shared<CacheSave::MapCache>();
    LocalData::cache->map->curseDebirs = 75;
    LocalData::cache->map->magicStone = 3;
    // Plain assignments tell nobody. This one announcement has to refresh all four values, the two
    // from the cache included.
    money.reset.Invoke();
    EXPECT_EQ(value(WeeklyScreen::CRYSTAL), "340");
    EXPECT_EQ(value(WeeklyScreen::COINS), "6");
    EXPECT_EQ(value(WeeklyScreen::CURSE_DEBRIS), "75");
    EXPECT_EQ(value(WeeklyScreen::MAGIC_STONES), "3");
}

TEST(WeeklyScreen, RoleTabsShowARolesStatsAndSkillsAndASkillTapSaysWhatItDoes) {
    OpenPanel();
    auto* detail = Scene::FindByPath(kDetail)->GetComponent<RoleDetailUI>();
    ASSERT_TRUE(detail);
    // Counts the roles that were really tested, as the loop skips rows and could otherwise pass
    // without checking a thing.
    int shown = 0;
    for (const tabledb::Row* row : TableContent::Open().GetTable("角色表").Rows()) {
        // Roles that cannot fight are skipped; no tab is looked for.
        if (!row->Get<bool>("可战斗")) continue;
        const int pid = row->Get<int32_t>("ID");
        SCOPED_TRACE(pid);
        // A tab's name ends in the role's ID from the table and not in its position, so skipped
        // rows leave gaps in the numbers.
        ASSERT_TRUE(scenetest::Tap(kDetail + "/" + WeeklyScreen::ROLE_TABS + "/btn_role_" + std::to_string(pid)));
        ++shown;
        EXPECT_EQ(detail->playerId, pid);
        EXPECT_EQ(TextAt(kDetail + "/txt_name"), row->Get<std::string>("name"));
        EXPECT_EQ(TextAt(kDetail + "/panel_hit_points/" + WeeklyScreen::VALUE), std::to_string(row->Get<int32_t>("生命")));
        EXPECT_EQ(TextAt(kDetail + "/panel_stamina/" + WeeklyScreen::VALUE), std::to_string(row->Get<int32_t>("体力")));
        // The buttons carry the skills' names; a tap tells what the skill does.
        const auto skills = row->Get<std::vector<std::string>>("技能");
        // An assert, because skills[0] is read next.
        ASSERT_FALSE(skills.empty());
        const std::string skillName = ConfigRead::Get<std::string>("技能表", skills[0], "name");
        EXPECT_EQ(TextAt(kSkills + "/btn_skill_1/txt"), skillName);
        // The previous round's tap left a description here, so from the second role on this shows
        // that changing the role clears it.
        EXPECT_EQ(TextAt(kSkills + "/" + WeeklyScreen::SKILL_DESC), "") << "cleared for a new role";
        ASSERT_TRUE(scenetest::Tap(kSkills + "/btn_skill_1"));
        // The name must be followed by an opening bracket, so the description has more than the
        // bare name the button already carries.
        EXPECT_NE(TextAt(kSkills + "/" + WeeklyScreen::SKILL_DESC).find(skillName + " ("), std::string::npos);
        EXPECT_NE(TextAt(kSkills + "/" + WeeklyScreen::SKILL_DESC)
                      .find(ConfigRead::Get<std::string>("技能表", skills[0], "描述")),
                  std::string::npos);
    }
    // With fewer than two roles the clearing of the description would never have been put to the
    // test.
    EXPECT_GE(shown, 2);
}
