// The battle screen's brief flashes end on time even when the screen goes away
// meanwhile, so none comes back with the next battle.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "platform/engine/Scene.h"
#include "platform/timer/Timer.h"

namespace {

class BattleFlash : public battletest::BattleFixture {};

TEST_F(BattleFlash, AFlashCutOffByTheScreenGoingAwayIsOverWhenTheScreenComesBack) {
    ShowScreen();
    engine::SceneObject* screen = engine::Scene::FindByPath("canvas_small/battle/screen");
    for (const char* path : {"status/bar_crystal/hit", "effects/fx_heal_full", "effects/fx_worm_hurt"}) {
        engine::SceneObject* flash = screen->Find(path);
        ASSERT_TRUE(flash) << path;
        flash->SetActive(true);
        Frames(1);
        screen->SetActive(false);
        Frames(10);
        EXPECT_EQ(engine::Timer::CountOf(flash), 0u) << path;
        screen->SetActive(true);
        EXPECT_FALSE(flash->ActiveSelf()) << path;
    }
}

}  // namespace
