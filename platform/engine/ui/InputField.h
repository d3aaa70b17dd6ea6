#pragma once
// A text input field. A tap focuses it; typed text goes to the focused field.
// Every change of the text raises onValueChanged with the new text; leaving
// the field raises onEndEdit. The text widget shows the text (the placeholder
// shows while it is empty).
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/ui/Text.h"

namespace engine {

class InputField : public Component, public IPointerClickHandler {
public:
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    int characterLimit = 0;  // 0: none; counted in characters, not bytes
    bool interactable = true;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // Typing: appends at the end, up to the limit.
    void Type(std::string_view text);
    // Removes the last character.
    void Backspace();

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;

    // The focused field, if any.
    static InputField* Focused();

protected:
    void OnDisable() override;

private:
    void Store(std::string text, bool notify);
    void Show();
    std::string _text;
};

}  // namespace engine
