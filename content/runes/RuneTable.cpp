// The rune classes (the rune stones and the run runes), under the names the
// saves store in "$type". One line each:
//     ContentRegistry::Register<tzbuff_1>("tzbuff_1");
#include "content/ContentTables.h"
#include "foundation/registry/ContentRegistry.h"

void ContentTables::RegisterRunes() {}
