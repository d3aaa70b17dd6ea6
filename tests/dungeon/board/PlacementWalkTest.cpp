// Placing roles on the entrances and confirming them, picking, walking over
// the roads and a role's death, on a board of two entrances and a corridor:
//
//   row 0   E . . . . . . . . . . . . . r    entrance 1 at (0,0), a red monster at the end
//   row 1   # E # # # # # # # # # # # # #    entrance 2 at (1,1), below the corridor
#include <algorithm>
#include <string>
#include <vector>

#include "dungeon/board/BoardRun.h"
#include "dungeon/pieces/MonsterDetailUI.h"
#include "dungeon/pieces/PieceHead.h"
#include "foundation/helpers/G.h"
#include "foundation/widgets/ScaleScrollRect.h"
#include "platform/engine/Settings.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"

namespace {

using boardrun::BoardRun;

const std::vector<std::string> kCorridor = {
    "E.............r",
    "#E#############",
};

int LitCells(DungeonMap* map) {
    int n = 0;
    for (int r = 0; r < map->cells.Rows(); ++r)
        for (int c = 0; c < map->cells.Cols(); ++c)
            if (MapCell* cell = map->cells(r, c).Get(); cell && cell->lit()) ++n;
    return n;
}

bool Shown(const engine::ObjectRef& o) { return o && o->ActiveInHierarchy(); }

// The walk sounds, in order.
struct Sounds {
    std::vector<std::string> walk;
    engine::HandlerId id;
    Sounds() {
        id = engine::AudioSource::OnPlay().Add([this](engine::AudioSource&, const engine::AudioPlay& p) {
            if (p.clip == "sfx_Walk" || p.clip == "sfx_Walk2") walk.push_back(p.clip);
        });
    }
    ~Sounds() { engine::AudioSource::OnPlay().Remove(id); }
};

class Placement : public BoardRun {};
class Walking : public BoardRun {};
class RoleDeath : public BoardRun {};

TEST_F(Placement, EachEntranceGetsARoleAtFullStaminaAndTheConfirmComesOnlyAtTheEnd) {
    Lay(kCorridor);
    Enter();
    ASSERT_EQ(map->allEntrances.size(), 2u);
    EXPECT_FALSE(Shown(map->confirmRolesBtn));
    // A road is no entrance: the list stays shut.
    map->OnCellClick({0, 5});
    EXPECT_FALSE(map->selectUI->Owner()->ActiveInHierarchy());

    Piece* first = Place(0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->idx, (Vec2Int{0, 0}));
    EXPECT_EQ(Stamina(first), Max(0));
    EXPECT_EQ(Record({0, 0})->entranceIdx, 0);
    EXPECT_NE(engine::Settings::GetString("Cache").find("\"entranceIdx\":0"), std::string::npos) << "not saved";
    EXPECT_EQ(map->allEntrances.size(), 1u);
    EXPECT_FALSE(Shown(map->confirmRolesBtn));

    // Before the confirmation a tap on a placed role reopens the list to replace it.
    first->cache->action = 3;
    Pick(first);
    EXPECT_EQ(map->selectUI->mode(), SelectPieceRoleUI::Mode::Dungeon);
    PickFromList(1);
    engine::FrameLoop::RunInstant(1);
    Piece* replaced = Role(0);
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced->cid, 1);
    EXPECT_EQ(Stamina(replaced), Max(1));
    EXPECT_EQ(map->roles.size(), 1u);
    EXPECT_EQ(Record({0, 0})->cid, 1);

    Place(1, 0);
    EXPECT_TRUE(Shown(map->confirmRolesBtn));
    EXPECT_EQ(map->allEntrances.size(), 0u);

