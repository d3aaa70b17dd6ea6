/*
 * Limits the fill fraction and fits the rectangle to its sprite.
 */
#include "platform/engine/ui/Image.h"

#include <cmath>

#include "platform/engine/UiRect.h"

namespace engine {

void Image::SetFillAmount(float v) {
    // NaN would pass both comparisons below and be stored.
    if (std::isnan(v)) v = 0;
    _fill = v < 0 ? 0 : (v > 1 ? 1 : v);
}

void Image::SetNativeSize() {
    if (!sprite || !Owner()) return;
    if (auto* r = Owner()->GetComponent<UiRect>()) r->size = sprite->size;
}

}  // namespace engine
