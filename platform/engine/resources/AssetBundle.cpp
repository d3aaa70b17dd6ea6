/*
 * Loads bundle files into memory and makes their assets on request. BundleLoader finds a file in
 * its folder, AssetBundle has BundleFile check and split the bytes, and LoadAsset turns an entry
 * into an asset that it then remembers. The manifest supplies the dependency lists, whose files
 * are loaded before a bundle is recorded as done. A process-wide list notes the paths given to
 * LoadFromFile until Reset clears it.
 */
#include "platform/engine/resources/AssetBundle.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {
namespace {
std::vector<std::string>& Opened() {
    static auto& v = *new std::vector<std::string>;
    return v;
}
const bool registered = (World::OnReset([] { AssetBundle::Reset(); }), true);

std::string FileName(std::string_view p) {
    size_t s = p.find_last_of('/');
    return std::string(s == std::string_view::npos ? p : p.substr(s + 1));
}
}  // namespace

int AssetBundle::FilesOpened() { return static_cast<int>(Opened().size()); }
const std::vector<std::string>& AssetBundle::OpenedFiles() { return Opened(); }
void AssetBundle::Reset() { Opened().clear(); }

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    Opened().push_back(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
        Log::Error("asset bundle '" + path + "' could not be read");
        return nullptr;
    }
    auto b = LoadFromMemory(path, buf.str());
    // Replaces the full path, which LoadFromMemory needed for its error messages, by the file
    // name.
    if (b) b->_name = FileName(path);
    return b;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string name, std::string bytes) {
    std::string error;
    auto contents = BundleFile::Read(std::move(bytes), error);
    if (!contents) {
        Log::Error("asset bundle '" + name + "': " + error);
        return nullptr;
    }
    auto b = std::make_shared<AssetBundle>();
    b->_name = std::move(name);
    b->_contents = std::move(*contents);
    return b;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (auto& e : _contents.entries) out.push_back(e.name);
    return out;
}

// Full names are tried over the whole list first, so an exact match wins over an earlier entry
// that shares just the file name. "card_01" finds "Images/card_01.png", but "other/card_01" does
// not, as a name with a slash must match in full. Among several file name matches the first entry
// wins. The pointer leads into this bundle's entries and must not outlive them.
const BundleEntry* AssetBundle::Find(std::string_view name) const {
    std::string want = AsciiLower(name);
    for (auto& e : _contents.entries)
        if (AsciiLower(e.name) == want) return &e;
    if (want.find('/') != std::string::npos || want.empty()) return nullptr;
    for (auto& e : _contents.entries) {
        std::string file = AsciiLower(FileName(e.name));
        if (file == want || AsciiLower(AssetNameOf(e.name)) == want) return &e;
    }
    return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name) {
    const BundleEntry* e = Find(name);
    if (!e) return nullptr;
    // Keyed by the entry's stored name, so requests in different spellings share one object.
    auto it = _made.find(e->name);
    if (it != _made.end()) return it->second;
    std::shared_ptr<Asset> a;
    if (e->kind == AssetKind::Manifest) {
        a = AssetBundleManifest::Parse(std::string(_contents.Bytes(*e)));
        if (a) {
            // Parse sees only the text, so path and name are set here; MakeAsset sets them itself.
            a->path = e->name;
            a->name = AssetNameOf(e->name);
        }
    } else {
        a = MakeAsset(e->name, e->kind, std::string(_contents.Bytes(*e)));
    }
    if (!a) Log::Error("asset '" + e->name + "' of bundle '" + _name + "' is damaged");
    // A null is stored too, so a damaged asset is logged once and later requests return null
    // without another attempt.
    _made[e->name] = a;
    return a;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (auto& [k, v] : bundles) out.push_back(k);
    return out;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    // The match is exact, including case, and an unknown bundle has no dependencies.
    auto it = bundles.find(bundle);
    return it == bundles.end() ? std::vector<std::string>{} : it->second;
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("bundles") || !j["bundles"].is_object()) return nullptr;
    auto m = std::make_shared<AssetBundleManifest>();
    for (auto& [name, deps] : j["bundles"].items()) {
        // One malformed list refuses the whole manifest, so no bundle is loaded with part of its
        // dependencies.
        if (!deps.is_array()) return nullptr;
        auto& list = m->bundles[name];
        for (auto& d : deps) {
            if (!d.is_string()) return nullptr;
            list.push_back(d.get<std::string>());
        }
    }
    return m;
}

std::string AssetBundleManifest::ToJson() const {
    nlohmann::json j;
    // Set first so that a manifest without bundles still writes an object, which Parse requires.
    j["bundles"] = nlohmann::json::object();
    for (auto& [k, v] : bundles) j["bundles"][k] = v;
    return j.dump(1, '\t');
}

BundleLoader::BundleLoader(std::string folder, std::string manifestBundle)
    : _folder(std::move(folder)), _manifestName(std::move(manifestBundle)) {}

std::shared_ptr<AssetBundle> BundleLoader::LoadFile(const std::string& bundle) {
    auto it = _files.find(bundle);
    if (it != _files.end()) return it->second;
    auto b = AssetBundle::LoadFromFile(_folder + "/" + bundle);
    if (b) _files[bundle] = b;
    return b;
}

std::shared_ptr<AssetBundle> BundleLoader::Load(const std::string& bundle) {
    if (bundle.empty()) return nullptr;
    if (auto it = _bundles.find(bundle); it != _bundles.end()) return it->second;
    auto b = LoadFile(bundle);
    if (!b) return nullptr;
    // Tried only after a bundle has loaded. If the manifest file cannot be loaded, the flag stays
    // false and the next newly loaded bundle tries again; once the file loads, it is not parsed a
    // second time.
    if (!_manifestTried) {
        if (auto mb = LoadFile(_manifestName)) {
            _manifestTried = true;
            _manifest = mb->LoadAsset<AssetBundleManifest>(BundleFile::MANIFEST_ASSET);
        }
    }
    // LoadFile is enough here because the lists already hold indirect dependencies, and it keeps
    // bundles that name each other from recursing.
    if (_manifest)
        for (const auto& dep : _manifest->GetAllDependencies(bundle)) LoadFile(dep);
    _bundles[bundle] = b;
    return b;
}

}  // namespace engine
