/*
 * Fills in what a scene binding leaves out: volume 1 for music and effects, and no looping for
 * effects. The manager is fetched through inst() at each call and not kept, so the first call may
 * create it.
 */
#pragma once
// Interface events bound in the scene, forwarded to the sound manager.
#include <string_view>

#include "foundation/audio/QvAudioMgr.h"

class QvAudioPlayer : public engine::Component {
public:
    void PlayBGMByClip(const QvAudioMgr::Clip& clip) { QvAudioMgr::inst()->PlayBGM(clip, 1); }
    void PlaySoundByClip(const QvAudioMgr::Clip& clip) { QvAudioMgr::inst()->PlaySound(clip, false, 1); }
    void StopBGM() { QvAudioMgr::inst()->StopBGM(); }
    void PlayBGMByName(std::string_view name) { QvAudioMgr::inst()->PlayBGMByName(name, 1); }
    void StopSoundByClip(const QvAudioMgr::Clip& clip) { QvAudioMgr::inst()->StopSoundByClip(clip); }
    void StopSoundByName(std::string_view name) { QvAudioMgr::inst()->StopSoundByName(name); }
};
