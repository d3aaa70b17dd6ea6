/*
 * Publishes itself as inst while it lives and passes event names to its AudioTool, giving null
 * without one.
 */
#include "foundation/audio/GlobalAudio.h"

void GlobalAudio::OnCreate() {
    inst = this;
    _at = Owner()->GetComponent<AudioTool>();
}

void GlobalAudio::OnDestroy() {
    // A newer instance may have taken the place and must stay.
    if (inst == this) inst = nullptr;
}

engine::AudioSource* GlobalAudio::PlayByEvt(std::string_view evtName) {
    AudioTool* at = _at.Get();
    return at ? at->PlayByEvt(evtName) : nullptr;
}