    map->ConfirmRoles();
    EXPECT_EQ(DialogLine(1), G::Content(6));
    EXPECT_EQ(DialogLine(2), G::Content(7));
    EXPECT_FALSE(Stored().confirm);
    Answer(true);
    EXPECT_TRUE(Stored().confirm);
    EXPECT_FALSE(Shown(map->confirmRolesBtn));
    EXPECT_TRUE(Shown(map->onRoleConfirmShowGo));
    EXPECT_NE(engine::Settings::GetString("Cache").find("\"confirm\":true"), std::string::npos);
    // Confirmed: the entrance is a cell like any other, the role list stays shut.
    map->OnCellClick({1, 1});
    EXPECT_FALSE(map->selectUI->Owner()->ActiveInHierarchy());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(Walking, AOneCellAndATwelveCellWalkEachCostOneStaminaAndMoveTheRoleAtTheLastStep) {
    Ready(kCorridor);
    Piece* role = Role(0);
    Pick(role);
    Sounds sounds;

    map->OnCellClick({0, 1});
    EXPECT_TRUE(Blocked());
    Seconds(0.7f);
    EXPECT_EQ(role->idx, (Vec2Int{0, 1}));
    EXPECT_EQ(Grid({0, 1}), MapCellType::Role);
    EXPECT_EQ(Grid({0, 0}), MapCellType::Road);
    EXPECT_EQ(Stamina(role), Max(0) - 1);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(sounds.walk, (std::vector<std::string>{"sfx_Walk2"}));
    // Still picked after its walk, with its reach lit again.
    EXPECT_TRUE(role->pick());
    EXPECT_GT(LitCells(map), 0);

    sounds.walk.clear();
    map->OnCellClick({0, 13});
    // The piece is on its way; the board keeps it at its start until the last step.
    Seconds(3.0f);
    EXPECT_EQ(role->idx, (Vec2Int{0, 1}));
    EXPECT_TRUE(Blocked());
    Seconds(3.3f);
    EXPECT_EQ(role->idx, (Vec2Int{0, 13}));
    EXPECT_EQ(Record({0, 13})->piece.Get(), role);
    EXPECT_EQ(Stamina(role), Max(0) - 2);
    ASSERT_EQ(sounds.walk.size(), 12u);
    EXPECT_EQ(std::count(sounds.walk.begin(), sounds.walk.end(), "sfx_Walk"), 11);
    EXPECT_EQ(sounds.walk.back(), "sfx_Walk2");
    const Vec2 at = map->GetLocalPos({0, 13});
    EXPECT_FLOAT_EQ(role->Owner()->LocalPosition().x, at.x);
    EXPECT_FLOAT_EQ(role->Owner()->LocalPosition().y, at.y);
}

TEST_F(Walking, TapsAreBlockedWhileARoleWalks) {
    Ready(kCorridor);
    Piece* walker = Role(0);
    Piece* other = Role(1);
    Pick(walker);
    map->OnCellClick({0, 10});
    Seconds(1.0f);
    ASSERT_TRUE(Blocked());
    // A real tap on the other role's stamina row reaches nothing.
    engine::Layout::SyncAll();
    auto* row = other->head->Owner()->GetComponent<engine::UiRect>();
    engine::EventSystem::Tap(engine::Layout::ScreenRect(row).Center());
    engine::FrameLoop::RunInstant(1);
    EXPECT_FALSE(other->pick());
    EXPECT_EQ(map->PickedRole(), walker);
    Seconds(4.5f);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(walker->idx, (Vec2Int{0, 10}));
    engine::EventSystem::Tap(engine::Layout::ScreenRect(row).Center());
    engine::FrameLoop::RunInstant(1);
    EXPECT_TRUE(other->pick());
}

TEST_F(Walking, TheSameRoleTappedTwiceTogglesItsPickAndItsStaminaRowCentresTheView) {
    Ready(kCorridor);
    Piece* role = Role(0);
    Piece* monster = At({0, 14});
    ASSERT_TRUE(monster);
    Pick(role);
    EXPECT_TRUE(role->pick());
    EXPECT_EQ(map->PickedPiece(), role);
    EXPECT_EQ(LitCells(map), 15);  // its own cell, the thirteen roads and the monster's
    EXPECT_TRUE(monster->Owner()->Find("panel/img_role/img_jh")->ActiveSelf());

    Pick(role);
    EXPECT_FALSE(role->pick());
    EXPECT_EQ(map->PickedPiece(), nullptr);
    EXPECT_EQ(LitCells(map), 0);
    EXPECT_FALSE(monster->Owner()->Find("panel/img_role/img_jh")->ActiveSelf());

    // The role picked again, then the monster: the lights go out, the role stays the one that acts.
    Pick(role);
    Pick(monster);
    EXPECT_EQ(LitCells(map), 0);
    EXPECT_FALSE(role->pick());
    EXPECT_EQ(map->PickedRole(), role);
    EXPECT_EQ(map->monsterDetailUI->target(), monster);
    EXPECT_TRUE(map->monsterDetailUI->Owner()->ActiveInHierarchy());
    Pick(monster);
    EXPECT_FALSE(map->monsterDetailUI->Owner()->ActiveInHierarchy());

    // The stamina row picks its role and brings it into view.
    Piece* far = Role(1);
    map->scrollRect->SetNormalizedPosition({1, 1});
    far->head->OnClick();
    Seconds(0.5f);
    EXPECT_TRUE(far->pick());
    EXPECT_EQ(map->PickedRole(), far);
    EXPECT_LT(map->scrollRect->NormalizedPosition().x, 0.5f);
}

TEST_F(Walking, ARoleWithoutStaminaIsToldAndAnUnreachableOrOccupiedCellIsIgnored) {
    Ready({"E.#..", "#E###"});
    Piece* role = Role(0);
    Pick(role);
    // Beyond the rock: no path.
    map->OnCellClick({0, 4});
    // The other role's cell is no road.
    map->OnCellClick({1, 1});
    Seconds(1.0f);
    EXPECT_EQ(role->idx, (Vec2Int{0, 0}));
    EXPECT_EQ(Stamina(role), Max(0));

    role->cache->action = 0;
    map->OnCellClick({0, 1});
    Seconds(1.0f);
    EXPECT_EQ(role->idx, (Vec2Int{0, 0}));
    EXPECT_TRUE(log.Has("notice DungeonsScene_8: " + role->GetConf<std::string>("name") + " needs 1 stamina"));
}

TEST_F(RoleDeath, ARoleLeftWithoutStaminaDiesAndTheLastOneLeavesTheEmptyPiece) {
    Ready(kCorridor);
    Piece* first = Role(0);
    const std::string name = first->GetConf<std::string>("name");
    first->cache->action = 1;
    const float zoom = map->scrollRect->GetScale();
    Pick(first);
    map->OnCellClick({0, 4});
    Seconds(2.8f);  // the walk (2 s) and the first half second of the death
    EXPECT_TRUE(Blocked());
    EXPECT_FLOAT_EQ(map->scrollRect->GetScale(), 1.5f);
    EXPECT_EQ(Grid({0, 4}), MapCellType::Road);
    Seconds(2.5f);
    EXPECT_TRUE(log.Has("notice DungeonsScene_25: " + name));
    EXPECT_EQ(Role(0), nullptr);
    EXPECT_EQ(map->PickedRole(), nullptr);
    EXPECT_EQ(Record({0, 4}), nullptr);
    EXPECT_EQ(map->roles.size(), 1u);
    EXPECT_FALSE(Shown(map->emptyRolePiece));
    Seconds(1.0f);
    EXPECT_FALSE(Blocked());
    EXPECT_FLOAT_EQ(map->scrollRect->GetScale(), zoom);

    // The last role dies where it stands once it is spent (as after a fight).
    Piece* last = Role(1);
    last->UseAction(Stamina(last), true);
    Seconds(4.0f);
    EXPECT_EQ(map->roles.size(), 0u);
    EXPECT_EQ(Grid({1, 1}), MapCellType::Road);
    EXPECT_TRUE(Shown(map->emptyRolePiece));
    EXPECT_FALSE(Blocked());
}

}  // namespace
