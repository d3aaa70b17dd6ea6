#pragma once
// The one sound manager: a music source and a single effects source on which
// every sound effect plays as a one-shot (so stopping "one" effect stops all).
// Made on first use and kept across scenes.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Instance.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/audio/AudioSource.h"

class QvAudioMgr : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // The singleton: the remembered one, else one found in the scene, else a new
    // persistent object "QvAudioMgr" taking the sources of "BattleMusicSystem"
    // (music) and "SoundSystem" (effects).
    static QvAudioMgr* inst();

    engine::Handle<engine::AudioSource> mBGM;
    engine::Handle<engine::AudioSource> _sound;
    std::string mPath = "sound/{0}";

    engine::AudioSource* sound() const { return _sound.Get(); }

    // Sets the effects source's loop flag and volume, plays the clip on it as a
    // one-shot and returns the source (null without one).
    engine::AudioSource* PlaySound(const Clip& clip, bool loop, float vol);
    engine::AudioSource* PlaySoundByClip(const Clip& clip, bool loop, float vol) { return PlaySound(clip, loop, vol); }
    // The sound "sound/<name>" of the resources (a missing one plays nothing).
    engine::AudioSource* PlaySoundByName(std::string_view name, bool loop, float vol);

    // Loops the clip on the music source; a muted source keeps its volume.
    engine::AudioSource* PlayBGM(const Clip& clip, float vol);
    engine::AudioSource* PlayBGMByClip(const Clip& clip) { return PlayBGM(clip, 1); }
    engine::AudioSource* PlayBGMByName(std::string_view name, float vol);
    void StopBGM();

    // All three stop the effects source, and so every effect playing.
    void StopSoundByClip(const Clip& clip);
    void StopSoundByName(std::string_view name);
    void StopAllSound();

    // Fades a source's volume over dur seconds of game time on a timer that no
    // object owns; at the end the volume is vol and, when asked, the source stops.
    static void AudioVolTo(engine::AudioSource* audio, float vol, float dur, bool RemoveAftDone);
    // Fades the music when it plays a clip of that name; otherwise nothing.
    void VolTo(std::string_view name, float vol, float dur, bool RemoveAftDone);
    void VolToByClip(const Clip& clip, float vol, float dur, bool RemoveAftDone);
    void SetBGMVol(const Clip& /*clip*/, float /*vol*/) {}
    void SetSoundVol() {}

    // Forgets the remembered manager; the next inst() looks for one again.
    static void Reset();

private:
    Clip LoadByName(std::string_view name) const;
    static inline engine::Instance<QvAudioMgr> _inst;
};
