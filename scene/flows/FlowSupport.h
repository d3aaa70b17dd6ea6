#pragma once
// What every flow (and a screen's builder) needs to find its scene objects and
// bind its buttons.
#include <functional>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"

namespace FlowSupport {

// The first component of type T under any root, inactive objects included; null without one.
template <class T>
T* FindInScene() {
    for (engine::SceneObject* root : engine::Scene::Roots())
        if (T* c = root->GetComponentInChildren<T>(true)) return c;
    return nullptr;
}

// Adds fn to the button's clicks; nothing when the object is missing or is no button.
inline void OnClick(engine::SceneObject* button, std::function<void()> fn) {
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) b->onClick.Add(std::move(fn));
}

}  // namespace FlowSupport
