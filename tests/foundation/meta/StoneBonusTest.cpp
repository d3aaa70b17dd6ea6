// The values of the stones whose bonus the battle reads itself.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/meta/StoneBonus.h"
#include "foundation/saves/StashSave.h"

namespace {

TEST(StoneBonus, AStonesValueCountsOnlyWhileItIsOnAtARealLevel) {
    StashSave stash;
    auto stone = std::make_shared<RuneStone>(StoneBonus::BOX_DEBRIS, 1);
    stash.runeStones[StoneBonus::BOX_DEBRIS] = stone;
    stone->lv = 2;
    EXPECT_EQ(StoneBonus::Active(stash, StoneBonus::BOX_DEBRIS), 0);  // held but off
    stone->active = true;
    EXPECT_EQ(StoneBonus::Active(stash, StoneBonus::BOX_DEBRIS), 0.15);
    stone->lv = 5;  // a tampered stash
    EXPECT_EQ(StoneBonus::Active(stash, StoneBonus::BOX_DEBRIS), 0);
    EXPECT_EQ(StoneBonus::Active(stash, StoneBonus::KILL_FEVER), 0);  // not held
    EXPECT_EQ(StoneBonus::Of(3), nullptr);  // a stone whose rune applies its own bonus
    EXPECT_EQ((*StoneBonus::Of(StoneBonus::KILL_FEVER))[4], 0.30);
}

}  // namespace
