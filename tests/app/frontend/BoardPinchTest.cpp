// The front end's pinch on the game's dungeon board, run as script lines
// inside this process: it zooms the board's map view around the pinch, the
// zoom is kept with the run, and the next start opens the board at it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/frontend/FrontEnd.h"
#include "dungeon/board/DungeonMap.h"
#include "foundation/saves/LocalData.h"
#include "foundation/widgets/ScaleScrollRect.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "scene/dungeon/DungeonScene.h"
#include "support/TestWorld.h"

namespace {

const std::string kBoard = std::string("canvas_small/") + DungeonScene::SCREEN;

// Starts the game scene and runs the script; the screens it printed.
std::string RunOnGame(const std::string& script, int& status) {
    frontend::Options options;
    options.script = true;
    options.scriptFile = testsupport::DataDir() + "/board.txt";
    std::ofstream(options.scriptFile) << script;
    frontend::LoadScene(options);
    testing::internal::CaptureStdout();
    status = frontend::RunScript(options);
    return testing::internal::GetCapturedStdout();
}

ScaleScrollRect* View() {
    engine::SceneObject* board = engine::Scene::FindByPath(kBoard);
    return board ? board->GetComponent<DungeonMap>()->scrollRect.Get() : nullptr;
}

const char* kEnter =
    "tap canvas_small/logo/btn_login\ntap canvas_small/main/btn_dungeon\ntap canvas_small/weekly/btn_enter_board\nwait 4\n";

}  // namespace

TEST(FrontEndPinch, TwoFingersZoomTheBoardAndTheNextStartOpensItAtThatZoom) {
    int status = 0;
    std::string out = RunOnGame(std::string(kEnter) + "pinch " + kBoard + "/" + DungeonScene::MAP_VIEW + " 300\n", status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_TRUE(View());
    const float zoom = View()->GetScale();
    EXPECT_GT(zoom, 1.05f) << out;
    EXPECT_LE(zoom, View()->maxScale);
    ASSERT_TRUE(LocalData::cache->map);
    EXPECT_FLOAT_EQ(LocalData::cache->map->scale.x, zoom);
    EXPECT_NE(out.find("Weekly dungeon: "), std::string::npos) << out;

    // The game ends, and starts again on the same data folder.
    const std::string dir = testsupport::DataDir();
    engine::Scene::Unload();
    engine::World::Reset();
    engine::Paths::SetPersistentDataPath(dir);
    out = RunOnGame(kEnter, status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_TRUE(View());
    EXPECT_FLOAT_EQ(View()->GetScale(), zoom);
}
