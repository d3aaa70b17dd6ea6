#include "platform/tween/Tween.h"
namespace engine {
void Tweens::Tick() {}
void Tweens::Reset() {}
}  // namespace engine
