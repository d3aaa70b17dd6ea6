// A weekly dungeon run played through the front end's script commands on the
// game scene, as a person plays it from the terminal: the roles placed on the
// generated week's board and confirmed, a walk, a rune stone taken, a battle
// won and one given up, each come back from with its result on the board.
// The player reads the screen: what to tap is found by its words.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/frontend/FrontEnd.h"
#include "app/frontend/ScreenView.h"
#include "support/TestWorld.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DungeonRun : public ::testing::Test {
protected:
    void SetUp() override { frontend::LoadScene(frontend::Options{}); }

    // Runs the lines as a script; the screens printed.
    std::string Do(const std::string& lines) {
        frontend::Options options;
        options.script = true;
        options.scriptFile = testsupport::DataDir() + "/run.txt";
        std::ofstream(options.scriptFile) << lines;
        testing::internal::CaptureStdout();
        EXPECT_EQ(frontend::RunScript(options), 0) << "a command was refused";
        last = testing::internal::GetCapturedStdout();
        return last;
    }

    // The listed elements now (what the last screen showed).
    static std::vector<frontend::Element> Listed() {
        frontend::ScreenView view;
        view.Capture();
        return view.Elements();
    }
    // The label of the first element that starts with `prefix` (tappable or not), or "".
    static std::string Line(const std::string& prefix) {
        for (const frontend::Element& e : Listed())
            if (e.label.rfind(prefix, 0) == 0) return e.label;
        return "";
    }
    // Where to tap the element reading `label` exactly, else the first holding it: a screen
    // point "X,Y" (numbers may shift with the frame the next command starts with); "" for none.
    static std::string Find(const std::string& label) {
        const std::vector<frontend::Element> listed = Listed();
        const frontend::Element* first = nullptr;
        for (const frontend::Element& e : listed)
            if (e.number > 0) {
                if (e.label == label) return Point(e);
                if (!first && Has(e.label, label)) first = &e;
            }
        return first ? Point(*first) : "";
    }
    static std::string Point(const frontend::Element& e) {
        const engine::Vec2 c = e.rect.Center();
        return std::to_string(static_cast<int>(c.x)) + "," + std::to_string(static_cast<int>(c.y));
    }
    // Taps what reads `label`, then lets the game run.
    void Tap(const std::string& label, const std::string& then = "wait 0.5\n") {
        const std::string at = Find(label);
        ASSERT_FALSE(at.empty()) << "nothing to tap reads '" << label << "'\n" << last;
        Do("tap " + at + "\n" + then);
    }
    // The last screen printed.
    std::string Now() const { return last.substr(last.rfind("--- screen ---")); }

    // Plays the battle's face-up cards, first one first, until the result panel shows.
    void PlayOut() {
        for (int i = 0; i < 400 && Find("Continue").empty(); ++i) {
            std::string card;
            for (const frontend::Element& e : Listed())
                if (e.number > 0 && Has(e.label, " / ") && !Has(e.label, "Face down") && !Has(e.label, "刷新")) {
                    card = Point(e);
                    break;
                }
            Do(card.empty() ? "wait 1\n" : "tap " + card + "\nwait 1\n");
        }
        ASSERT_FALSE(Find("Continue").empty()) << "the battle never ended\n" << last;
    }

    // The coordinates ("r3 c6") of the first red monster the picked role may fight, or "".
    static std::string RedInReach() {
        for (const frontend::Element& e : Listed()) {
            if (e.number == 0 || e.label.rfind("Fight ", 0) != 0) continue;
            const std::string at = e.label.substr(e.label.rfind('(') + 1, e.label.size() - e.label.rfind('(') - 2);
            if (!Line(e.label.substr(6, e.label.rfind(" (") - 6) + " (red monster) · " + at).empty()) return at;
        }
        return "";
    }

    std::string last;
};

