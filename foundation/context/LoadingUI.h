#pragma once
// The loading overlay over the weekly board while it is generated. The bar
// fills by itself at a random pace and closes one second after it is full and
// the owner has set `finished`.
#include <functional>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class LoadingUI : public engine::Component {
public:
    static inline const std::string TEMPLATE = "Prefabs/obj_creating";
    // The scene's message canvas, found by name.
    static inline const std::string MESSAGE_CANVAS = "canvas_msg";

    engine::Handle<engine::Image> bar;     // fill amount 0..1 is the progress
    engine::Handle<engine::Text> progress;  // the progress in per cent
    bool finished = false;
    std::function<void()> onClose;

    // The overlay made from the template under the message canvas; null
    // without the template.
    static LoadingUI* Create();

    float Progress() const;
    // Fill amount and the text "{0}%" with value × 100 rounded up.
    void SetProgress(float value);

protected:
    void OnStart() override;

private:
    void Tick();
};
