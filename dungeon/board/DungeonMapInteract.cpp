// What the picked role does with the pieces it reaches (food, rune stones,
// gift cards, repairs, boxes, the magic tower, the shop), the battle hand-off
// and the board's side of a battle's end, the run currencies, the run rune's
// button and details, and the map's music.
#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/Piece.h"
#include "foundation/meta/IRune.h"

void DungeonMap::TryEnterElemt(Piece* /*piece*/) {}

void DungeonMap::TryEnterBattle(Piece* /*monster*/) {}

void DungeonMap::EnterBattle(Piece* /*monster*/) {}

void DungeonMap::InitBattle(Piece* /*monster*/, Piece* /*role*/) {}

void DungeonMap::EnterBattleSucc() {}

engine::Routine DungeonMap::MoveToAround() { co_return; }

void DungeonMap::EndMoveToAround() {}

void DungeonMap::OnBattleEnd(BattleResult /*result*/) {}

void DungeonMap::ShowMagic() {}

void DungeonMap::RamMagicRune(int /*idx*/) {}

void DungeonMap::AddRune(int /*idx*/) {}

void DungeonMap::AddRune(std::shared_ptr<IRune> /*rune*/) {}

void DungeonMap::ShowRuneBtn() {}

void DungeonMap::ShowRuneDetail() {}

void DungeonMap::ShowShop() {}

void DungeonMap::UseCurse(int /*num*/) {}

void DungeonMap::UseMagicStone(int /*num*/) {}

engine::Routine DungeonMap::OpenBox(Piece* /*box*/) { co_return; }

engine::Routine DungeonMap::GetRune(Piece* /*stone*/) { co_return; }

engine::Routine DungeonMap::RepairBroken(Piece* /*monster*/) { co_return; }

engine::Routine DungeonMap::GetGiftCards(Piece* /*monster*/) { co_return; }

engine::Routine DungeonMap::EatFood(Piece* /*food*/) { co_return; }

void DungeonMap::EatFood(int /*cid*/) {}

void DungeonMap::OpenRedMonBox(Piece* /*box*/) {}

void DungeonMap::OnEatBonfire() {}

void DungeonMap::OnEatBonfireEnd() {}

void DungeonMap::PlayMapMusic() {}
