#pragma once
// The level configurations of the game: the build packs assets/levels/*.json
// into one asset among the streaming assets (tools/levelpack); it is read once,
// on first use, and every configuration lives for the rest of the process, so
// its pools do too.
#include <map>
#include <string>
#include <string_view>

#include "foundation/levels/LvConfig.h"

namespace Config {

class LvConfigs {
public:
    // The packed asset's file name in the streaming-assets folder.
    static constexpr std::string_view ASSET = "levels.json";
    static std::string AssetPath();

    // The configuration of an asset name. Null for an empty name; null with an
    // error line for a name the pack lacks; null for every name, with one error
    // line, when the pack cannot be read.
    static LvConfig* Get(std::string_view name);
    static LvConfig* Get(const tabledb::LevelConfigRef& ref) { return Get(std::string_view(ref.name)); }
    // Puts a configuration in place under its assetName; it wins over the pack.
    static LvConfig* Put(LvConfig config);

    // The pack's text form: {"levels": {name: configuration, ...}}.
    static std::string WritePack(const std::map<std::string, LvConfig>& configs);
    // False with a message when the text is not a pack or a configuration in it
    // is malformed; nothing is kept then.
    static bool ReadPack(std::string_view text, std::map<std::string, LvConfig>& out, std::string& error);

    static void Reset();
};

}  // namespace Config
