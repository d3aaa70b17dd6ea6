#pragma once
// The content classes the game makes by name: one table per family, each in
// its family's folder, one line per class. Monster and weapon traits are made
// by their factories, not by name: RegisterAll installs the factories' makers.
namespace ContentTables {

// Registers every family's classes and installs the trait makers. The program
// calls it once at start-up; after a World::Reset (which empties the registry)
// it is called again.
void RegisterAll();

void RegisterSkills();  // content/skills/SkillTable.cpp
void RegisterBuffs();   // content/buffs/BuffTable.cpp
void RegisterRunes();   // content/runes/RuneTable.cpp

}  // namespace ContentTables
