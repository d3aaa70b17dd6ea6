#pragma once
// A sound asset. Only the length is known (from a WAVE header); there is no
// sound card, so nothing is decoded.
#include "platform/engine/resources/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    AssetKind Kind() const override { return AssetKind::Audio; }
    float length = 0;  // seconds; 0 when unknown
    // How long a play lasts: the length, or one second when it is unknown.
    float PlayLength() const { return length > 0 ? length : 1.0f; }
};

}  // namespace engine
