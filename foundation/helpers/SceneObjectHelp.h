#pragma once
// Small operations on scene objects.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"

class SceneObjectHelp {
public:
    // Destruction takes effect at the end of the frame.
    static void DestroyChildren(engine::SceneObject* tsf);
    // True for no object and for one already destroyed.
    static bool IsNull(const engine::ObjectRef& o) { return o.IsNull(); }
    static bool IsNull(const engine::SceneObject* o) { return o == nullptr; }
    static std::string GetPath(const engine::SceneObject* o) { return o->Path(); }
    static std::vector<engine::SceneObject*> GetAllChild(const engine::SceneObject* o) { return o->Children(); }
    // A hidden element keeps running: it is activated, and shown or hidden by its scale.
    static void SetUIActive(engine::SceneObject* o, bool active);
    static bool GetUIActive(const engine::SceneObject* o);

    static void SetPositionX(engine::SceneObject* o, float x);
    static void SetPositionY(engine::SceneObject* o, float y);
    static void SetPositionZ(engine::SceneObject* o, float z);
    static void SetPositionXZ(engine::SceneObject* o, float x, float z);
    static void SetLocalPositionX(engine::SceneObject* o, float x);
    static void SetLocalPositionY(engine::SceneObject* o, float y);
    static void SetLocalPositionZ(engine::SceneObject* o, float z);
    static void SetLocalPositionXZ(engine::SceneObject* o, float x, float z);
    static void SetLocalPosition(engine::SceneObject* o, float x, float y, float z);
    // Angles in degrees; the other two stay.
    static void SetRotationX(engine::SceneObject* o, float x);
    static void SetRotationY(engine::SceneObject* o, float y);
    static void SetRotationZ(engine::SceneObject* o, float z);
    static void SetLocalRotationX(engine::SceneObject* o, float x);
    static void SetLocalRotationY(engine::SceneObject* o, float y);
    static void SetLocalRotationZ(engine::SceneObject* o, float z);
    static void SetScaleX(engine::SceneObject* o, float x);
    static void SetScaleY(engine::SceneObject* o, float y);
    static void SetScaleZ(engine::SceneObject* o, float z);
    static void SetScale(engine::SceneObject* o, float scale);

    // A tween of the object's group opacity (its CanvasGroup, added when missing).
    static engine::TweenRef newCanvasGroupFadeAnim(engine::SceneObject* o, float alpha, float duration);

    template <class T>
    static int Count(const std::vector<T>& list, const std::function<bool(const T&)>& match) {
        int n = 0;
        for (const auto& item : list)
            if (match(item)) ++n;
        return n;
    }
};
