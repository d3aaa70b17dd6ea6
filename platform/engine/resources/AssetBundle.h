#pragma once
// Asset bundles: files of assets (BundleFile.h), loaded whole and synchronously.
//
//   auto loader = BundleLoader(Paths::StreamingAssetsPath() + "/Android", "Android");
//   auto bundle = loader.Load("images/cards");            // dependencies too
//   auto sprite = bundle ? bundle->LoadAsset<Sprite>("Assets/X/Images/Cards/a.png") : nullptr;
//
// A bundle's assets are made on first request and kept. Names match without
// regard to ASCII case; a name without a folder also finds an asset by its
// file name, with or without extension.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources/Asset.h"
#include "platform/engine/resources/BundleFile.h"

namespace engine {

class AssetBundle {
public:
    // Null for a missing file (quietly) or a damaged one (logged as an error).
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string name, std::string bytes);
    // Files opened by LoadFromFile so far (every attempt, found or not), in order.
    static int FilesOpened();
    static const std::vector<std::string>& OpenedFiles();
    static void Reset();

    const std::string& Name() const { return _name; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Null when the bundle has no such asset or it is of another kind.
    std::shared_ptr<Asset> LoadAsset(std::string_view name);
    template <typename T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return AssetAs<T>(LoadAsset(name));
    }

private:
    const BundleEntry* Find(std::string_view name) const;
    std::string _name;
    BundleContents _contents;
    std::map<std::string, std::shared_ptr<Asset>> _made;
};

// The manifest bundle's asset: every bundle and its dependencies.
// Its bytes are JSON: {"bundles": {"<name>": ["<dependency>", ...], ...}},
// each list holding all dependencies, direct and indirect, in load order.
class AssetBundleManifest : public Asset {
public:
    AssetKind Kind() const override { return AssetKind::Manifest; }
    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
    // Null when the text is not a manifest.
    static std::shared_ptr<AssetBundleManifest> Parse(const std::string& text);
    std::string ToJson() const;
    std::map<std::string, std::vector<std::string>, std::less<>> bundles;
};

// Bundles of one folder: cached for good, the manifest read once (with the
// first bundle that loads), dependencies loaded with each bundle. A missing or
// damaged bundle gives nothing and is tried again next time.
class BundleLoader {
public:
    BundleLoader(std::string folder, std::string manifestBundle);
    std::shared_ptr<AssetBundle> Load(const std::string& bundle);
    // A bundle file by name, cached; nothing for a missing file.
    std::shared_ptr<AssetBundle> LoadFile(const std::string& bundle);
    const AssetBundleManifest* Manifest() const { return _manifest.get(); }
    const std::string& Folder() const { return _folder; }

private:
    std::string _folder, _manifestName;
    bool _manifestTried = false;
    std::shared_ptr<AssetBundleManifest> _manifest;
    std::map<std::string, std::shared_ptr<AssetBundle>> _files;    // files opened
    std::map<std::string, std::shared_ptr<AssetBundle>> _bundles;  // loaded with dependencies
};

}  // namespace engine
