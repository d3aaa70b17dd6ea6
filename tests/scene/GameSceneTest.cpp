// The game scene with every part: the roots the context refers to and the
// screens the start-up flow walks through.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/cheat/Cheat.h"
#include "foundation/context/GameContext.h"
#include "foundation/context/LoadingUI.h"
#include "foundation/login/LogoUI.h"
#include "foundation/login/MainUI.h"
#include "platform/engine/Scene.h"
#include "platform/engine/geometry/Camera.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/ScreenBlocker.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/InputField.h"
#include "scene/GameScene.h"
#include "scene/SceneNames.h"
#include "SceneTestUtil.h"
#include "support/TestWorld.h"

using engine::Scene;

// Checks the build order by position in the list of part names. Parts may be added or moved freely
// as long as the three orderings at the end hold.
TEST(GameScene, PartsBuildInTheirOrder) {
    auto names = GameScene::PartNames();
    // A name that is not in the list yields the list's size, one past the last position.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    // Presence is checked first because a missing part would slip through the order checks: if
    // "context" were absent, its position would be the size, and every part found would count as
    // coming before it.
    for (const char* n : {"startup/content", "roots/cameras", "roots/canvases", "context", "roots/large canvas",
                          "screens/logo", "screens/main", "flows/login"})
        EXPECT_LT(at(n), static_cast<long>(names.size())) << n;
    EXPECT_LT(at("startup/content"), at("context"));
    EXPECT_LT(at("roots/canvases"), at("context"));
    EXPECT_LT(at("screens/main"), at("flows/login"));
}

TEST(GameScene, TheContextReachesEveryRoot) {
    testsupport::LogCapture log;
    scenetest::Start();
    GameContext* gc = GameContext::inst;
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->Owner()->Name(), SceneNames::CONTEXT);
    EXPECT_NE(gc->Owner()->GetComponent<SetTargetFrameRate>(), nullptr);

    // The references are walked by pointer, so one loop covers all three. Get() is asserted before
    // its result is used, and the object's name in the message tells which camera failed.
    for (engine::ObjectRef* cam : {&gc->lowCamera, &gc->canvasCamera, &gc->graphCamera}) {
        ASSERT_NE(cam->Get(), nullptr);
        EXPECT_NE(cam->Get()->GetComponent<engine::Camera>(), nullptr) << cam->Get()->Name();
    }
    EXPECT_EQ(engine::Camera::Main(), gc->lowCamera.Get()->GetComponent<engine::Camera>());
    for (engine::ObjectRef* canvas : {&gc->canvasSmall, &gc->canvasBig}) {
        ASSERT_NE(canvas->Get(), nullptr);
        EXPECT_NE(canvas->Get()->GetComponent<engine::Canvas>(), nullptr) << canvas->Get()->Name();
    }
    EXPECT_EQ(gc->canvasSmall.Get()->Name(), SceneNames::CANVAS_SMALL);
    EXPECT_EQ(gc->canvasBig.Get()->Name(), SceneNames::CANVAS_BIG);
    // A lookup by name has to end at the object the context refers to. A second canvas of the same
    // name could be found in its place, and content might then be attached to the wrong one.
    EXPECT_EQ(Scene::FindByName(SceneNames::CANVAS_BIG, true), gc->canvasBig.Get()) << "one large canvas";

    // The blocker is there but lets taps through until someone switches it on.
    ASSERT_NE(gc->blockClick.Get(), nullptr);
    auto* blocker = gc->blockClick.Get()->GetComponent<engine::ScreenBlocker>();
    ASSERT_NE(blocker, nullptr);
    EXPECT_FALSE(blocker->IsBlocking());
    // raycastTarget is the switch: turning it on makes IsBlocking() true, and the raycast at this
    // point then returns the blocker itself, ahead of whatever lies beneath it.
    blocker->raycastTarget = true;
    EXPECT_TRUE(blocker->IsBlocking());
    EXPECT_EQ(engine::EventSystem::RaycastTop({960, 540}), gc->blockClick.Get());

    // The loading overlay finds its canvas.
    LoadingUI* overlay = LoadingUI::Create();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Owner()->Parent()->Name(), SceneNames::CANVAS_MSG);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(GameScene, StartsOnTheLogoScreenWithTheMainScreenHidden) {
    scenetest::Start();
    std::string small = SceneNames::CANVAS_SMALL;
    engine::SceneObject* logo = Scene::FindByPath(small + "/" + SceneNames::LOGO_SCREEN);
    engine::SceneObject* main = Scene::FindByPath(small + "/" + SceneNames::MAIN_SCREEN);
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(logo->ActiveInHierarchy());
    // The two checks differ on purpose. The logo must be visible with all its parents active,
    // while for the main screen its own flag must be off, not merely a parent's.
    EXPECT_FALSE(main->ActiveSelf());
    ASSERT_NE(logo->GetComponent<LogoUI>(), nullptr);
    EXPECT_NE(logo->Find(SceneNames::LOGIN_BUTTON), nullptr);

    auto* ui = main->GetComponent<MainUI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->communityNotice.Get(), nullptr);
    // The badge's own flag is read because the main screen above it is hidden: ActiveInHierarchy()
    // would be false here whatever the badge's state.
    EXPECT_FALSE(ui->communityNotice.Get()->ActiveSelf());
    // One object carries both the input field and the Cheat component, so the text typed and the
    // code check share an owner.
    engine::SceneObject* field = main->Find(SceneNames::CHEAT_FIELD);
    ASSERT_NE(field, nullptr);
    EXPECT_NE(field->GetComponent<Cheat>(), nullptr);
    EXPECT_NE(field->GetComponent<engine::InputField>(), nullptr);
}
