#pragma once
// An audio source. Without a sound card a source keeps what it plays: the
// voices sounding now and a record of every play, for tests and front ends.
//
// Play() starts the source's own clip (restarting it); PlayOneShot adds a voice
// that mixes with whatever sounds; Stop() silences every voice of the source.
// A voice ends after its clip's length in game time unless it loops (a
// one-shot plays once whatever `loop` says). Mute silences without touching
// the volume.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/audio/AudioClip.h"

namespace engine {

struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // the source volume times the one-shot scale, when started
    bool loop = false;
    bool oneShot = false;
    double startedAt = 0;  // game time
};

struct AudioPlay {
    std::string clip;  // the clip's name
    float volume = 1;
    bool loop = false;
    bool oneShot = false;
    bool muted = false;
    double time = 0;
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void Stop();
    void Pause() { _paused = true; }
    void UnPause() { _paused = false; }
    // Some voice sounds (paused voices count as not playing).
    bool IsPlaying() const;
    // The voices sounding now, in order of start.
    const std::vector<AudioVoice>& Voices() const { return _voices; }
    // Every play since the source was made (or the record was cleared).
    const std::vector<AudioPlay>& Played() const { return _played; }
    void ClearRecord() { _played.clear(); }

    // Every play of every source: (source, play).
    static Event<AudioSource&, const AudioPlay&>& OnPlay();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    void Start(std::shared_ptr<AudioClip> c, float vol, bool looping, bool oneShot);
    void Expire();
    std::vector<AudioVoice> _voices;
    std::vector<AudioPlay> _played;
    bool _paused = false;
};

}  // namespace engine
