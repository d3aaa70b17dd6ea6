#include "content/ContentTables.h"

namespace ContentTables {

void RegisterAll() {
    RegisterSkills();
    RegisterBuffs();
    RegisterRunes();
}

}  // namespace ContentTables
