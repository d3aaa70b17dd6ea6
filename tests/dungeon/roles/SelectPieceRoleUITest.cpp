// The role list with the real row template and content: which rows each mode
// greys out, the rows an opening makes, each mode's pick and its events, and
// the way out without a pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/board/BoardTestScene.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "platform/vscript/GraphEvents.h"
#include "support/TestWorld.h"

namespace {

using namespace boardtest;
using Mode = SelectPieceRoleUI::Mode;

// The -1 in challengeRole matches no role id, so it stands for nothing stored. Only the last
// challenge case stores a role, and that turns its free list from {0, 1} into {0}.
TEST(RoleList, WhichRolesEachModeShowsUsed) {
    LocalData::Load();
    const struct {
        const char* what;
        Mode mode;
        std::vector<int> ids;
        int challengeRole;
        std::vector<int> free;
    } cases[] = {
        {"dungeon, none placed", Mode::Dungeon, {}, -1, {0, 1}},
        {"dungeon, role 0 placed", Mode::Dungeon, {0}, -1, {1}},
        {"dungeon, both placed", Mode::Dungeon, {0, 1}, -1, {}},
        {"practice", Mode::Practice, {}, -1, {0, 1}},
        {"challenge, no stored role", Mode::Challenge, {}, -1, {0, 1}},
        {"challenge, role 1 stored", Mode::Challenge, {}, 1, {0}},
    };
    for (const auto& c : cases) {
        // Written for every case, the dungeon and practice ones included, so that no case runs
        // with the role left behind by the one before it.
        LocalData::stash->challengeData->playerId = c.challengeRole;
        std::vector<int> free;
        // Walks all ids, not just 0 and 1, so the comparison also proves that every higher id
        // counts as used in every mode, even when it is neither placed nor stored.
        for (int id = 0; id < SelectPieceRoleUI::ROLE_COUNT; ++id)
            if (!SelectPieceRoleUI::IsUsed(c.mode, id, c.ids)) free.push_back(id);
        EXPECT_EQ(free, c.free) << c.what;
    }
}

// Builds the panel by hand and leaves it inactive, as opening it is part of what the tests check.
// What the panel does to the outside ends up in two lists, raised for graph events and picks for
// callbacks, both in call order.
class RoleListPanel : public ::testing::Test {
protected:
    void SetUp() override {
        LocalData::Load();
        MakeBoard();
        panel = Rect(nullptr, "panel_select_role", {600, 900});
        ui = panel->AddComponent<SelectPieceRoleUI>();
        list = Rect(panel, "list", {600, 900});
        // The title sits among the rows as a child of the same list. Rebuilding the rows must
        // leave it in place, which the first panel test checks after opening.
        Rect(list, SelectPieceRoleUI::TITLE, {600, 40});
        ui->scrollRect = list;
        ui->cellObjct = {DungeonScene::ROLE_ROW};
        ui->graphGo = Rect(nullptr, "graphCamera", {10, 10});
        panel->SetActive(false);
        // Only events aimed at this panel's graphGo are kept, so events for other targets can't
        // disturb the exact comparisons of raised.
        events = vscript::GraphEvents::OnRaised().Add([this](const vscript::RaisedEvent& e) {
            if (e.target == ui->graphGo) raised.push_back(e.name);
        });
        // A pick is stored as "entrance:role", with ":replace" added when a piece was passed. Role
        // 1 picked for entrance 1 reads "1:1".
        ui->createRole = [this](int entrance, int role, Piece* replace) {
            picks.push_back(std::to_string(entrance) + ":" + std::to_string(role) + (replace ? ":replace" : ""));
        };
        ui->practiceSelectPlayer.Add([this](int role) { picks.push_back("practice:" + std::to_string(role)); });
        ui->challengeSelectPlayer.Add([this](int role) { picks.push_back("challenge:" + std::to_string(role)); });
    }
    // The handler captures this fixture, and each test has its own. Left registered, it would
    // write into a destroyed object at the next raised event.
    void TearDown() override { vscript::GraphEvents::OnRaised().Remove(events); }

