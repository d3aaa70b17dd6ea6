/*
 * Models playback as a list of voices with start times on the game clock, with no sound output.
 * The play calls go through Start, which adds a voice, records the play and then notifies
 * listeners; Update drops voices whose time is up.
 */
#include "platform/engine/audio/AudioSource.h"

#include "platform/engine/GameTime.h"
#include "platform/engine/World.h"

namespace engine {
namespace {
Event<AudioSource&, const AudioPlay&>& PlayEvent() {
    static auto& e = *new Event<AudioSource&, const AudioPlay&>;
    return e;
}
const bool registered = (World::OnReset([] { PlayEvent().Clear(); }), true);
}  // namespace

Event<AudioSource&, const AudioPlay&>& AudioSource::OnPlay() { return PlayEvent(); }

void AudioSource::Start(std::shared_ptr<AudioClip> c, float vol, bool looping, bool oneShot) {
    if (!c) return;  // a missing sound plays nothing
    // Built before c is moved into the voice, since the record needs the clip's name.
    AudioPlay rec{c->name, vol, looping, oneShot, mute, GameTime::Time()};
    _voices.push_back({std::move(c), vol, looping, oneShot, GameTime::Time()});
    _played.push_back(rec);
    // Invoked last, so listeners already see the voice and the record; rec is a local copy, so
    // clearing the record inside a listener does not affect it.
    PlayEvent().Invoke(*this, rec);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;  // a disabled source plays nothing
    // The source's own clip restarts; one-shots go on.
    std::erase_if(_voices, [](const AudioVoice& v) { return !v.oneShot; });
    _paused = false;
    Start(clip, volume, loop, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!IsActiveAndEnabled()) return;  // a disabled source plays nothing
    // The source volume is fixed here: 0.5 with a scale of 0.5 starts a voice at 0.25, and later
    // volume changes leave it alone.
    Start(std::move(c), volume * volumeScale, false, true);
}

void AudioSource::Stop() {
    _voices.clear();
    _paused = false;
}

bool AudioSource::IsPlaying() const {
    if (_paused) return false;
    double now = GameTime::Time();
    for (auto& v : _voices)
        if (v.loop || now - v.startedAt < v.clip->PlayLength() - kTimeEpsilon) return true;
    return false;
}

void AudioSource::Expire() {
    double now = GameTime::Time();
    std::erase_if(_voices, [now](const AudioVoice& v) {
        // Must stay the exact opposite of the test in IsPlaying. The epsilon ends a voice on the
        // intended frame when summed frame times fall just short of the length.
        return !v.loop && now - v.startedAt >= v.clip->PlayLength() - kTimeEpsilon;
    });
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update(float) {
    if (_paused) {
        // Paused voices keep their place: push their start along with the clock.
        for (auto& v : _voices) v.startedAt += GameTime::DeltaTime();
        return;
    }
    Expire();
}

}  // namespace engine
