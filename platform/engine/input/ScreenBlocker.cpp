/*
 * Reports blocking only while the image's own flags, its owner's groups and its scale allow hits.
 */
#include "platform/engine/input/ScreenBlocker.h"

#include "platform/engine/ui/UiState.h"

namespace engine {

bool ScreenBlocker::IsBlocking() const {
    return raycastTarget && IsActiveAndEnabled() && UiState::GroupsBlockRaycasts(Owner()) &&
           !UiState::ScaledAway(Owner());
}

}  // namespace engine
