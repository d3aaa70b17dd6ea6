#pragma once
// Materials: a shader name and named properties (textures, floats, colours),
// and a renderer that draws an object with an array of materials.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Asset.h"

namespace engine {

class Material : public Asset {
public:
    AssetKind Kind() const override { return AssetKind::Material; }
    std::string shader;

    void SetTexture(std::string_view property, std::shared_ptr<Sprite> texture);
    // Null when the property is unset or was set to nothing.
    std::shared_ptr<Sprite> GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const;
    // The texture names a material file gave, resolved later by whoever loads it.
    std::map<std::string, std::string, std::less<>> textureNames;

    void SetFloat(std::string_view property, float v) { _floats[std::string(property)] = v; }
    float GetFloat(std::string_view property, float fallback = 0) const;
    void SetColor(std::string_view property, Rgba c) { _colors[std::string(property)] = c; }
    Rgba GetColor(std::string_view property, Rgba fallback = {1, 1, 1, 1}) const;

    // A copy with its own properties (what a renderer's `material` hands out).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _textures;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Rgba, std::less<>> _colors;
};

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    bool enabledToDraw = true;
    int sortingOrder = 0;
    // The first material, or null.
    std::shared_ptr<Material> Material0() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(std::shared_ptr<Material> m) {
        if (materials.empty()) materials.push_back(std::move(m));
        else materials.front() = std::move(m);
    }
};

}  // namespace engine
