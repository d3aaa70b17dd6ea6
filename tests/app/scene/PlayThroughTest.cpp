// The whole game played once by a person at the terminal, through the front
// end's commands only (taps on what the screen lists, waits; the auto-player
// fights the battles the same way), on a fixed wall
// clock so that the week's board is the same on every run: log in, win the
// first practice level, give up the next, start a challenge climb, quit its
// battle and resume it, open a rune box, place the roles on the week's board
// and win its battles, strengthen a card from the bag with the debris won,
// draw and confirm a constellation, and quit; then the program starts again on the same data folder and every
// screen shows what was left.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "GameAtTerminal.h"
#include "support/TestWorld.h"
#include "support/autoplay/AutoPlayer.h"

namespace {

using terminaltest::GameAtTerminal;

constexpr int64_t kWednesday = 1798020000;  // 2026-12-23 10:00 UTC

const std::string kMain = "canvas_small/main/";
const std::string kPractice = "canvas_small/practice/";
const std::string kBattle = "canvas_small/battle/screen/";
const std::string kTalent = "canvas_small/talent/";
const std::string kChallenge = "canvas_small/challenge/";
const std::string kResult = kBattle + "panel_result/";
const std::string kDialogYes = "canvas_big/msg_box/panel_custom/btn_confirm";
const std::string kRoleRow = "canvas_big/panel_select_role/anim/scroll/list/obj_role_row";
const std::string kFight = "canvas_big/msg_box/panel_battlestart/btn_start";

bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

// Edits the stored progress (the store's "Stash", a JSON text) between two starts.
template <class Edit>
void EditStash(Edit edit) {
    const std::string file = testsupport::DataDir() + "/settings.json";
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in);
    in.close();
    nlohmann::json stash = nlohmann::json::parse(doc["Stash"].get<std::string>());
    edit(stash);
    doc["Stash"] = stash.dump();
    std::ofstream(file) << doc.dump();
}

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        // A rune box costs 1000 box debris, and a climb pays 200 for each
        // layer climbed when it ends: more layers than a test can be sure to
        // fight. The first box's debris is in the store before the first start.
        game = std::make_unique<GameAtTerminal>(kWednesday);
        game.reset();
        EditStash([](nlohmann::json& stash) { stash["money"]["boxDebris"] = 1000; });
        StartAgain();
    }

    std::unique_ptr<GameAtTerminal> game;

    std::string Tap(const std::string& path) { return game->Do("tap " + path); }

    // The auto-player plays the battle on screen through the front end's
    // commands until it ends; the result panel's listing.
    std::string FightToTheEnd() {
        autoplay::AutoPlayer player;
        autoplay::Outcome o = player.Play();
        EXPECT_TRUE(o.over) << o.stuck;
        game->Do("wait 3");
        return game->Screen();
    }
    // Enters the picked practice level with the first role and starts the fight.
    void EnterPracticeLevel() {
        Tap(kPractice + "panel_level/btn_enter");
        Tap(kRoleRow);
        Tap(kFight);
        game->Do("wait 3");
        ASSERT_TRUE(GameAtTerminal::Shown(kBattle));
    }
    // A card used, then the battle quit: the climb waits on its screen.
    void QuitTheClimbsBattle() {
        Tap(kBattle + "board/card_4");
        game->Do("wait 1");
        Tap(kBattle + "btn_quit");
        Tap(kDialogYes);
        game->Do("wait 1");
        ASSERT_FALSE(GameAtTerminal::Shown(kBattle));
        ASSERT_TRUE(GameAtTerminal::Shown(kChallenge));
    }
    // Climb on the challenge screen goes straight back into the saved battle.
    void ResumeTheClimb() {
        Tap(kChallenge + "panel_ladder/btn_fight");
        EXPECT_FALSE(GameAtTerminal::Shown("canvas_big/msg_box/panel_battlestart")) << "no new start to confirm";
        game->Do("wait 3");
        ASSERT_TRUE(GameAtTerminal::Shown(kBattle));
    }
    // The coordinates ("r3 c6") of the first red monster the picked role may fight, or "".
    std::string RedInReach() {
        game->Screen();
        for (const std::string& act : game->Tappable("Fight ")) {
            const size_t open = act.rfind('(');
            const std::string at = act.substr(open + 1, act.size() - open - 2);
            const std::string name = act.substr(6, act.rfind(" (") - 6);
            if (!game->Line(name + " (red monster) · " + at).empty()) return at;
        }
        return "";
    }
    // The run's curse debris, as the board's purse line shows it.
    int CurseDebris() {
        const std::string purse = game->Line("Curse Debris ");
        return purse.empty() ? -1 : std::stoi(purse.substr(13));
    }
    // A role with a red monster in reach fights it and wins; back on the board.
    void WinABoardBattle() {
        std::string red;
        for (const char* role : {"R1: ", "R2: "}) {
            const std::string line = game->Line(role);
            game->TapWhat(line.substr(4, line.find(',') - 4) + " (role)");
            if (!(red = RedInReach()).empty()) break;
        }
        ASSERT_FALSE(red.empty()) << "no red monster in a role's reach\n" << game->Screen();
        game->TapWhat("Fight ");
        game->TapWhat("Fight");
        game->Do("wait 3");
        ASSERT_TRUE(GameAtTerminal::Shown(kBattle));
        const std::string result = FightToTheEnd();
        ASSERT_TRUE(Has(result, "Victory")) << result;
        Tap(kResult + "btn_continue");
        game->Do("wait 2");
        ASSERT_FALSE(GameAtTerminal::Shown(kBattle));
    }
    // Quits as a player does: Quit on the main screen, and yes.
    void Quit() {
        Tap(kMain + "btn_quit");
        Tap(kDialogYes);
        ASSERT_TRUE(engine::Application::IsQuitting());
        game.reset();
    }
    // The program started again on the same data folder.
    void StartAgain() {
        testsupport::RestartWorld();
        game = std::make_unique<GameAtTerminal>(kWednesday);
    }
};

}  // namespace

