// The challenge ladder and the rune stones played through the front end's
// script lines, inside this process: a hero chosen, a layer fought, the
// battle quit and the climb resumed, then rune boxes opened and a stone
// upgraded and switched off and on again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/frontend/FrontEnd.h"
#include "battle/control/BattleRoot.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Scene.h"
#include "support/TestWorld.h"

namespace {

const std::string kScreen = "canvas_small/challenge/";
const std::string kBattle = "canvas_small/battle/screen/";
const std::string kDialog = "canvas_big/msg_box/panel_iteminfo/";

// Runs script lines on the loaded game; the screens they printed.
std::string Play(const std::string& script) {
    frontend::Options options;
    options.script = true;
    options.scriptFile = testsupport::DataDir() + "/challenge.txt";
    std::ofstream(options.scriptFile) << script;
    testing::internal::CaptureStdout();
    const int status = frontend::RunScript(options);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << out;
    return out;
}

// What the last screen of a script's output listed.
std::string LastScreen(const std::string& out) { return out.substr(out.rfind("\n> ")); }

bool Shown(const std::string& path) {
    engine::SceneObject* o = engine::Scene::FindByPath(path);
    return o && o->ActiveInHierarchy();
}

ChallengeData& Ladder() { return *LocalData::stash->challengeData; }

}  // namespace

TEST(FrontEndChallenge, APlayerClimbsQuitsResumesAndWorksTheRuneStones) {
    frontend::Options options;
    options.script = true;
    frontend::LoadScene(options);

    std::string out = Play("tap canvas_small/logo/btn_login\ntap canvas_small/main/btn_challenge\n");
    EXPECT_NE(LastScreen(out).find("Challenge ladder"), std::string::npos) << out;
    EXPECT_NE(LastScreen(out).find("Not climbing"), std::string::npos) << out;
    EXPECT_NE(LastScreen(out).find("No hero chosen yet"), std::string::npos) << out;

    // The first row of the role list is Maelis Rime's.
    out = Play("tap " + kScreen + "panel_role/btn_role\n" +
               "tap canvas_big/panel_select_role/anim/scroll/list/obj_role_row\n");
    EXPECT_NE(LastScreen(out).find("Maelis Rime will climb."), std::string::npos) << out;
    // A sturdy climber, so that whatever the deal the first layer is won.
    ASSERT_TRUE(Ladder().battle->player);
    Ladder().battle->player->hpTotal = Ladder().battle->player->hp = 100000;
    out = Play("tap " + kScreen + "panel_ladder/btn_fight\n");
    EXPECT_NE(LastScreen(out).find("Climb: Foothills 0"), std::string::npos) << out;
    EXPECT_NE(LastScreen(out).find("Fighting as Maelis Rime"), std::string::npos) << out;
    out = Play("tap canvas_big/msg_box/panel_battlestart/btn_start\nwait 3\n");
    ASSERT_TRUE(Shown(kBattle));
    EXPECT_FALSE(Shown(kScreen));

    // Fight: the cards on the board, in turn, until the first layer is behind.
    std::string fight;
    for (int turn = 0; turn < 60 && Ladder().layer < 2 && !Shown(kBattle + "panel_result"); ++turn)
        fight = Play("tap " + kBattle + "board/card_" + std::to_string(turn % 5) + "\nwait 2\n");
    ASSERT_TRUE(Ladder().entered) << fight;
    ASSERT_GE(Ladder().layer, 2) << "a layer fought" << fight;
    ASSERT_FALSE(Shown(kBattle + "panel_result")) << "the hero still stands" << fight;
    const int layer = Ladder().layer;

    // Quit; the screen shows the climb in progress.
    out = Play("tap " + kBattle + "btn_quit\ntap canvas_big/msg_box/panel_custom/btn_confirm\nwait 1\n");
    EXPECT_FALSE(Shown(kBattle));
    ASSERT_TRUE(Shown(kScreen));
    EXPECT_NE(LastScreen(out).find("Foothills " + std::to_string(layer) + "/10"), std::string::npos) << out;

    // Back to the main screen and in again: the climb resumes without a confirm.
    out = Play("tap " + kScreen + "btn_back\ntap canvas_small/main/btn_challenge\ntap " + kScreen +
               "panel_ladder/btn_fight\nwait 3\n");
    EXPECT_TRUE(Shown(kBattle));
    EXPECT_FALSE(Shown("canvas_big/msg_box/panel_battlestart"));
    EXPECT_EQ(Ladder().layer, layer);
    Play("tap " + kBattle + "btn_quit\ntap canvas_big/msg_box/panel_custom/btn_confirm\nwait 1\n");
    ASSERT_TRUE(Shown(kScreen));

    // The rune stones, with box debris and crystal the climbs have won.
    LocalData::stash->money->boxDebris = 6000;
    LocalData::stash->money->crystal = 50000;
    out = Play("tap " + kScreen + "btn_runes\n");
    EXPECT_NE(LastScreen(out).find("Stone 14: not held"), std::string::npos) << out;
    std::string boxes;
    for (int i = 0; i < 6; ++i) boxes += "tap " + kScreen + "panel_runes/btn_open_box\n";
    out = Play(boxes + "wait 3\n");
    EXPECT_NE(out.find("You found: "), std::string::npos) << out;
    EXPECT_NE(LastScreen(out).find("0/1000"), std::string::npos) << out;
    int cid = 0;
    for (const auto& [id, stone] : LocalData::stash->runeStones)
        if (!cid && stone->amount >= 2) cid = id;
    ASSERT_NE(cid, 0) << "six boxes give some stone twice";
    auto stone = LocalData::stash->GetStone(cid);
    EXPECT_NE(LastScreen(out).find("Stone " + std::to_string(cid) + ": on"), std::string::npos) << out;
    EXPECT_NE(LastScreen(out).find("upgrade ready"), std::string::npos) << out;

    const std::string cell = "tap " + kScreen + "panel_runes/list/" + std::to_string(cid) + "\n";
    out = Play(cell);
    EXPECT_NE(LastScreen(out).find("Upgrade: 2 stones and 10000 crystal"), std::string::npos) << out;
    out = Play("tap " + kDialog + "btn_up\n");
    EXPECT_EQ(stone->lv, 1);
    EXPECT_NE(out.find("Stone raised to level 1."), std::string::npos) << out;
    EXPECT_NE(LastScreen(out).find("Lv.2"), std::string::npos) << out;

    out = Play("tap " + kDialog + "btn_switch\n");
    EXPECT_FALSE(stone->active);
    EXPECT_FALSE(Shown(kDialog));
    EXPECT_NE(LastScreen(out).find("Stone " + std::to_string(cid) + ": off"), std::string::npos) << out;
    out = Play(cell + "tap " + kDialog + "btn_switch\n");
    EXPECT_TRUE(stone->active);
    EXPECT_NE(LastScreen(out).find("Stone " + std::to_string(cid) + ": on"), std::string::npos) << out;
}
