#pragma once
// The content checks, one file per concern; ContentCheck.cpp runs them in this order.
#include "tools/contentcheck/Content.h"

namespace contentcheck {

using Table = Content::Table;

// TableChecks.cpp: every cell spelled out; the small tables.
void CheckCellsPresent(Content& c);
void CheckSmallTables(Content& c);
// TextChecks.cpp: the rows the code names; the placeholders of every text.
void CheckNamedRows(Content& c);
void CheckFormats(Content& c);
// RoleChecks.cpp: roles with their skills and pieces; talents.
void CheckRoles(Content& c);
void CheckTalents(Content& c);
// CardChecks.cpp: monsters and items.
void CheckMonsters(Content& c);
void CheckItems(Content& c);
// BuffChecks.cpp: buffs and runes.
void CheckBuffs(Content& c);
void CheckRunes(Content& c);
// BoardChecks.cpp: the weekly board's maps and sizes.
void CheckMaps(Content& c);
void CheckSizes(Content& c);
// LadderChecks.cpp: practice levels and the challenge ladder.
void CheckPractice(Content& c);
void CheckChallenge(Content& c);
// LevelChecks.cpp: the entries of every level configuration.
void CheckLevelEntries(Content& c);

}  // namespace contentcheck
