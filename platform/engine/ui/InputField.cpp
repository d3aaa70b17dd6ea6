/*
 * Edits UTF-8 text and tracks the one field that has focus. Setting, typing and deleting all go
 * through Store, which clips, ignores an unchanged text, updates the widgets and then notifies.
 * Focus is a single shared handle, so activating one field ends the edit of another.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/UiState.h"

namespace engine {
namespace {
Handle<InputField> g_focused;
const bool registered = (World::OnReset([] { g_focused.Reset(); }), true);

// Characters of UTF-8 text: every byte that does not continue a sequence.
size_t CharCount(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
// The first `limit` characters.
std::string Clip(std::string_view s, int limit) {
    if (limit <= 0) return std::string(s);
    size_t n = 0, i = 0;
    for (; i < s.size(); ++i) {
        // Stops at the first byte of the character past the limit, so no sequence is split: "aéb"
        // with limit 2 keeps three bytes.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == static_cast<size_t>(limit)) break;
            ++n;
        }
    }
    return std::string(s.substr(0, i));
}
}  // namespace

void InputField::Store(std::string text, bool notify) {
    text = Clip(text, characterLimit);
    // Compared after clipping, so input that is clipped away raises no event.
    if (text == _text) return;
    _text = std::move(text);
    Show();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) t->text = _text;
    if (Text* p = placeholder.Get())
        if (p->Owner()) p->Owner()->SetActive(_text.empty());
}

void InputField::SetText(std::string_view text) { Store(std::string(text), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Store(std::string(text), false); }

void InputField::Type(std::string_view text) {
    if (!interactable) return;
    if (characterLimit > 0 && CharCount(_text) >= static_cast<size_t>(characterLimit)) return;
    Store(_text + std::string(text), true);
}

void InputField::Backspace() {
    if (!interactable || _text.empty()) return;
    // Steps back to the byte that starts the last character: for "aé" i goes from 2 to 1, leaving
    // "a".
    size_t i = _text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) --i;
    Store(_text.substr(0, i), true);
}

bool InputField::IsFocused() const { return g_focused.Get() == this; }

void InputField::ActivateInputField() {
    if (IsFocused()) return;
    // The other field's onEndEdit runs before this field takes the focus.
    if (InputField* other = g_focused.Get()) other->DeactivateInputField();
    g_focused = this;
}

void InputField::DeactivateInputField() {
    if (!IsFocused()) return;
    // Cleared first, so onEndEdit handlers already see the field without focus.
    g_focused.Reset();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (interactable && IsActiveAndEnabled() && UiState::GroupsInteractable(Owner())) ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

InputField* InputField::Focused() { return g_focused.Get(); }

}  // namespace engine
