#pragma once
// Keeps a camera mapping one screen pixel to one world unit, the mapping the
// overlay canvases use, also after the screen changes size.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

class ScreenCamera : public engine::Component {
protected:
    void OnCreate() override;
    void Update(float dt) override;

private:
    void Match();
    engine::Vec2 _matched{-1, -1};
};
