// The battle screen's brief flashes and a card's passing figures end when the
// screen goes away meanwhile, so none comes back with the next battle.
#include <gtest/gtest.h>

#include <functional>

#include "battle/BattleFixture.h"
#include "platform/engine/Scene.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"

namespace {

class BattleFlash : public battletest::BattleFixture {};

// Turns each flash on, hides the whole screen under it and lets ten frames (1 s) pass. A timer
// still counted for the flash would mean its ending had only been put off until the screen
// returned.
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
        // ActiveSelf reads the flash's own flag; once the parent is shown again, a flag left on
        // would make the flash visible.
        EXPECT_FALSE(flash->ActiveSelf()) << path;
    }
}

TEST_F(BattleFlash, AChangeFigureOnACardGoesWithTheScreen) {
    ShowScreen();
    engine::SceneObject* screen = engine::Scene::FindByPath("canvas_small/battle/screen");
    engine::SceneObject* fig = Slot(0).textTemplate.Instantiate(Slot(0).Owner());
    ASSERT_TRUE(fig);
    // Holds the figure through an ObjectRef, because the plain pointer must not be used once the
    // object may have been destroyed.
    engine::ObjectRef ref(fig);
    Frames(1);
    screen->SetActive(false);
    Frames(1);
    screen->SetActive(true);
    Frames(1);
    EXPECT_FALSE(ref.Get()) << "the figure stood on into the next battle";
}

TEST_F(BattleFlash, NoChangeFigureWaitsUnderAHiddenFace) {
    ShowScreen();
    Card& card = Slot(0);
    card.Owner()->Find("face")->SetActive(false);  // e.g. a face not shown for this card
    // Both routines are started by hand on the card, so the hp and the damage figure are each
    // tried against the hidden face.
    engine::Routines::Start(card.Owner(), card.HpTextChange(1, 3, 0.1f, true));
    engine::Routines::Start(card.Owner(), card.DamgeTextChange(1, 3, 0.1f, true, false));
    Frames(2);
    size_t figures = 0;
    // Walks the card's whole subtree, adding 1 per matching name. It is a std::function because
    // the lambda has to call itself.
    std::function<void(engine::SceneObject*)> count = [&](engine::SceneObject* o) {
        figures += o->Name() == "obj_card_text";
        for (size_t k = 0; k < o->ChildCount(); ++k) count(o->Child(k));
    };
    count(card.Owner());
    EXPECT_EQ(figures, 0u);
}

}  // namespace
