#include "foundation/audio/GlobalAudio.h"

#include "platform/engine/World.h"

namespace {
const bool registered = (engine::World::OnReset([] { GlobalAudio::inst = nullptr; }), true);
}

void GlobalAudio::OnCreate() {
    (void)registered;
    inst = this;
    _at = Owner()->GetComponent<AudioTool>();
}

void GlobalAudio::OnDestroy() {
    if (inst == this) inst = nullptr;
}

engine::AudioSource* GlobalAudio::PlayByEvt(std::string_view evtName) {
    AudioTool* at = _at.Get();
    return at ? at->PlayByEvt(evtName) : nullptr;
}
