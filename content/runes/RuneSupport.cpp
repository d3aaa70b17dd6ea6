#include "content/runes/RuneSupport.h"

#include <fmt/format.h>

#include <string>

#include "foundation/helpers/G.h"
#include "foundation/tables/ConfigRead.h"

namespace RuneSupport {

std::string Name(const std::string& cls) { return ConfigRead::Get<std::string>(TABLE, cls, "name"); }

std::string Desc(const std::string& cls) { return ConfigRead::Get<std::string>(TABLE, cls, "描述"); }

double Percent(float fraction) { return std::stod(fmt::format("{:.7g}", static_cast<double>(fraction) * 100.0)); }

std::string SpeciesName(MonsterType mt) { return ConfigRead::Get<std::string>("魔物类型表", "ID", mt, "name"); }

int RamKind() { return G::Ram(1, 15); }

}  // namespace RuneSupport
