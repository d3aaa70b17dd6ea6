#pragma once
// Built-in resources by path ("Images/UI/star_lv_1", "Prefabs/obj_chess",
// "Material/vfx_fog", "sound/click"), with or without the file extension.
//
// Looked up in order: assets added in code (Add), object templates of that
// path (Templates.h), then the built-in pack, the bundle file "resources" in the
// streaming-assets folder (opened once, on the first look-up that needs it).
// A missing resource, or one of another kind, gives null; nothing is logged.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources/Asset.h"

namespace engine {

class Resources {
public:
    static constexpr std::string_view PACK_FILE = "resources";

    static std::shared_ptr<Asset> Load(std::string_view path);
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return AssetAs<T>(Load(path));
    }
    // Every resource whose path starts with the folder ("Images/UI").
    static std::vector<std::string> List(std::string_view folder);
    // Registers an asset under a path (replacing one there).
    static void Add(std::string path, std::shared_ptr<Asset> asset);
    static void Reset();
};

}  // namespace engine
