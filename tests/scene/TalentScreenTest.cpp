// The talent screen in the game scene, with the real content: reached from the
// main screen and back, a path dragged over a role's stars through pointer
// input, confirmed in the dialog, and in force after the next start.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/meta/Talent.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/ui/Layout.h"
#include "scene/SceneNames.h"
#include "scene/screens/TalentScreen.h"
#include "screens/talent/TalentDrawUI.h"
#include "SceneTestUtil.h"
#include "support/TestWorld.h"

using engine::Scene;

namespace {
const std::string kMain = std::string(SceneNames::CANVAS_SMALL) + "/" + SceneNames::MAIN_SCREEN;
const std::string kScreen = std::string(SceneNames::CANVAS_SMALL) + "/" + SceneNames::TALENT_SCREEN;
const std::string kStars = kScreen + "/sky/panel_stars/";
const std::string kDialogConfirm = "canvas_big/msg_box/panel_custom/btn_confirm";

bool Shown(const std::string& path) {
    engine::SceneObject* o = Scene::FindByPath(path);
    return o && o->ActiveInHierarchy();
}

engine::Vec2 Centre(const std::string& path) {
    engine::Layout::SyncAll();
    return engine::Layout::ScreenRect(Scene::FindByPath(path)->GetComponent<engine::UiRect>()).Center();
}

// Pointer input arrives in the frame loop's input step, as from a front end.
void InputFrame(std::function<void()> input) {
    engine::FrameLoop::PostInput(std::move(input));
    engine::FrameLoop::RunInstant(1);
}

// Press at `from`, move by `by` in ten steps two frames apart, release.
void Drag(const std::string& from, engine::Vec2 by) {
    engine::Vec2 p = Centre(from);
    InputFrame([p] { engine::EventSystem::PointerDown(p); });
    for (int k = 1; k <= 10; ++k) {
        engine::Vec2 q = p + by * (static_cast<float>(k) / 10);
        engine::FrameLoop::RunInstant(1);
        InputFrame([q] { engine::EventSystem::PointerMove(q); });
    }
    InputFrame([p, by] { engine::EventSystem::PointerUp(p + by); });
    engine::FrameLoop::RunInstant(3);
}

TalentDrawUI* Screen() { return Scene::FindByPath(kScreen)->GetComponent<TalentDrawUI>(); }

void OpenTalents() {
    scenetest::PlatformAnswers(R"({"login": "success"})");
    scenetest::Start();
    ASSERT_TRUE(scenetest::Tap(std::string(SceneNames::CANVAS_SMALL) + "/logo/" + SceneNames::LOGIN_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kMain + "/" + SceneNames::TALENTS_BUTTON));
}
}  // namespace

TEST(TalentScreen, ReachedFromTheMainScreenWithATabPerRoleAndBack) {
    testsupport::LogCapture log;
    OpenTalents();
    EXPECT_FALSE(Shown(kMain));
    ASSERT_TRUE(Shown(kScreen));
    EXPECT_TRUE(scenetest::SceneShows("Talents of Maelis Rime · hallow level 0"));
    EXPECT_TRUE(scenetest::SceneShows("No path yet"));
    EXPECT_EQ(Screen()->playerId, 0);
    EXPECT_EQ(Screen()->stars.size(), 9u);
    EXPECT_FALSE(Shown(kScreen + "/" + TalentScreen::BUTTONS));

    ASSERT_TRUE(scenetest::Tap(kScreen + "/roles/btn_role_1"));
    EXPECT_EQ(Screen()->playerId, 1);
    EXPECT_TRUE(scenetest::SceneShows("Talents of Corvin Ashguard"));
    EXPECT_TRUE(Shown(kStars + "star_9"));
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + TalentScreen::BACK_BUTTON));
    EXPECT_TRUE(Shown(kMain));
    EXPECT_FALSE(Shown(kScreen));
    // Back again: the role shown last.
    ASSERT_TRUE(scenetest::Tap(kMain + "/" + SceneNames::TALENTS_BUTTON));
    EXPECT_EQ(Screen()->playerId, 1);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(TalentScreen, ADraggedPathIsConfirmedStoredAndInForceAfterTheNextStart) {
    OpenTalents();
    ASSERT_TRUE(scenetest::Tap(kScreen + "/roles/btn_role_1"));
    // Corvin's stars 1, 2 and 3 stand in a column 180 apart.
    Drag(kStars + "star_1", {0, 360});
    TalentDrawUI* ui = Screen();
    EXPECT_EQ(ui->Ids(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(scenetest::SceneShows("Drawn: stars 1 - 2 - 3 (not confirmed)"));
    engine::FrameLoop::RunInstant(20);  // the button panel comes in
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + TalentScreen::CONFIRM_BUTTON));
    EXPECT_TRUE(scenetest::SceneShows("Awaken this path?"));
    ASSERT_TRUE(scenetest::Tap(kDialogConfirm));
    EXPECT_TRUE(scenetest::SceneShows("Path: stars 1 - 2 - 3 (confirmed)"));
    // "12" and "23" are spelled; each takes a star of the path.
    StashSave& stash = *LocalData::stash;
    EXPECT_TRUE(stash.talents.contains("skill006_1"));
    EXPECT_TRUE(stash.talents.contains("skill006_2"));
    EXPECT_EQ(ui->TalentStars().size(), 2u);
    std::string starOf12;
    for (auto& [star, talent] : ui->TalentStars())
        if (talent == "skill006_1") starOf12 = star;
    ASSERT_FALSE(starOf12.empty());
    EXPECT_TRUE(scenetest::SceneShows("Ready Guard"));

    scenetest::Stop();
    scenetest::Restart();
    scenetest::Start();
    ASSERT_NE(Talent::inst, nullptr);
    EXPECT_TRUE(Talent::inst->Get("skill006_1"));
    EXPECT_FALSE(Talent::inst->Get("skill006_2"));  // owned, awakens at hallow level 2
    EXPECT_FALSE(Talent::inst->IsUnlock("skill006_2", false));
    EXPECT_FALSE(Talent::inst->Get("skill006_3"));

    // The next visit draws the stored path and its talents again.
    ASSERT_TRUE(scenetest::Tap(std::string(SceneNames::CANVAS_SMALL) + "/logo/" + SceneNames::LOGIN_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kMain + "/" + SceneNames::TALENTS_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kScreen + "/roles/btn_role_1"));
    ui = Screen();
    EXPECT_EQ(ui->Lines().size(), 2u);
    EXPECT_EQ(ui->StarById(starOf12)->talentLight(), "skill006_1");
    EXPECT_TRUE(scenetest::SceneShows("Path: stars 1 - 2 - 3"));

    // A tap on that star tells what the talent is.
    ASSERT_TRUE(scenetest::Tap(kStars + "star_" + starOf12));
    engine::FrameLoop::RunInstant(2);
    EXPECT_TRUE(Shown(kScreen + "/" + TalentScreen::DESC));
    EXPECT_TRUE(scenetest::SceneShows("Bulwark Stance · Ready Guard"));
    EXPECT_TRUE(scenetest::SceneShows("Bulwark Stance is 10% more likely to succeed."));
    ASSERT_TRUE(scenetest::Tap(kScreen + "/" + TalentScreen::DESC_CLOSE));
    EXPECT_FALSE(Shown(kScreen + "/" + TalentScreen::DESC));
}
