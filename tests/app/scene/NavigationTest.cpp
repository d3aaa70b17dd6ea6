// Moving between the screens in one session, through the front end's taps
// only: every screen
// is reached from the main screen and leads back to it, one screen at a time;
// a dialog, the loading overlay and the tap blocker hold the taps of whatever
// screen lies under them; the main screen's buttons stand apart and read whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/context/GameContext.h"
#include "foundation/notices/MsgBox.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/input/ScreenBlocker.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "scene/SceneNames.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/screens/CardBagScreen.h"
#include "scene/screens/ChallengeScreen.h"
#include "scene/screens/PracticeScreen.h"
#include "scene/screens/TalentScreen.h"
#include "scene/screens/WeeklyScreen.h"
#include "GameAtTerminal.h"
#include "support/TestWorld.h"

using engine::Scene;
using engine::SceneObject;

namespace {

const std::string kSmall = std::string(SceneNames::CANVAS_SMALL) + "/";
const std::string kMain = kSmall + SceneNames::MAIN_SCREEN;

std::string On(const std::string& screen, const std::string& path) { return kSmall + screen + "/" + path; }

// The screens of the small canvas shown now (the battle's root is always
// active: its view counts).
std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (SceneObject* s : Scene::FindByPath(SceneNames::CANVAS_SMALL)->Children()) {
        if (!s->ActiveSelf() || s->IsDestroying()) continue;
        if (s->Name() == SceneNames::BATTLE_SCREEN) {
            if (s->Find(SceneNames::BATTLE_VIEW)->ActiveSelf()) names.push_back(SceneNames::BATTLE_SCREEN);
            continue;
        }
        names.push_back(s->Name());
    }
    return names;
}
using Names = std::vector<std::string>;

constexpr int64_t kWednesday = 1798020000;  // 2026-12-23 10:00 UTC

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        game.Do("tap " + kSmall + "logo/" + SceneNames::LOGIN_BUTTON);
        ASSERT_EQ(Shown(), Names{SceneNames::MAIN_SCREEN});
    }
    std::string Tap(const std::string& path) { return game.Do("tap " + path); }
    terminaltest::GameAtTerminal game{kWednesday};
};

struct Trip {
    const char* screen;
    const char* open;  // on the main screen
    const char* back;  // on the screen
};
const Trip TRIPS[] = {
    {PracticeScreen::SCREEN, PracticeScreen::ENTER_BUTTON, PracticeScreen::BACK_BUTTON},
    {ChallengeScreen::SCREEN, ChallengeScreen::ENTER_BUTTON, ChallengeScreen::BACK_BUTTON},
    {WeeklyScreen::SCREEN, DungeonScene::ENTER_BUTTON, WeeklyScreen::BACK_BUTTON},
    {CardBagScreen::SCREEN, CardBagScreen::OPEN_BUTTON, CardBagScreen::BACK_BUTTON},
    {SceneNames::TALENT_SCREEN, SceneNames::TALENTS_BUTTON, TalentScreen::BACK_BUTTON},
};

}  // namespace