    // Skips children without the row component, such as the title, and rows already marked for
    // destruction, which can still hang in the list after a rebuild.
    std::vector<SelectPieceRoleName*> Rows() const {
        std::vector<SelectPieceRoleName*> rows;
        for (size_t i = 0; i < list->ChildCount(); ++i)
            if (auto* r = list->Child(i)->GetComponent<SelectPieceRoleName>(); r && !list->Child(i)->IsDestroying())
                rows.push_back(r);
        return rows;
    }

    engine::SceneObject* panel = nullptr;
    engine::SceneObject* list = nullptr;
    SelectPieceRoleUI* ui = nullptr;
    engine::HandlerId events;
    std::vector<std::string> raised, picks;
};

TEST_F(RoleListPanel, AnEntranceOpensTheNineRolesWithThePlacedOnesGreyed) {
    ui->EnterSelect(1, {0}, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(raised, (std::vector<std::string>{"模糊"}));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 9u);
    for (int id = 0; id < 9; ++id) {
        // Role 0 is greyed because it was passed as placed. Ids 2 to 8 are greyed as well although
        // nobody placed them, and they carry the same suffix and colour.
        const bool free = id == 1;
        EXPECT_EQ(rows[static_cast<size_t>(id)]->id, id);
        EXPECT_EQ(rows[static_cast<size_t>(id)]->button->interactable, free) << id;
        EXPECT_EQ(rows[static_cast<size_t>(id)]->lv->text, free ? "1级" : "1级     已选择") << id;
        EXPECT_EQ(rows[static_cast<size_t>(id)]->lv->color, free ? SelectPieceRoleName::FREE_COLOUR : SelectPieceRoleName::USED_COLOUR);
        EXPECT_EQ(rows[static_cast<size_t>(id)]->roleName->text, ConfigRead::Get<std::string>("角色表", id, "name"));
    }
    EXPECT_EQ(rows[1]->jumpTimesText->text, std::to_string(ConfigRead::Get<int32_t>("角色表", 1, "体力")));
    EXPECT_TRUE(list->Find(SelectPieceRoleUI::TITLE));

    // A single pick has three effects: the panel hides, createRole gets the entrance given to
    // EnterSelect together with the row's id, and the second event ends the blur that opening
    // began.
    rows[1]->OnPick();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(picks, (std::vector<std::string>{"1:1"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"模糊", "取消模糊"}));
}

TEST_F(RoleListPanel, ReopeningRebuildsTheRowsAndEachPickIsHandledOnce) {
    ui->EnterSelect(0, {}, nullptr);
    // A frame passes after each opening, so rows dropped by the second one are really gone before
    // counting. Rows piling up would give 18 instead of nine, and a doubled handler would record
    // "0:0" twice.
    Frame();
    ui->EnterSelect(0, {}, nullptr);
    Frame();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 9u);
    rows[0]->OnPick();
    EXPECT_EQ(picks, (std::vector<std::string>{"0:0"}));
}

TEST_F(RoleListPanel, PracticeAndChallengePicksGoToTheirOwnCallbacks) {
    ui->EnterSelectPracticePlayer();
    Rows()[0]->OnPick();
    // The practice flow ends its own blur.
    EXPECT_EQ(raised, (std::vector<std::string>{"模糊"}));
    Frame();
    ui->EnterChallengePlayer();
    Rows()[1]->OnPick();
    EXPECT_EQ(picks, (std::vector<std::string>{"practice:0", "challenge:1"}));
    // The first event belongs to the practice opening, which gets no closing event from the pick.
    // The other two are the challenge opening and the end of its blur.
    EXPECT_EQ(raised, (std::vector<std::string>{"模糊", "模糊", "取消模糊"}));
}

TEST_F(RoleListPanel, TheCloseButtonLeavesWithoutAPick) {
    // Both roles placed: nothing to pick, but the list can still be left.
    ui->EnterSelect(0, {0, 1}, nullptr);
    for (auto* row : Rows()) EXPECT_FALSE(row->button->interactable);
    // Close raises the same closing event as a dungeon pick, so the blur ends although no callback
    // ran.
    ui->Close();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(raised, (std::vector<std::string>{"模糊", "取消模糊"}));
}

}  // namespace
