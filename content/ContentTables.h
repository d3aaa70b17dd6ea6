#pragma once
// The content classes the game makes by name: one table per family, each in
// its family's folder, one line per class.
namespace ContentTables {

void RegisterRunes();  // content/runes/RuneTable.cpp

}  // namespace ContentTables
