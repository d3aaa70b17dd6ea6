#pragma once
// The values by level of the rune stones whose bonus is read by the code it
// concerns (the battle's rewards, fever and skill costs) rather than applied by
// their runes. Their runes show the same values in their texts.
#include <array>

class StashSave;

namespace StoneBonus {

inline constexpr int BOX_DEBRIS = 5;     // box debris won at the end of a challenge, × (1 + value)
inline constexpr int POWER = 6;          // role power won at the end of a challenge, × (1 + value)
inline constexpr int FREE_SKILL = 8;     // chance that a paid skill use in a challenge is free
inline constexpr int LONG_VIOLENCE = 9;  // chance that the violence after a fever lasts 4 rounds
inline constexpr int KILL_FEVER = 14;    // added to the factor of the fever a kill gives

// As the decimals they are written as, for the products and chances taken of them.
using Values = std::array<double, 5>;

// The five values of stone cid by level 0 to 4; null for a stone not listed.
const Values* Of(int cid);
// The value at the level of stone cid while it is held and switched on; 0 when
// it is not, or when its level lies outside 0 to 4 (a tampered stash).
double Active(const StashSave& stash, int cid);

}  // namespace StoneBonus