TEST_F(Navigation, EveryScreenIsReachedFromTheMainScreenAndLeadsBackOneAtATime) {
    testsupport::LogCapture log;
    // Twice round: a screen seen before opens as cleanly as the first time.
    for (int round = 0; round < 2; ++round)
        for (const Trip& t : TRIPS) {
            SCOPED_TRACE(t.screen);
            Tap(kMain + "/" + t.open);
            EXPECT_EQ(Shown(), Names{t.screen});
            Tap(On(t.screen, t.back));
            EXPECT_EQ(Shown(), Names{SceneNames::MAIN_SCREEN});
        }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// main -> weekly -> (loading) board -> card bag over the board -> board ->
// weekly -> main, with the role details on the way.
TEST_F(Navigation, TheBoardSitsBetweenTheWeeklyPanelAndTheCardBag) {
    Tap(kMain + "/" + DungeonScene::ENTER_BUTTON);
    const std::string roles = On(WeeklyScreen::SCREEN, std::string(WeeklyScreen::ROLE_DETAIL) + "/" + WeeklyScreen::ROLE_TABS);
    SceneObject* tabs = Scene::FindByPath(roles);
    ASSERT_TRUE(tabs && tabs->Children().size() >= 2);
    std::string detail = Tap(roles + "/" + tabs->Children()[1]->Name());
    EXPECT_NE(detail.find("Corvin Ashguard"), std::string::npos) << detail;

    Tap(On(WeeklyScreen::SCREEN, WeeklyScreen::ENTER_BUTTON));
    // While the board is made, the loading overlay takes the taps meant for the panel.
    SceneObject* msg = Scene::FindByPath(SceneNames::CANVAS_MSG);
    bool loading = false;
    for (SceneObject* c : msg->Children()) loading |= c->Name() != SceneNames::BLOCK_CLICK && c->ActiveSelf();
    ASSERT_TRUE(loading);
    Tap(On(WeeklyScreen::SCREEN, WeeklyScreen::BACK_BUTTON));
    EXPECT_NE(Shown(), Names{SceneNames::MAIN_SCREEN}) << "the overlay let a tap through";
    game.Do("wait 4");
    ASSERT_EQ(Shown(), Names{DungeonScene::SCREEN});

    const std::string bag = On(DungeonScene::SCREEN, "panel_tools/tools/" + std::string(CardBagScreen::OPEN_BUTTON));
    SceneObject* bagButton = Scene::FindByPath(bag);
    ASSERT_TRUE(bagButton && bagButton->ActiveInHierarchy());
    Tap(bag);
    EXPECT_EQ(Shown(), (Names{DungeonScene::SCREEN, CardBagScreen::SCREEN}));
    Tap(On(CardBagScreen::SCREEN, CardBagScreen::BACK_BUTTON));
    EXPECT_EQ(Shown(), Names{DungeonScene::SCREEN});
    Tap(On(DungeonScene::SCREEN, std::string(DungeonScene::TOP) + "/" + DungeonScene::BACK_BUTTON));
    EXPECT_EQ(Shown(), Names{WeeklyScreen::SCREEN});
    Tap(On(WeeklyScreen::SCREEN, WeeklyScreen::BACK_BUTTON));
    EXPECT_EQ(Shown(), Names{SceneNames::MAIN_SCREEN});
}

// A panel a screen opens over itself closes again and leaves the screen as it was.
TEST_F(Navigation, EveryPanelAScreenOpensHasAWayOut) {
    struct Panel {
        const char* screen;
        std::string open, panel, close;  // paths
    };
    const std::string big = std::string(SceneNames::CANVAS_BIG) + "/";
    const Panel panels[] = {
        {PracticeScreen::SCREEN, On(PracticeScreen::SCREEN, PracticeScreen::DIFFICULTY_BUTTON),
         On(PracticeScreen::SCREEN, PracticeScreen::SELECTOR), On(PracticeScreen::SCREEN, PracticeScreen::SELECTOR_CLOSE)},
        {PracticeScreen::SCREEN, On(PracticeScreen::SCREEN, PracticeScreen::ENTER), big + DungeonScene::ROLE_LIST,
         big + DungeonScene::ROLE_LIST + "/anim/btn_close"},
        {ChallengeScreen::SCREEN, On(ChallengeScreen::SCREEN, ChallengeScreen::RUNES_BUTTON),
         On(ChallengeScreen::SCREEN, ChallengeScreen::RUNES), On(ChallengeScreen::SCREEN, ChallengeScreen::RUNES_CLOSE)},
        {ChallengeScreen::SCREEN, On(ChallengeScreen::SCREEN, ChallengeScreen::ROLE_BUTTON), big + DungeonScene::ROLE_LIST,
         big + DungeonScene::ROLE_LIST + "/anim/btn_close"},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.panel);
        const Trip& trip = *std::find_if(std::begin(TRIPS), std::end(TRIPS),
                                         [&](const Trip& t) { return std::string(t.screen) == p.screen; });
        Tap(kMain + "/" + trip.open);
        const std::string before = game.Screen();
        Tap(p.open);
        EXPECT_TRUE(terminaltest::GameAtTerminal::Shown(p.panel));
        Tap(p.close);
        game.Do("wait 1");
        EXPECT_FALSE(terminaltest::GameAtTerminal::Shown(p.panel));
        EXPECT_EQ(game.Screen(), before);
        Tap(On(trip.screen, trip.back));
        EXPECT_EQ(Shown(), Names{SceneNames::MAIN_SCREEN});
    }
}

// Over any screen, a dialog takes the taps until it is answered, and the
// blocker takes them while it is on.
TEST_F(Navigation, ADialogAndTheBlockerHoldTheTapsOfTheScreenUnder) {
    SceneObject* blocker = Scene::FindByPath(std::string(SceneNames::CANVAS_MSG) + "/" + SceneNames::BLOCK_CLICK);
    ASSERT_TRUE(blocker);
    for (const Trip& t : TRIPS) {
        SCOPED_TRACE(t.screen);
        Tap(kMain + "/" + t.open);

        bool answered = false;
        MsgBox::ShowNorConfirm("A question", "over the screen", [&answered] { answered = true; });
        Tap(On(t.screen, t.back));
        EXPECT_EQ(Shown(), Names{t.screen}) << "the dialog let the tap through";
        Tap(std::string(SceneNames::CANVAS_BIG) + "/msg_box/panel_custom/btn_confirm");
        EXPECT_TRUE(answered);

        blocker->GetComponent<engine::ScreenBlocker>()->raycastTarget = true;
        Tap(On(t.screen, t.back));
        EXPECT_EQ(Shown(), Names{t.screen}) << "the blocker let the tap through";
        blocker->GetComponent<engine::ScreenBlocker>()->raycastTarget = false;

        Tap(On(t.screen, t.back));
        EXPECT_EQ(Shown(), Names{SceneNames::MAIN_SCREEN});
    }
}

// Each button's label fits on it at the text stand-in's advance, no two
// buttons touch.
TEST_F(Navigation, TheMainScreensButtonsStandApartAndReadWhole) {
    engine::Layout::SyncAll();
    std::vector<engine::Rect> rects;
    for (SceneObject* c : Scene::FindByPath(kMain)->Children()) {
        auto* button = c->GetComponent<engine::Button>();
        if (!button) continue;
        SCOPED_TRACE(c->Name());
        engine::Rect r = engine::Layout::ScreenRect(c->GetComponent<engine::UiRect>());
        auto* label = c->Find("txt")->GetComponent<engine::Text>();
        EXPECT_LE(0.6f * label->fontSize * static_cast<float>(label->PlainText().size()), r.max.x - r.min.x)
            << label->PlainText();
        for (const engine::Rect& other : rects) EXPECT_FALSE(r.Overlaps(other));
        rects.push_back(r);
    }
    EXPECT_GE(rects.size(), 7u);
}
