// The board's side of a battle: the deck cut from the run's bag, the walk up
// to the monster (and the snap when the battle starts first), and the result
// applied for every result and monster colour.
#include <memory>
#include <string>
#include <vector>

#include "dungeon/board/BoardRun.h"
#include "foundation/meta/IRune.h"
#include "foundation/saves/CardBag.h"
#include "foundation/tables/TableContent.h"
#include "platform/tabledb/Database.h"

namespace {

using boardrun::BoardRun;

// The three bag cards need rows in 道具表, since Card reads their type there; the wolf is made with
// `monster` set and skips that lookup.
constexpr int HEDGE_KNIFE = 100001;
constexpr int POULTICE = 200001;
constexpr int OATCAKE = 250001;
constexpr int MOOR_WOLF = 10301;

// `num` is the number of copies in the stack and `tp` the team cost of one copy, so a stack weighs
// num * tp against the rated count. Both are set after Init, so the test's figures are the ones
// that stand.
CardDataPtr Card(int id, int tp, int num = 1, bool monster = false) {
    auto c = std::make_shared<CardData>();
    c->Init(id, monster, monster ? CardType::魔物 : ConfigRead::Get<CardType>("道具表", id, "类型"), 0);
    c->num = num;
    c->TP = tp;
    return c;
}

// Writes to the loaded table row of mapsize_1, the size Stand uses by default. The change is not
// tied to a board, so a test can call this again mid-way and the next BattleDeck works with the
// new number.
void SetRated(int n) {
    tabledb::Table& t = TableContent::Open().GetTable("地图尺寸表");
    for (int i = 0; i < t.RowCount(); ++i)
        if (t.RowAt(i).Get<std::string>("ID") == "mapsize_1") t.RowAt(i).Set<int32_t>("我方额定牌数", n);
}

// Shared steps for the battle tests: Offer goes as far as the battle dialog, and each test then
// drives the walk or the result itself.
class HandOff : public BoardRun {
protected:
    // The picked role at the entrance offered the fight with the monster at `at`.
    Piece* Offer(Vec2Int at) {
        // The pick must come before TryEnterBattle: the picked role is the one that walks, pays
        // stamina and takes the cell. The role is returned because OnBattleEnd drops the pick.
        Piece* role = Role(0);
        Pick(role);
        map->TryEnterBattle(At(at));
        return role;
    }
    // Callers use the result without a null check, so the dialog has to be found at this path
    // while it is closed too.
    engine::SceneObject* BattleDialog() const {
        return engine::Scene::FindByPath(std::string(SceneNames::CANVAS_BIG) + "/msg_box/panel_battlestart");
    }
};

TEST_F(HandOff, TheDeckIsTheMonstersOwnCardsThenAShuffledCutOfTheBag) {
    Stand({"Er"});
    const int monster = At({0, 1})->id;
    // Both numbers matter to BattleDeck: the bag's team cost must not exceed the rated count, and
    // the cut takes at most that many copies.
    SetRated(3);
    // Cards of no team cost: the bag fits however many copies it holds.
    Bag().general = {Card(HEDGE_KNIFE, 0), Card(POULTICE, 0, 2), Card(OATCAKE, 0, 2)};
    const std::vector<CardDataPtr> own = {Card(MOOR_WOLF, 0, 1, true), Card(MOOR_WOLF, 0, 1, true)};
    // Decks are stored under the piece's id, not its cell, so the id is read from the piece once
    // the board is built.
    Bag().dungeonMons.insert_or_assign(monster, own);
    auto deck = DungeonMap::BattleDeck(monster);
    ASSERT_TRUE(deck);
    ASSERT_EQ(deck->size(), 5u);  // its two, then three of the bag's five copies
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ((*deck)[i]->id, MOOR_WOLF);
        EXPECT_NE((*deck)[i], own[i]) << "a copy, so the fight leaves the stored deck alone";
    }
    // The cut is shuffled, so no fixed card can be expected at 2 to 4. What holds for any order is
    // that none is a wolf and none shares its object with a stack in the bag.
    for (int i = 2; i < 5; ++i) {
        EXPECT_NE((*deck)[i]->id, MOOR_WOLF);
        for (const CardDataPtr& c : Bag().general) EXPECT_NE((*deck)[i], c);
    }

