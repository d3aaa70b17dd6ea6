#pragma once
// A small interface scene for widget and input tests: an overlay canvas over a
// 1000 x 800 screen, and helpers to add rectangles and images.
#include <string>

#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"

namespace uitest {

inline engine::SceneObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    engine::Screen::SetSize(1000, 800);
    auto* c = engine::Scene::Create(name);
    c->AddComponent<engine::UiRect>();
    c->AddComponent<engine::Canvas>()->sortingOrder = order;
    return c;
}

// A centred-anchor rectangle at `pos` (from the parent's centre) of `size`.
inline engine::SceneObject* MakeRect(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos,
                                     engine::Vec2 size) {
    auto* o = engine::Scene::Create(name, parent);
    auto* r = o->AddComponent<engine::UiRect>();
    r->anchoredPosition = pos;
    r->size = size;
    return o;
}

inline engine::Image* MakeImage(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos,
                                engine::Vec2 size) {
    return MakeRect(parent, name, pos, size)->AddComponent<engine::Image>();
}

}  // namespace uitest
