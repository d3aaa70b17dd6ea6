#pragma once
// Loaded assets. Assets are shared: a cache and every user hold the same
// object, which lives while anyone holds it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

// Asset and bundle names match without regard to ASCII case.
std::string AsciiLower(std::string_view s);


class SceneObject;

enum class AssetKind : uint8_t { Binary = 0, Sprite = 1, Audio = 2, Template = 3, Material = 4, Text = 5, Manifest = 6 };

class Asset {
public:
    virtual ~Asset() = default;
    virtual AssetKind Kind() const = 0;
    // The file name without folder and extension ("card_01").
    std::string name;
    // Where it came from ("Assets/ResOthers/Images/Cards/card_01.png").
    std::string path;
};

// An image. Only the header of a PNG is read (its pixel size); other image data
// is kept as it is.
class Sprite : public Asset {
public:
    AssetKind Kind() const override { return AssetKind::Sprite; }
    Vec2 size{};  // pixels
};

// Text or JSON (level configurations, manifests).
class TextAsset : public Asset {
public:
    AssetKind Kind() const override { return AssetKind::Text; }
    std::string text;
};

class BinaryAsset : public Asset {
public:
    AssetKind Kind() const override { return AssetKind::Binary; }
    std::string bytes;
};

// An object template: instantiating builds the registered template of that
// path (Templates.h).
class TemplateAsset : public Asset {
public:
    AssetKind Kind() const override { return AssetKind::Template; }
    std::string templatePath;
    // Null when no template of that path is registered.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;
};

// The last part of a path without its extension.
std::string AssetNameOf(std::string_view path);
// The kind a file of this name holds, by its extension.
AssetKind AssetKindOf(std::string_view path);
// Makes the asset of a file's bytes; null when the bytes are not what the kind
// needs (a material that is not valid JSON).
std::shared_ptr<Asset> MakeAsset(std::string_view path, AssetKind kind, std::string bytes);

template <typename T>
std::shared_ptr<T> AssetAs(const std::shared_ptr<Asset>& a) {
    return std::dynamic_pointer_cast<T>(a);
}

}  // namespace engine
