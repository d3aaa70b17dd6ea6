/*
 * Finds assets by splitting a name into a bundle and a path inside it. The bundle loader is
 * created at the first name that has a folder and kept until Reset, so later calls share it.
 */
#include "foundation/context/AssetsMgr.h"

#include "platform/engine/resources/Resources.h"

#include <optional>

#include "platform/engine/Paths.h"
#include "platform/engine/World.h"
#include "platform/engine/resources/AssetBundle.h"

namespace {
std::optional<engine::BundleLoader>& Loader() {
    static std::optional<engine::BundleLoader> loader;
    return loader;
}
const bool registered = (engine::World::OnReset([] { AssetsMgr::Reset(); }), true);
}  // namespace

std::shared_ptr<engine::Asset> AssetsMgr::loadAsset(const std::string& name) {
    size_t slash = name.rfind('/');
    std::string bundleName = slash == std::string::npos ? std::string() : name.substr(0, slash);
    for (char& c : bundleName)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // A name without a folder names no bundle and ends here, before a loader is made.
    if (bundleName.empty()) return nullptr;
    auto& loader = Loader();
    if (!loader) loader.emplace(engine::Paths::StreamingAssetsPath() + "/" + PLATFORM_NAME, PLATFORM_NAME);
    auto bundle = loader->Load(bundleName);
    if (!bundle) return nullptr;
    // Only the bundle name is lowered; the asset keeps its case, as in
    // "Assets/ResOthers/Images/Cards/a.png".
    return bundle->LoadAsset(RES_PREFIX + "/" + name);
}

void AssetsMgr::Reset() { Loader().reset(); }

std::shared_ptr<engine::Sprite> AssetsMgr::SpriteOrNamed(const std::string& path) {
    if (auto s = loadAsset<engine::Sprite>(path)) return s;
    if (auto s = engine::Resources::Load<engine::Sprite>(path)) return s;
    // The last resort carries only a name and path, so callers need no null check.
    auto s = std::make_shared<engine::Sprite>();
    s->name = engine::AssetNameOf(path);
    s->path = path;
    return s;
}
