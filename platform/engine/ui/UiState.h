#pragma once
// What the canvas groups and scales above an object say about it.
#include "platform/engine/SceneObject.h"

namespace engine {

class UiState {
public:
    // Product of the canvas group alphas from the object up.
    static float GroupAlpha(const SceneObject* o);
    // No canvas group above has interaction switched off.
    static bool GroupsInteractable(const SceneObject* o);
    static bool GroupsBlockRaycasts(const SceneObject* o);
    // Some scale on the way up has a zero x or y: the object is drawn as nothing.
    static bool ScaledAway(const SceneObject* o);
    // Active, not scaled away, and not faded out by its groups.
    static bool Shown(const SceneObject* o);
};

}  // namespace engine
