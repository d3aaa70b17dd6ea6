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

    static void Reset();
};
