#pragma once
// A full-screen image that, while it takes raycasts (active, enabled,
// raycastTarget on, not scaled to nothing), is hit at every screen point above
// everything else and has no handlers: every tap is swallowed. Switch it by
// raycastTarget.
#include "platform/engine/ui/Image.h"

namespace engine {

class ScreenBlocker : public Image {
public:
    bool IsBlocking() const;
};

}  // namespace engine
