// Feeds the reader of the packed level configurations. A pack that reads must
// write and read back to the same text, and every pool it builds stays within
// the count limits; one that does not read is refused with a reason and
// nothing kept.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/levels/LvConfigs.h"
#include "platform/engine/Log.h"

using Config::LvConfig;
using Config::LvConfigs;

namespace {
const bool quiet = (engine::Log::SetEcho(false), true);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, LvConfig> read;
    std::string error;
    if (!LvConfigs::ReadPack(text, read, error)) {
        if (error.empty() || !read.empty()) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    std::string once = LvConfigs::WritePack(read);
    std::map<std::string, LvConfig> again;
    if (!LvConfigs::ReadPack(once, again, error) || LvConfigs::WritePack(again) != once) std::abort();
    for (auto& [name, cfg] : read) {
        if (cfg.assetName != name) std::abort();
        cfg.ReInitRamList();
        for (auto pool : {LvConfig::Pool::Monsters, LvConfig::Pool::Bosses, LvConfig::Pool::Items,
                          LvConfig::Pool::Weapons, LvConfig::Pool::Shields, LvConfig::Pool::Gifts})
            if (cfg.PoolIds(pool).size() > static_cast<size_t>(LvConfig::MAX_TOTAL)) std::abort();
    }
    return 0;
}
