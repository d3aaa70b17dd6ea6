#include "content/buffs/RuneMarkBuffs.h"

using namespace BuffSupport;

namespace Buffs {

std::string RuneMark::GetDesc(Buff& buff) { return Desc(buff, {SpeciesName(static_cast<MonsterType>(mtVal)), val}); }

}  // namespace Buffs
