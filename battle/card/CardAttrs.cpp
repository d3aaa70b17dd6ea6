#include "battle/card/CardAttrs.h"

namespace CardAttrs {

std::string ItemLine(const CardData&) { return {}; }

std::string MonsterLine(const CardData&) { return {}; }

}  // namespace CardAttrs
