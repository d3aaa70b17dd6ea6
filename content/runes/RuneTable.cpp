// The rune classes (the rune stones and the run runes), under the names the
// saves store in "$type". One line each.
#include <memory>

#include "content/ContentTables.h"
#include "content/runes/RunRunes.h"
#include "content/runes/StoneRunes.h"
#include "foundation/registry/ContentRegistry.h"

namespace {
template <class T>
void Register(const char* name) {
    ContentRegistry::Register(name, [] { return std::static_pointer_cast<ContentObject>(std::make_shared<T>()); });
}
}  // namespace

void ContentTables::RegisterRunes() {
    Register<tzbuff_1>("tzbuff_1");
    Register<tzbuff_2>("tzbuff_2");
    Register<tzbuff_3>("tzbuff_3");
    Register<tzbuff_4>("tzbuff_4");
    Register<tzbuff_5>("tzbuff_5");
    Register<tzbuff_6>("tzbuff_6");
    Register<tzbuff_7>("tzbuff_7");
    Register<tzbuff_8>("tzbuff_8");
    Register<tzbuff_9>("tzbuff_9");
    Register<tzbuff_10>("tzbuff_10");
    Register<tzbuff_11>("tzbuff_11");
    Register<tzbuff_12>("tzbuff_12");
    Register<tzbuff_13>("tzbuff_13");
    Register<tzbuff_14>("tzbuff_14");

    Register<adcbuff_1_1>("adcbuff_1_1");
    Register<adcbuff_1_2>("adcbuff_1_2");
    Register<adcbuff_1_3>("adcbuff_1_3");
    Register<adcbuff_1_4>("adcbuff_1_4");
    Register<adcbuff_1_5>("adcbuff_1_5");
    Register<adcbuff_1_6>("adcbuff_1_6");
    Register<adcbuff_1_7>("adcbuff_1_7");
    Register<adcbuff_2_1>("adcbuff_2_1");
    Register<adcbuff_2_2>("adcbuff_2_2");
    Register<adcbuff_2_3>("adcbuff_2_3");
    Register<adcbuff_2_4>("adcbuff_2_4");
    Register<adcbuff_2_5>("adcbuff_2_5");
    Register<adcbuff_2_6>("adcbuff_2_6");
    Register<adcbuff_2_7>("adcbuff_2_7");
    Register<adcbuff_3_1>("adcbuff_3_1");
    Register<adcbuff_3_2>("adcbuff_3_2");
    Register<adcbuff_3_3>("adcbuff_3_3");
    Register<adcbuff_3_4>("adcbuff_3_4");
    Register<adcbuff_3_5>("adcbuff_3_5");
    Register<adcbuff_3_6>("adcbuff_3_6");
    Register<adcbuff_3_7>("adcbuff_3_7");
}

namespace {
// Until start-up calls the family tables, the table runs as the content library loads.
const bool registered = (ContentTables::RegisterRunes(), true);
}  // namespace
