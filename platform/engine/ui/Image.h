#pragma once
// An interface image: a sprite tinted by the colour, optionally filled only up
// to a fraction, optionally drawn with its own material.
#include <memory>

#include "platform/engine/Graphic.h"
#include "platform/engine/resources/Asset.h"
#include "platform/engine/ui/Material.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    // Null draws with the default material.
    std::shared_ptr<Material> material;
    bool preserveAspect = false;

    float FillAmount() const { return _fill; }
    // Clamped to 0..1.
    void SetFillAmount(float v);
    // Sets the rectangle's size to the sprite's pixel size (no sprite: nothing).
    void SetNativeSize();
    // The sprite's name, or "" without one.
    std::string SpriteName() const { return sprite ? sprite->name : std::string(); }

private:
    float _fill = 1;
};

}  // namespace engine
