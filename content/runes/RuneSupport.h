#pragma once
// What the rune classes share: their row of the rune table, the shown form of
// their values and the display name of a monster kind.
#include <string>

#include "foundation/types/Types.h"

namespace RuneSupport {

inline constexpr const char* TABLE = "符文表";

// The rune table's "name" and "描述" of the class's own row.
std::string Name(const std::string& cls);
std::string Desc(const std::string& cls);

// A fraction as the texts show it: × 100 with at most seven significant
// digits, so 0.15 shows as 15 and not as the float's 15.000001.
double Percent(float fraction);

// The display name of a monster kind (the monster-kind table's "name").
std::string SpeciesName(MonsterType mt);

// A monster kind from 物质种 (1) to 古龙种 (14), drawn on the free stream.
int RamKind();

}  // namespace RuneSupport
