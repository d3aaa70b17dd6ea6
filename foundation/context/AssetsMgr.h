#pragma once
// Images, sounds and object templates from the asset bundles of the streaming
// assets' "Android" folder. A name's folder, in lower case, names its bundle
// ("Images/Cards/a.png" comes from "images/cards"); bundles, their
// dependencies and the manifest are loaded once and kept for the process.
#include <memory>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/resources/Asset.h"

class AssetsMgr {
public:
    static inline const std::string PLATFORM_NAME = "Android";
    static inline const std::string RES_PREFIX = "Assets/ResOthers";

    // Nothing for a missing bundle, bundle file or asset (nothing is logged).
    static std::shared_ptr<engine::Asset> loadAsset(const std::string& name);
    template <class T>
    static std::shared_ptr<T> loadAsset(const std::string& name) {
        return engine::AssetAs<T>(loadAsset(name));
    }
    static std::shared_ptr<engine::AudioClip> loadAudio(const std::string& name) {
        return loadAsset<engine::AudioClip>(name);
    }

    // A sprite from the bundles, else the engine's built-in resources; when
    // neither holds it, one named after the asset, so the screen still tells
    // which picture it is.
    static std::shared_ptr<engine::Sprite> SpriteOrNamed(const std::string& path);

    static void Reset();
};
