/*
 * Sends play, stop and fade calls to two sources held by handle. The play calls by name load a
 * clip through mPath and then join the calls by clip. Sources are looked up by object name only
 * when inst() creates the manager; one found in the scene is used as it stands. With a source
 * gone, playing returns null and stopping does nothing.
 */
#include "foundation/audio/QvAudioMgr.h"

#include "foundation/notices/TextFormat.h"
#include "platform/engine/Scene.h"
#include "platform/engine/resources/Resources.h"
#include "platform/timer/Timer.h"

namespace {
engine::AudioSource* SourceOn(std::string_view objectName) {
    engine::SceneObject* o = engine::Scene::FindByName(objectName, true);
    return o ? o->GetComponent<engine::AudioSource>() : nullptr;
}
}  // namespace

QvAudioMgr* QvAudioMgr::inst() {
    // An object being destroyed can still answer through its handle, so it is passed over here and
    // in the search below.
    if (QvAudioMgr* m = _inst.Get(); m && !m->Owner()->IsDestroying()) return m;
    for (engine::SceneObject* root : engine::Scene::Roots()) {
        if (root->IsDestroying()) continue;
        if (auto* found = root->GetComponentInChildren<QvAudioMgr>()) {
            _inst = found;
            return found;
        }
    }
    engine::SceneObject* o = engine::Scene::Create("QvAudioMgr");
    o->SetPersistent();
    auto* m = o->AddComponent<QvAudioMgr>();
    m->mBGM = SourceOn("BattleMusicSystem");
    m->_sound = SourceOn("SoundSystem");
    _inst = m;
    return m;
}

void QvAudioMgr::Reset() { _inst = nullptr; }

QvAudioMgr::Clip QvAudioMgr::LoadByName(std::string_view name) const {
    return engine::Resources::Load<engine::AudioClip>(TextFormat::Format(mPath, {name}));
}

engine::AudioSource* QvAudioMgr::PlaySound(const Clip& clip, bool loop, float vol) {
    engine::AudioSource* s = _sound.Get();
    if (!s) return nullptr;
    // Loop and volume belong to the shared source, not to the clip, so the latest call sets them
    // for the source as a whole.
    s->loop = loop;
    s->volume = vol;
    s->PlayOneShot(clip);
    return s;
}

engine::AudioSource* QvAudioMgr::PlaySoundByName(std::string_view name, bool loop, float vol) {
    return PlaySound(LoadByName(name), loop, vol);
}

engine::AudioSource* QvAudioMgr::PlayBGM(const Clip& clip, float vol) {
    engine::AudioSource* m = mBGM.Get();
    if (!m) return nullptr;
    m->clip = clip;
    m->loop = true;
    if (!m->mute) m->volume = vol;
    m->Play();
    return m;
}

engine::AudioSource* QvAudioMgr::PlayBGMByName(std::string_view name, float vol) { return PlayBGM(LoadByName(name), vol); }

void QvAudioMgr::StopBGM() {
    if (auto* m = mBGM.Get()) m->Stop();
}

void QvAudioMgr::StopSoundByClip(const Clip&) { StopAllSound(); }
void QvAudioMgr::StopSoundByName(std::string_view) { StopAllSound(); }
void QvAudioMgr::StopAllSound() {
    if (auto* s = _sound.Get()) s->Stop();
}

void QvAudioMgr::AudioVolTo(engine::AudioSource* audio, float vol, float dur, bool RemoveAftDone) {
    if (!audio) return;
    const float start = audio->volume;
    engine::Handle<engine::AudioSource> h(audio);
    engine::TimerSpec t;
    t.duration = dur;
    // The start volume is read once, before the timer runs: from 0.8 to 0.2, p = 0.5 gives 0.8 -
    // 0.6 * 0.5 = 0.5. The handle allows for a source that goes before the timer ends.
    t.onProgress = [h, start, vol](float p) {
        if (auto* a = h.Get()) a->volume = start + (vol - start) * p;
    };
    t.onComplete = [h, vol, RemoveAftDone] {
        auto* a = h.Get();
        if (!a) return;
        // Set outright, so the end volume does not hang on the last progress step.
        a->volume = vol;
        if (RemoveAftDone) a->Stop();
    };
    engine::Timer::Start(t);
}

void QvAudioMgr::VolTo(std::string_view name, float vol, float dur, bool RemoveAftDone) {
    engine::AudioSource* m = mBGM.Get();
    // The name check keeps a fade meant for one track from hitting another that has since started.
    if (m && m->IsPlaying() && m->clip && m->clip->name == name) AudioVolTo(m, vol, dur, RemoveAftDone);
}

void QvAudioMgr::VolToByClip(const Clip& clip, float vol, float dur, bool RemoveAftDone) {
    if (clip) VolTo(clip->name, vol, dur, RemoveAftDone);
}
