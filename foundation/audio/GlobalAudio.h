#pragma once
// The scene's always-present sound lists: the AudioTool on the same object.
#include <string_view>

#include "foundation/audio/AudioTool.h"
#include "platform/engine/Instance.h"

class GlobalAudio : public engine::Component {
public:
    static inline engine::Instance<GlobalAudio> inst;

    engine::AudioSource* PlayByEvt(std::string_view evtName);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Handle<AudioTool> _at;
};
