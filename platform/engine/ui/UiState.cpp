/*
 * Walks from an object up through its parents, the object itself included, and combines what
 * enabled canvas groups and local scales say. The visibility test joins these walks with the
 * active flag.
 */
#include "platform/engine/ui/UiState.h"

#include "platform/engine/Graphic.h"

namespace engine {

float UiState::GroupAlpha(const SceneObject* o) {
    float a = 1;
    for (; o; o = o->Parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled()) a *= g->alpha;
    return a;
}

bool UiState::GroupsInteractable(const SceneObject* o) {
    for (; o; o = o->Parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->interactable) return false;
    return true;
}

bool UiState::GroupsBlockRaycasts(const SceneObject* o) {
    for (; o; o = o->Parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->blocksRaycasts) return false;
    return true;
}

bool UiState::ScaledAway(const SceneObject* o) {
    for (; o; o = o->Parent()) {
        Vec3 s = o->LocalScale();
        if (s.x == 0 || s.y == 0) return true;
    }
    return false;
}

bool UiState::Shown(const SceneObject* o) {
    // The null test guards the member call; the walks accept null and would report full alpha and
    // no zero scale.
    return o && o->ActiveInHierarchy() && !ScaledAway(o) && GroupAlpha(o) > 0;
}

}  // namespace engine
