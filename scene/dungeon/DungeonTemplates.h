#pragma once
// The board's object templates by path (DungeonScene.h names them):
// pieces, tiles, stamina rows, shop slots, role rows, effects.
namespace DungeonTemplates {

// Registers them all; the scene does so when it builds, a test when it needs them.
void Register();

}  // namespace DungeonTemplates