    // Under the rated count every copy goes in.
    SetRated(20);
    // 2 own cards + all 5 copies of the bag = 7; a rated count of 20 cuts nothing off.
    EXPECT_EQ(DungeonMap::BattleDeck(monster)->size(), 7u);
}

TEST_F(HandOff, ABagOverTheRatedCountIsRefusedBeforeTheDialogOpens) {
    Stand({"Er"});
    SetRated(3);
    // One knife at 2 plus two poultices at 1 each make 4.
    Bag().general = {Card(HEDGE_KNIFE, 2), Card(POULTICE, 1, 2)};  // 4 over 3
    EXPECT_FALSE(DungeonMap::BattleDeck(At({0, 1})->id));
    Offer({0, 1});
    EXPECT_EQ(map->BattleMonster(), nullptr);
    EXPECT_FALSE(BattleDialog()->ActiveInHierarchy());
    EXPECT_TRUE(log.Has("notice DungeonsScene_28"));

    Bag().general.pop_back();  // 2 of 3
    // The role picked by Offer is still picked after the refusal, so the second attempt needs no
    // new Pick.
    map->TryEnterBattle(At({0, 1}));
    EXPECT_EQ(map->BattleMonster(), At({0, 1}));
    EXPECT_TRUE(BattleDialog()->ActiveInHierarchy());
}

TEST_F(HandOff, TheRoleWalksUpToTheMonsterForNothingAndIsSnappedThereWhenTheBattleStartsFirst) {
    // The monster stands in column 5, so the walk from column 0 has to end in column 4.
    Stand({"E....r"});
    Piece* role = Offer({0, 5});
    ASSERT_EQ(map->BattleMonster(), At({0, 5}));
    map->EnterBattleSucc();
    EXPECT_TRUE(map->WalkingToBattle());
    Seconds(0.8f);  // part of the way
    EXPECT_NE(role->idx, (Vec2Int{0, 4}));
    // Ending the walk early must leave the same state as arriving: cell, screen position, logic
    // grid, stored record and input blocker are all checked below.
    map->EndMoveToAround();
    EXPECT_FALSE(map->WalkingToBattle());
    EXPECT_EQ(role->idx, (Vec2Int{0, 4}));
    const Vec2 at = map->GetLocalPos({0, 4});
    EXPECT_FLOAT_EQ(role->Owner()->LocalPosition().x, at.x);
    EXPECT_FLOAT_EQ(role->Owner()->LocalPosition().y, at.y);
    EXPECT_EQ(Grid({0, 4}), MapCellType::Role);
    EXPECT_EQ(Grid({0, 0}), MapCellType::Road);
    EXPECT_EQ(Record({0, 4})->piece.Get(), role);
    EXPECT_FALSE(Blocked());
    // The walk itself is free; stamina is charged later, in OnBattleEnd.
    EXPECT_EQ(Stamina(role), Max(0));
    Seconds(3.0f);  // the stopped walk does not go on
    EXPECT_EQ(role->idx, (Vec2Int{0, 4}));
}

TEST_F(HandOff, AWalkUpToTheMonsterEndsBesideItAndABattleBesideItNeedsNone) {
    Stand({"E...r"});
    Piece* role = Offer({0, 4});
    map->EnterBattleSucc();
    Seconds(3.0f);
    EXPECT_FALSE(map->WalkingToBattle());
    EXPECT_EQ(role->idx, (Vec2Int{0, 3}));
    EXPECT_EQ(Stamina(role), Max(0));
    EXPECT_FALSE(Blocked());

    // The fight is lost; the next one starts beside the monster: no walk, nothing to snap.
    map->OnBattleEnd(BattleResult::Dead);
    // OnBattleEnd cleared the pick, so the role has to be picked again before the next offer.
    Pick(role);
    map->TryEnterBattle(At({0, 4}));
    ASSERT_EQ(map->BattleMonster(), At({0, 4}));
    map->EnterBattleSucc();
    EXPECT_FALSE(map->WalkingToBattle());
    // With no walk under way this call must leave the role where it is.
    map->EndMoveToAround();
    EXPECT_EQ(role->idx, (Vec2Int{0, 3}));
}