TEST_F(DungeonRun, RolesArePlacedAndConfirmedThenWalkTakeWinAndLoseOnTheGeneratedWeek) {
    Do("tap canvas_small/logo/btn_login\ntap canvas_small/main/btn_dungeon\n");
    ASSERT_TRUE(Has(Now(), "This week: ")) << "the weekly panel first\n" << last;
    Tap("Enter the board", "wait 4\n");
    ASSERT_TRUE(Has(last, "Weekly dungeon: ")) << last;
    ASSERT_TRUE(Has(last, "Placing roles: tap an entrance cell")) << last;

    // Placement: each entrance gets a role from the list, then the roles are confirmed.
    for (const char* e : {"1", "2"}) {
        Tap(std::string("entrance ") + e + " r");
        ASSERT_TRUE(Has(last, "Choose a role")) << last;
        // The first role the list still offers.
        Tap(" / stamina / ");
    }
    const std::string r1 = Line("R1: "), r2 = Line("R2: ");
    ASSERT_TRUE(Has(r1, "stamina 100/100") && Has(r2, ", stamina ")) << last;
    const std::string name1 = r1.substr(4, r1.find(',') - 4), name2 = r2.substr(4, r2.find(',') - 4);
    Tap("Confirm roles");
    Tap("Confirm");
    ASSERT_TRUE(Has(last, "Roles confirmed: pick a role")) << last;

    // A walk of one cell costs one stamina; the reachable cells are marked.
    Tap(name1 + " (role)");
    ASSERT_TRUE(Has(last, " · picked)")) << last;
    ASSERT_TRUE(Has(last, " · lit)")) << "the reachable cells are marked\n" << last;
    Tap("Fight ");  // The fight's dialog, refused: nothing changes.
    ASSERT_TRUE(Has(last, "Face ")) << last;
    Tap("Back");

    // The loss: the role walks up to a red monster, gives the battle up, and stays
    // beside it; the monster stays, and the fight cost five stamina.
    const std::string red = RedInReach();
    ASSERT_FALSE(red.empty()) << "no red monster within reach\n" << last;
    const std::string monster = Line("Fight ").substr(6, Line("Fight ").rfind(" (") - 6) + " (red monster) · " + red;
    Tap("Fight ");
    ASSERT_TRUE(Has(Now(), "Face ")) << last;
    Tap("Fight", "wait 3\n");
    ASSERT_TRUE(Has(Now(), "== battle ==")) << last;
    Tap("Quit", "wait 3\n");
    if (Find("Continue").empty() && !Find("Confirm").empty()) Tap("Confirm", "wait 3\n");
    ASSERT_TRUE(Has(Now(), "Defeated")) << last;
    Tap("Continue", "wait 2\n");
    EXPECT_FALSE(Has(Now(), "== battle ==")) << last;
    EXPECT_FALSE(Line(monster).empty()) << "the monster stays\n" << last;
    const std::string lost = Line("R1: ");
    EXPECT_TRUE(Has(lost, "stamina 95/100")) << "five for the fight, none for the walk up to it\n" << last;
    EXPECT_FALSE(Has(lost, "at " + r1.substr(r1.rfind("at ") + 3))) << "it walked up to the monster\n" << last;

    // The win: the same monster again, played out card by card; the role stands on its cell.
    const std::string purse = Line("Curse Debris ");
    Tap(name1 + " (role)");
    Tap("Fight ");
    Tap("Fight", "wait 3\n");
    PlayOut();
    ASSERT_TRUE(Has(Now(), "Victory")) << last;
    Tap("Continue", "wait 2\n");
    EXPECT_FALSE(Has(Now(), "== battle ==")) << last;
    EXPECT_TRUE(Has(Line("R1: "), "stamina 90/100, at " + red)) << last;
    EXPECT_TRUE(Line(monster).empty()) << "the monster is beaten\n" << last;
    EXPECT_NE(Line("Curse Debris "), purse) << "the win's stones and debris\n" << last;

    // The second role takes a rune stone in reach, if there is one, for five stamina.
    Tap(name2 + " (role)");
    if (!Find("Take ").empty()) {
        const std::string stones = Line("Curse Debris ");
        Tap("Take ");
        Tap("Confirm", "wait 3\n");
        EXPECT_NE(Line("Curse Debris "), stones) << last;
        EXPECT_TRUE(Has(Line("R2: "), "stamina 95/")) << last;
    }

    // A walk onto a marked road costs one stamina, however far.
    auto litRoad = [] {
        for (const frontend::Element& e : Listed())
            if (e.number > 0 && e.label.rfind("road r", 0) == 0 && Has(e.label, " · lit")) return e.label;
        return std::string();
    };
    if (litRoad().empty()) Tap(name2 + " (role)");
    const std::string road = litRoad();
    ASSERT_FALSE(road.empty()) << "no marked road for the second role\n" << last;
    const std::string at = road.substr(5, road.find(" · ") - 5);
    const std::string r2Before = Line("R2: ");
    const int stamina = std::stoi(r2Before.substr(r2Before.find("stamina ") + 8));
    Tap(road, "wait 8\n");
    EXPECT_TRUE(Has(Line("R2: "), "stamina " + std::to_string(stamina - 1) + "/")) << last;
    EXPECT_TRUE(Has(Line("R2: "), "at " + at)) << last;
}

}  // namespace