TEST_F(PlayThrough, FromTheLoginToEveryScreenAndBackAfterARestart) {
    testsupport::LogCapture log;
    ASSERT_TRUE(Has(Tap("canvas_small/logo/btn_login"), "== main =="));

    // Practice: the first level won.
    ASSERT_TRUE(Has(Tap(kMain + "btn_practice"), "(Wolfstone Gate / open / picked / new)"));
    EnterPracticeLevel();
    std::string result = FightToTheEnd();
    ASSERT_TRUE(Has(result, "Victory")) << result;
    std::string map = Tap(kResult + "btn_continue");
    EXPECT_TRUE(Has(map, "(Wolfstone Gate / cleared / picked)")) << map;
    ASSERT_TRUE(Has(map, "(Bracken Hollow / open / new)")) << map;

    // The next one given up: a defeat, the level stays open.
    Tap(kPractice + "panel_map/content/points/1");
    EnterPracticeLevel();
    Tap(kBattle + "btn_quit");
    Tap(kDialogYes);
    game->Do("wait 3");
    ASSERT_TRUE(Has(game->Screen(), "Defeated")) << game->Screen();
    map = Tap(kResult + "btn_continue");
    EXPECT_TRUE(Has(map, "(Bracken Hollow / open / picked)")) << map;
    ASSERT_TRUE(Has(Tap(kPractice + "btn_back"), "== main =="));

    // The challenge: a climb begun, its battle quit, and resumed.
    std::string ladder = Tap(kMain + "btn_challenge");
    ASSERT_TRUE(Has(ladder, "Not climbing")) << ladder;
    Tap(kChallenge + "panel_role/btn_role");
    Tap(kRoleRow);
    Tap(kChallenge + "panel_ladder/btn_fight");
    Tap(kFight);
    game->Do("wait 3");
    ASSERT_TRUE(GameAtTerminal::Shown(kBattle));
    QuitTheClimbsBattle();
    ladder = game->Screen();
    ASSERT_TRUE(Has(ladder, "Foothills 1/10")) << ladder;
    Tap(kChallenge + "btn_back");
    Tap(kMain + "btn_challenge");
    ResumeTheClimb();
    QuitTheClimbsBattle();

    // A rune box, with the debris prepared above.
    Tap(kChallenge + "btn_runes");
    Tap(kChallenge + "panel_runes/btn_open_box");
    std::string runes = game->Do("wait 3");
    std::smatch held;
    ASSERT_TRUE(std::regex_search(runes, held, std::regex("\\(Stone (\\d+): on"))) << runes;
    const std::string stone = "(Stone " + held[1].str() + ": on";
    EXPECT_TRUE(Has(runes, "0/1000")) << runes;
    Tap(kChallenge + "panel_runes/btn_close");
    ASSERT_TRUE(Has(Tap(kChallenge + "btn_back"), "== main =="));

    // The weekly board: both roles placed and confirmed; red monsters in
    // reach are fought and beaten until the run holds the 50 curse debris
    // that strengthening a card from the bag costs.
    std::string week = Tap(kMain + "btn_dungeon");
    ASSERT_TRUE(Has(week, "This week: ")) << week;
    game->TapWhat("Enter the board");
    game->Do("wait 4");
    for (const char* entrance : {"1", "2"}) {
        game->TapWhat(std::string("entrance ") + entrance + " r");
        game->TapWhat(" / stamina / ");  // the first role the list still offers
    }
    game->TapWhat("Confirm roles");
    ASSERT_TRUE(Has(game->TapWhat("Confirm"), "Roles confirmed: pick a role")) << game->Screen();
    int wins = 0;
    for (; wins < 4 && CurseDebris() < 50; ++wins) {
        WinABoardBattle();
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(wins, 1);
    const int debris = CurseDebris();
    ASSERT_GE(debris, 50) << game->Screen();

    // The card bag over the board: the first hedge knife strengthened.
    game->TapWhat("Card bag");
    ASSERT_TRUE(Has(game->TapWhat("Hedge Knife / "), "Cost: 50 Curse Debris")) << game->Screen();
    std::string bag = game->TapWhat("Confirm");
    EXPECT_TRUE(Has(bag, "(Hedge Knife +1 / ")) << bag;
    EXPECT_TRUE(Has(bag, "Curse Debris " + std::to_string(debris - 50) + " ")) << bag;
    game->TapWhat("Back");
    const std::string purse = game->Line("Curse Debris "), r1 = game->Line("R1: "), r2 = game->Line("R2: ");
    ASSERT_TRUE(Has(game->Screen(), "== dungeon ==")) << game->Screen();
    Tap("canvas_small/dungeon/panel_top/btn_back");
    ASSERT_TRUE(Has(Tap("canvas_small/weekly/btn_back"), "== main =="));

    // A constellation: star 1 east to star 5 over star 3, down to star 9 over star 6.
    Tap(kMain + "btn_talents");
    game->Do("drag " + kTalent + "sky/panel_stars/star_1 440 0 -220 -380");
    Tap(kTalent + "panel_btns/btn_confirm");
    std::string talents = Tap(kDialogYes);
    EXPECT_TRUE(Has(talents, "Path: stars 1 - 3 - 5 - 6 - 9 (confirmed)")) << talents;
    ASSERT_TRUE(Has(Tap(kTalent + "btn_back"), "== main =="));

    Quit();
    StartAgain();

    Tap("canvas_small/logo/btn_login");
    map = Tap(kMain + "btn_practice");
    EXPECT_TRUE(Has(map, "(Wolfstone Gate / cleared")) << map;
    EXPECT_TRUE(Has(map, "(Bracken Hollow / open / picked)")) << map;
    EXPECT_TRUE(Has(map, "Grounds cleared: 1/48")) << map;
    Tap(kPractice + "btn_back");
    talents = Tap(kMain + "btn_talents");
    EXPECT_TRUE(Has(talents, "Path: stars 1 - 3 - 5 - 6 - 9")) << talents;
    Tap(kTalent + "btn_back");
    Tap(kMain + "btn_dungeon");
    game->TapWhat("Enter the board");
    game->Do("wait 4");
    EXPECT_EQ(game->Line("R1: "), r1) << game->Screen();
    EXPECT_EQ(game->Line("R2: "), r2);
    EXPECT_EQ(game->Line("Curse Debris "), purse);
    EXPECT_TRUE(Has(game->TapWhat("Card bag"), "(Hedge Knife +1 / ")) << game->Screen();
    game->TapWhat("Back");
    Tap("canvas_small/dungeon/panel_top/btn_back");
    Tap("canvas_small/weekly/btn_back");
    ladder = Tap(kMain + "btn_challenge");
    EXPECT_TRUE(Has(ladder, "Foothills 1/10")) << ladder;
    EXPECT_TRUE(Has(Tap(kChallenge + "btn_runes"), stone)) << game->Screen();
    ResumeTheClimb();
    QuitTheClimbsBattle();
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}
