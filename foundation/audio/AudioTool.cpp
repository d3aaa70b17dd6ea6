/*
 * Turns moments of a scene object's life, clicks and event names into sounds. The paths meet in
 * Play, which hands clip, loop flag and volume to the QvAudioMgr singleton; the component has no
 * source of its own, so OnDestroy can still start a sound.
 */
#include "foundation/audio/AudioTool.h"

#include "foundation/audio/QvAudioMgr.h"
#include "foundation/helpers/G.h"
#include "platform/engine/ui/Button.h"

engine::AudioSource* AudioTool::Play(const ClipConf& conf) {
    if (!conf.Clip) return nullptr;
    return QvAudioMgr::inst()->PlaySoundByClip(conf.Clip, conf.Loop, conf.Vol);
}

engine::AudioSource* AudioTool::PlayRandom(const std::vector<ClipConf>& list) {
    if (list.empty()) return nullptr;
    // The upper bound is left out: a list of 3 gives 0, 1 or 2.
    int i = G::Ram(0, static_cast<int>(list.size()));
    return Play(list[static_cast<size_t>(i)]);
}

engine::AudioSource* AudioTool::PlayByEvt(std::string_view evtName) {
    // Fixed entries are searched first, so a name in both lists never reaches the random one.
    for (const auto& e : EvtClips)
        if (e.Stage == evtName) {
            Play(e.Conf);
            return QvAudioMgr::inst()->sound();
        }
    for (const auto& e : EvtRamClips)
        if (e.Stage == evtName) {
            // An entry without sounds is silent.
            if (e.Conf.empty()) return nullptr;
            PlayRandom(e.Conf);
            return QvAudioMgr::inst()->sound();
        }
    return nullptr;
}

void AudioTool::ramStartSound() { PlayRandom(StartClips); }
void AudioTool::ramPlayClickSound() { PlayRandom(OnClickClips); }

void AudioTool::OnPointerClick(engine::PointerEventData&) { ramPlayClickSound(); }

void AudioTool::OnStart() {
    ramStartSound();
    if (auto* b = Owner()->GetComponent<engine::Button>()) {
        // A handle, so a click after the component is gone plays nothing.
        engine::Handle<AudioTool> self(this);
        b->onClick.Add([self] {
            if (auto* t = self.Get()) t->ramPlayClickSound();
        });
    }
}

void AudioTool::OnEnable() { PlayRandom(OnEnableClips); }
void AudioTool::OnDisable() { PlayRandom(OnDisableClips); }
void AudioTool::OnDestroy() { PlayRandom(OnDestroyClips); }
