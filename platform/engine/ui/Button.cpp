/*
 * Keeps pressed and inside flags from pointer events, and raises onClick for a pointer click if
 * the button is interactable at that moment.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/ui/UiState.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UiState::GroupsInteractable(Owner());
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}
void Button::OnPointerDown(PointerEventData&) {
    _pressed = IsInteractable();
    // Lets IsPressed hold even when no enter event came first.
    _inside = true;
}
void Button::OnPointerUp(PointerEventData&) { _pressed = false; }
void Button::OnPointerEnter(PointerEventData&) { _inside = true; }
void Button::OnPointerExit(PointerEventData&) { _inside = false; }

}  // namespace engine
