/*
 * Gives shared names to the engine's vector and colour types, and defines the game's enumerations
 * and the board's unit steps. The members have explicit numbers, so a number converted to one of
 * these types keeps its meaning when members are reordered in the source, but not when they are
 * renumbered.
 */
#pragma once
// The kinds every subsystem shares. Enumerations are 32-bit signed integers: a
// value outside the listed members is carried unchanged and matches no case.
#include <cstdint>

#include "platform/engine/Math.h"

using Vec2 = engine::Vec2;
using Vec2Int = engine::Vec2Int;
using Vec3 = engine::Vec3;
using Rgba = engine::Rgba;

enum class CardType : int32_t { 魔物 = 0, 陷阱 = 1, 道具 = 2, 盾牌 = 3, 武器 = 4, 治疗 = 5, 食物 = 6, 特效 = 7, Used = 8 };

enum class MonsterType : int32_t {
    None = 0,
    物质种 = 1,
    史莱姆种 = 2,
    野兽种 = 3,
    人形种 = 4,
    植物种 = 5,
    虫种 = 6,
    恶魔种 = 7,
    亡灵种 = 8,
    深海种 = 9,
    幻想种 = 10,
    童话种 = 11,
    英雄种 = 12,
    魔王种 = 13,
    古龙种 = 14,
    陷阱种 = 15,
    宝箱种 = 16,
};

// 盾牌 and 道具 also occur in CardType under other numbers (3 and 2 there, 6 and 7 here), so never
// convert between the two by casting.
enum class MiniCardType : int32_t { None = 0, 单手武器 = 1, 双手武器 = 2, 法杖 = 3, 义手 = 4, 远程武器 = 5, 盾牌 = 6, 道具 = 7 };

enum class MapCellType : int32_t {
    Empty = 0,
    Obs = 1,
    Road = 2,
    Role = 3,
    Monster = 4,
    Food = 5,
    CardGift = 6,
    Rune = 7,
    Magic = 8,
    Shop = 9,
    Box = 10,
    Entrance = 11,
};

enum class BattleType : int32_t { Practice = 0, Dungeon = 1, Challenge = 2 };
// Zero is a real member: a value-initialised BattleResult reads as Win, not as undecided.
enum class BattleResult : int32_t { Win = 0, Dead = 1, RoundEnd = 2 };
enum class HurtActive : int32_t { Active = 0, Skill = 1, Effect = 2, Feat = 3 };
enum class PlayerState : int32_t { Alive = 0, Killed = 1 };
enum class GUIType : int32_t { HealFull = 0, HurtFull = 1, DevilNotice = 2, WormNotice = 3, Poisoning = 4, PoisoningExit = 5 };
enum class BuffType : int32_t { Self = 0, Weapon = 1, Shield = 2 };
enum class BuffMode : int32_t { 触发型 = 0, 常驻型 = 1 };
// Opposite sides differ by two. The order is not that of the BoardStep constants, which list Right
// second.
enum class MapSide : int32_t { Up = 0, Left = 1, Bottom = 2, Right = 3 };
enum class Food : int32_t { Rice = 0, Bone = 1, Bonfire = 2 };
enum class FindPathFilter : int32_t { All = 0, Block = 1 };
enum class MonsterMode : int32_t { Night = 0, Light = 1, Ghost = 2 };
enum class MapSizeType : int32_t { Small = 0, Medium = 1, Big = 2, Huge = 3 };
enum class CardState : int32_t { Frozen = 0 };
enum class TalentAdditCostType : int32_t { Value = 0, Percent = 1 };
enum class AttrType : int32_t { Player = 0, All = 1, Weapon = 2 };
enum class ShopItemType : int32_t { Empty = 0, Card = 1, Food = 2, MagicStone = 3, CurseDebris = 4, Potion = 5, Rune = 6 };
enum class Summon : int32_t { None = 0, Tmp = 1, Stay = 2 };
enum class BoxType : int32_t { None = 0, Gold = 1, Silver = 2, Wooden = 3 };
enum class HealType : int32_t { Persistent = 0, Moment = 1 };

// The four unit steps on the board (x is the row, y the column).
namespace BoardStep {
// Up raises the column, not the row: from (2, 3) it leads to (2, 4), while Right leads to (3, 3).
inline constexpr Vec2Int Up{0, 1};
inline constexpr Vec2Int Right{1, 0};
inline constexpr Vec2Int Down{0, -1};
inline constexpr Vec2Int Left{-1, 0};
}  // namespace BoardStep
