// A challenge left by its quit deals no more on the hidden board, whatever
// moment of the round's advance the quit lands in.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/control/BattleSceneNames.h"
#include "battle/use/UseSupport.h"
#include "foundation/context/GameContext.h"
#include "foundation/notices/ConfirmUI.h"
#include "support/TestWorld.h"

namespace {

class QuitDeal : public battletest::BattleFixture {};

TEST_F(QuitDeal, AChallengeQuitDuringTheRoundsAdvanceDealsNothingOnTheHiddenBoard) {
    for (int wait = 0; wait < 8; ++wait) {
        ASSERT_TRUE(usetest::SetUpMode(Root(), BattleType::Challenge));
        Start();
        // Every slot spent: the controller advances the round after a few frames.
        for (int i = 0; i < BattleRoot::SLOTS; ++i) Slot(i).cardType = CardType::Used;
        Root().started = true;
        Frames(wait, 1.0f / 60);
        testsupport::LogCapture log;
        Root().Quit();
        GameContext::inst->canvasBig.Get()->Find(BattleSceneNames::CONFIRM_PANEL)->GetComponent<ConfirmUI>()->OnConfirm();
        Frames(30, 1.0f / 60);
        EXPECT_FALSE(log.HasError("routine not started")) << "quit after " << wait << " frames";
    }
}

}  // namespace
