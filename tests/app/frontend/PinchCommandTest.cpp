// The front end's pinch command reaches a scroll view's touches: run as a
// script line inside this process, it zooms the map view.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/frontend/FrontEnd.h"
#include "foundation/saves/LocalData.h"
#include "foundation/widgets/ScaleScrollRect.h"
#include "platform/engine/UiRect.h"
#include "platform/ui/UiTestScene.h"
#include "support/TestWorld.h"

TEST(FrontEndPinch, SpreadingTwoFingersZoomsTheMapViewAroundThePoint) {
    LocalData::cache = std::make_shared<CacheSave>();
    LocalData::cache->map = std::make_shared<CacheSave::MapCache>();
    auto* canvas = uitest::MakeCanvas();
    auto* obj = uitest::MakeRect(canvas, "map", {}, {800, 600});
    auto* view = obj->AddComponent<ScaleScrollRect>();
    auto* content = uitest::MakeImage(obj, "content", {}, {2000, 1500});
    view->content = content->Owner()->GetComponent<engine::UiRect>();

    frontend::Options options;
    options.script = true;
    options.scriptFile = testsupport::DataDir() + "/pinch.txt";
    std::ofstream(options.scriptFile) << "pinch Canvas/map 200\npinch 500,400 -100\n";
    testing::internal::CaptureStdout();
    int status = frontend::RunScript(options);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << out;

    // 200 pixels apart, then 100 closer: + (200 - 100) / (2000 x 0.9), about the view's centre.
    EXPECT_NEAR(view->GetScale(), 1 + 100 / 1800.0f, 1e-4f);
    EXPECT_NEAR(content->Owner()->LocalPosition().x, 0, 1e-3f);
    EXPECT_EQ(LocalData::cache->map->scale, content->Owner()->LocalScale());
}
