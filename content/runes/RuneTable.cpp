// The rune classes (the rune stones and the run runes), under the names the
// saves store in "$type". One line each.
#include "content/ContentTables.h"
#include "content/runes/RunRunes.h"
#include "content/runes/StoneRunes.h"
#include "foundation/registry/ContentRegistry.h"

// Ties each rune class to the string that stands for it in a save. The class and the string are
// written separately, so the compiler cannot notice a mismatch between them. If a class is
// renamed, its string must stay as it is, or saves holding the old name no longer match. A new
// rune class needs its own line here.
void ContentTables::RegisterRunes() {
    ContentRegistry::Register<tzbuff_1>("tzbuff_1");
    ContentRegistry::Register<tzbuff_2>("tzbuff_2");
    ContentRegistry::Register<tzbuff_3>("tzbuff_3");
    ContentRegistry::Register<tzbuff_4>("tzbuff_4");
    ContentRegistry::Register<tzbuff_5>("tzbuff_5");
    ContentRegistry::Register<tzbuff_6>("tzbuff_6");
    ContentRegistry::Register<tzbuff_7>("tzbuff_7");
    ContentRegistry::Register<tzbuff_8>("tzbuff_8");
    ContentRegistry::Register<tzbuff_9>("tzbuff_9");
    // This stone and the next also store the monster kind they aim at, beside level and value.
    ContentRegistry::Register<tzbuff_10>("tzbuff_10");
    ContentRegistry::Register<tzbuff_11>("tzbuff_11");
    // This stone and the next store a countdown with their level instead of a value.
    ContentRegistry::Register<tzbuff_12>("tzbuff_12");
    ContentRegistry::Register<tzbuff_13>("tzbuff_13");
    ContentRegistry::Register<tzbuff_14>("tzbuff_14");

    // The run runes follow. A run carries one at a time, but a save may hold whichever was bought,
    // so the whole set is registered.
    ContentRegistry::Register<adcbuff_1_1>("adcbuff_1_1");
    ContentRegistry::Register<adcbuff_1_2>("adcbuff_1_2");
    ContentRegistry::Register<adcbuff_1_3>("adcbuff_1_3");
    ContentRegistry::Register<adcbuff_1_4>("adcbuff_1_4");
    ContentRegistry::Register<adcbuff_1_5>("adcbuff_1_5");
    ContentRegistry::Register<adcbuff_1_6>("adcbuff_1_6");
    ContentRegistry::Register<adcbuff_1_7>("adcbuff_1_7");
    ContentRegistry::Register<adcbuff_2_1>("adcbuff_2_1");
    ContentRegistry::Register<adcbuff_2_2>("adcbuff_2_2");
    ContentRegistry::Register<adcbuff_2_3>("adcbuff_2_3");
    ContentRegistry::Register<adcbuff_2_4>("adcbuff_2_4");
    ContentRegistry::Register<adcbuff_2_5>("adcbuff_2_5");
    ContentRegistry::Register<adcbuff_2_6>("adcbuff_2_6");
    // This rune and adcbuff_3_6 have no rolled value; the other run runes keep a val.
    ContentRegistry::Register<adcbuff_2_7>("adcbuff_2_7");
    ContentRegistry::Register<adcbuff_3_1>("adcbuff_3_1");
    ContentRegistry::Register<adcbuff_3_2>("adcbuff_3_2");
    ContentRegistry::Register<adcbuff_3_3>("adcbuff_3_3");
    ContentRegistry::Register<adcbuff_3_4>("adcbuff_3_4");
    ContentRegistry::Register<adcbuff_3_5>("adcbuff_3_5");
    ContentRegistry::Register<adcbuff_3_6>("adcbuff_3_6");
    ContentRegistry::Register<adcbuff_3_7>("adcbuff_3_7");
}
