#pragma once
// Small builders for the scene's interface objects, as an editor would lay
// them out: a rectangle, a label, an image, a button with its label.
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace SceneWidgets {

// An object with a rectangle at pos (from the parent's centre) of that size.
engine::SceneObject* Rect(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size);
// A rectangle stretched over the whole parent.
engine::SceneObject* FullRect(engine::SceneObject* parent, const std::string& name);
engine::Text* Label(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos, std::string text,
                    int fontSize = 32);
// A screen stretched over the small canvas; null (and an error naming `what`)
// when the scene has no small canvas.
engine::SceneObject* SmallCanvasScreen(const std::string& name, const std::string& what);
// A sprite known by name only (there are no pixels to draw).
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name, engine::Vec2 size);
engine::Image* Picture(engine::SceneObject* obj, const std::string& sprite, engine::Vec2 size);
// A button with an image and a child label "txt".
engine::Button* LabelledButton(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos,
                               engine::Vec2 size, const std::string& sprite, std::string label);

}  // namespace SceneWidgets