TEST_F(HandOff, TheResultIsAppliedForEveryResultAndColour) {
    // Red and gold give up their cell only on a win; blue gives it up on all three results. The
    // role's cell, both grid cells, the monster piece and the record are derived from `moves`.
    const struct {
        char symbol;
        BattleResult result;
        bool moves;  // the role takes the monster's cell
    } cases[] = {
        {'r', BattleResult::Win, true},  {'r', BattleResult::Dead, false}, {'r', BattleResult::RoundEnd, false},
        {'g', BattleResult::Win, true},  {'g', BattleResult::Dead, false}, {'g', BattleResult::RoundEnd, false},
        {'b', BattleResult::Win, true},  {'b', BattleResult::Dead, true},  {'b', BattleResult::RoundEnd, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.symbol) + " result " + std::to_string(static_cast<int>(c.result)));
        // The board must be emptied first: entering a board that is already drawn does not build
        // it again, and the pieces of the previous case would stay.
        Clear();
        // One log serves all nine cases, so the notice of blue's Dead case could otherwise pass
        // for that of its RoundEnd case.
        log.infos.clear();
        Stand({std::string("E") + c.symbol});
        Piece* monster = At({0, 1});
        const int id = monster->id;
        Bag().general = {Card(HEDGE_KNIFE, 1), Card(OATCAKE, 1)};
        Bag().dungeonMons.insert_or_assign(id, std::vector<CardDataPtr>{Card(MOOR_WOLF, 0, 1, true)});
        // A rune is put in place for each case, so a null afterwards can only come from this
        // battle's result.
        LocalData::cache->runes->cur = std::make_shared<IRune>();
        Piece* role = Offer({0, 1});
        ASSERT_EQ(map->BattleMonster(), monster);
        // EnterBattleSucc is left out on purpose: the role already stands beside the monster, and
        // the result has to work without a walk.
        map->OnBattleEnd(c.result);

        const bool won = c.result == BattleResult::Win;
        EXPECT_EQ(map->BattleMonster(), nullptr);
        EXPECT_EQ(map->PickedPiece(), nullptr);
        EXPECT_EQ(Stamina(role), Max(0) - 5) << "every fight costs five";
        EXPECT_EQ(LocalData::cache->runes->cur == nullptr, won) << "a win uses the run rune up";
        EXPECT_EQ(role->idx, (c.moves ? Vec2Int{0, 1} : Vec2Int{0, 0}));
        EXPECT_EQ(Grid({0, 1}), c.moves ? MapCellType::Role : MapCellType::Monster);
        EXPECT_EQ(Grid({0, 0}), c.moves ? MapCellType::Road : MapCellType::Role);
        // At searches the monster and element lists but not the roles, so it gives null even when
        // the role now stands on this cell.
        EXPECT_EQ(At({0, 1}) != nullptr, !c.moves) << "a beaten monster goes";
        EXPECT_EQ(Record({0, 1})->type, c.moves ? MapCellType::Role : MapCellType::Monster);
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(log.Has("notice DungeonsScene_27"), c.symbol == 'b' && !won);
        if (c.symbol == 'g') {
            EXPECT_EQ(Bag().dungeonMons.get(id) == nullptr, won) << "a beaten gold monster's deck goes";
            EXPECT_EQ(Bag().general.size(), won ? 2u : 1u) << "a loss to gold costs a card";
        } else {
            EXPECT_EQ(Bag().general.size(), 2u);
        }
    }
}

TEST_F(HandOff, AResultWithoutAMonsterOrAPickedRoleChangesNoPiece) {
    Stand({"E.r"});
    Piece* role = Role(0);
    // No battle was offered and no role picked, so neither side of the result has a piece to work
    // on.
    map->OnBattleEnd(BattleResult::Win);
    EXPECT_EQ(role->idx, (Vec2Int{0, 0}));
    EXPECT_EQ(Stamina(role), Max(0));
    EXPECT_TRUE(At({0, 2}));

    // The role was removed after the battle was set up.
    Pick(role);
    map->TryEnterBattle(At({0, 2}));
    ASSERT_TRUE(map->BattleMonster());
    role->cache->action = 0;
    engine::Scene::Destroy(role->Owner());
    // Destroy takes effect with the frame, so one has to run before the board's handle to the role
    // reads null.
    engine::FrameLoop::RunInstant(1);
    map->OnBattleEnd(BattleResult::Win);
    EXPECT_EQ(At({0, 2}), nullptr) << "the beaten monster still goes";
    EXPECT_EQ(map->BattleMonster(), nullptr);
}

}  // namespace
