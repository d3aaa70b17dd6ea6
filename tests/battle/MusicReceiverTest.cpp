// The battle's music receiver hears the board's music events while the battle
// screen is hidden (the board plays its music through it).
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "platform/engine/Scene.h"
#include "platform/vscript/GraphEvents.h"

namespace {

class MusicReceiver : public battletest::BattleFixture {};

TEST_F(MusicReceiver, HearsWhileTheBattleScreenIsHidden) {
    ASSERT_FALSE(engine::Scene::FindByPath("canvas_small/battle/screen")->ActiveSelf());
    int heard = 0;
    vscript::GraphEvents::OnCustom(Preset().graphMusic.Get(), "play_map_music", [&](const vscript::EventArgs&) { ++heard; });
    vscript::GraphEvents::Raise(Preset().graphMusic.Get(), "play_map_music", {std::string("Sound/Music/map")});
    EXPECT_EQ(heard, 1);
}

}  // namespace
