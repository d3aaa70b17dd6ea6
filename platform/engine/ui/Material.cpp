/*
 * Keeps shader properties in one map per kind; look-ups need no temporary string, as the maps
 * compare string views directly.
 */
#include "platform/engine/ui/Material.h"

namespace engine {

void Material::SetTexture(std::string_view property, std::shared_ptr<Sprite> texture) {
    _textures[std::string(property)] = std::move(texture);
}

std::shared_ptr<Sprite> Material::GetTexture(std::string_view property) const {
    auto it = _textures.find(property);
    return it == _textures.end() ? nullptr : it->second;
}

bool Material::HasTexture(std::string_view property) const {
    // A property set to null, or only named in textureNames, counts as present although GetTexture
    // gives null.
    return _textures.find(property) != _textures.end() || textureNames.find(property) != textureNames.end();
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? fallback : it->second;
}

Rgba Material::GetColor(std::string_view property, Rgba fallback) const {
    auto it = _colors.find(property);
    return it == _colors.end() ? fallback : it->second;
}

}  // namespace engine
