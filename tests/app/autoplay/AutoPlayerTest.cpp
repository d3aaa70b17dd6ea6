// The auto-player plays the debug battle through the front end's commands
// only, to "gameover", and leaves through the result panel; a challenge it
// quits is resumed from its save and played on to its end.
#include <gtest/gtest.h>

#include "battle/entry/BattleDebug.h"
#include "battle/control/BattleRoot.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Scene.h"
#include "support/TestWorld.h"
#include "support/autoplay/AutoPlayer.h"

namespace {

engine::SceneObject* BattleScreen() { return engine::Scene::FindByPath("canvas_small/battle/screen"); }

// Both roles play within one started game, so the second round depends on the first having left
// its battle through Continue.
TEST(AutoPlayer, PlaysThePracticeLevelToItsEndWithEitherRole) {
    autoplay::StartGame(testsupport::DataDir(), R"({"mode": "Practice", "config": "practice_00_1"})");
    BattleDebug* debug = autoplay::DebugEntry();
    ASSERT_TRUE(debug);
    for (int role : {0, 1}) {
        // Set before the command starts the battle; the check after play confirms that the fighter
        // took this role.
        debug->playerId = role;
        autoplay::AutoPlayer player;
        ASSERT_TRUE(player.Command("debug-battle"));
        autoplay::Outcome o = player.Play();
        ASSERT_TRUE(o.over) << o.stuck;
        // Any result from 0 up passes: the test asks for an end, not for a particular outcome.
        EXPECT_GE(o.result, 0);
        EXPECT_GT(o.actions, 4) << "at least one tap per card of the first deal";
        EXPECT_EQ(BattleRoot::inst->player->playerId, role);
        ASSERT_TRUE(player.Continue());
        // Ten frames, about 0.17 seconds of game time, pass before the screen is checked.
        testsupport::Frames(10, 1.0f / 60);
        EXPECT_FALSE(BattleScreen()->ActiveSelf()) << "the result's Continue leaves the battle";
    }
}

TEST(AutoPlayer, AQuitChallengeResumesFromItsSaveAndEnds) {
    autoplay::StartGame(testsupport::DataDir(), R"({"mode": "Challenge", "role": 0})");
    autoplay::Style quitter;
    // Makes Play return with quit set instead of over, leaving a battle to resume.
    quitter.quitAfterActions = 3;  // the battle has begun
    {
        autoplay::AutoPlayer player(quitter);
        ASSERT_TRUE(player.Command("debug-battle"));
        autoplay::Outcome o = player.Play();
        ASSERT_TRUE(o.quit) << o.stuck;
        EXPECT_FALSE(o.over);
    }
    EXPECT_FALSE(BattleScreen()->ActiveSelf());
    EXPECT_TRUE(LocalData::stash->challengeData->battle->player) << "the climb keeps its fighter";
    // Half a second of game time passes between leaving the battle and entering it again.
    testsupport::Frames(30, 1.0f / 60);

    // A new player with the default style, without the quit after three actions, plays on to the
    // end.
    autoplay::AutoPlayer player;
    ASSERT_TRUE(player.Command("debug-battle"));
    // Checked before Play, so it reflects the resume itself and not later moves.
    EXPECT_TRUE(LocalData::stash->challengeData->entered) << "the resume goes on from the saved battle";
    autoplay::Outcome o = player.Play();
    EXPECT_TRUE(o.over) << o.stuck;
}

}  // namespace
