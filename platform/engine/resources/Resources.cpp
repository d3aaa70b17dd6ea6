/*
 * Finds assets by path through one shared state: a map of assets added in code and a bundle opened
 * on demand, with object templates asked between the two. Load stops at the first source that
 * knows the path, so an added asset hides a template or packed file. Reset drops the state, after
 * which the bundle can be opened afresh.
 */
#include "platform/engine/resources/Resources.h"

#include <map>

#include "platform/engine/Paths.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/engine/resources/AssetBundle.h"

namespace engine {
namespace {

struct ResState {
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> added;
    bool packTried = false;
    std::shared_ptr<AssetBundle> pack;
};
ResState& S() {
    // Created on first use and never deleted, so it exists whatever the order of static
    // initialization and destruction.
    static auto& s = *new ResState;
    return s;
}
const bool registered = (World::OnReset([] { Resources::Reset(); }), true);

std::string WithoutExtension(std::string_view p) {
    size_t slash = p.find_last_of('/');
    size_t dot = p.find_last_of('.');
    // The dot must come after the last slash: "a/b.png" gives "a/b", but "v1.2/b" stays whole.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) return std::string(p.substr(0, dot));
    return std::string(p);
}

AssetBundle* Pack() {
    auto& s = S();
    if (!s.packTried) {
        // Set before opening, so a failed attempt is not repeated until Reset.
        s.packTried = true;
        s.pack = AssetBundle::LoadFromFile(Paths::StreamingAssetsPath() + "/" + std::string(Resources::PACK_FILE));
    }
    return s.pack.get();
}

}  // namespace

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& s = S();
    if (auto it = s.added.find(path); it != s.added.end()) return it->second;
    std::string bare = WithoutExtension(path);
    // Both sides lose their extension, so "a.jpg" also finds "a.png" if no exact entry exists. The
    // first match in key order wins.
    for (auto& [k, v] : s.added)
        if (WithoutExtension(k) == bare) return v;
    if (Templates::Has(path) || Templates::Has(bare)) {
        auto t = std::make_shared<TemplateAsset>();
        t->templatePath = Templates::Has(path) ? std::string(path) : bare;
        t->path = t->templatePath;
        t->name = AssetNameOf(t->templatePath);
        return t;
    }
    AssetBundle* pack = Pack();
    if (!pack) return nullptr;
    if (auto a = pack->LoadAsset(path)) return a;
    // Paths are given without their extension; the pack keeps it.
    for (const auto& name : pack->GetAllAssetNames())
        if (WithoutExtension(name) == bare) return pack->LoadAsset(name);
    return nullptr;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::string prefix(folder);
    // The added slash keeps "Images/UI" from matching "Images/UI2/x". An empty folder matches
    // everything.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (auto& [k, v] : S().added)
        if (k.rfind(prefix, 0) == 0) out.push_back(k);
    if (AssetBundle* pack = Pack())
        for (const auto& n : pack->GetAllAssetNames())
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
}

void Resources::Add(std::string path, std::shared_ptr<Asset> asset) {
    // Only empty fields are filled, so an asset added under a second path keeps its first path and
    // name.
    if (asset && asset->path.empty()) asset->path = path;
    if (asset && asset->name.empty()) asset->name = AssetNameOf(path);
    S().added[std::move(path)] = std::move(asset);
}

void Resources::Reset() { S() = ResState{}; }

}  // namespace engine
