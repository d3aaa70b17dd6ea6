#pragma once
// The sound lists of a scene object: sounds for its start, showing, hiding,
// destruction and clicks, and sounds by event name. The lists are scene data.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/input/PointerEvents.h"

struct ClipConf {
    std::shared_ptr<engine::AudioClip> Clip;
    bool Loop = false;
    float Vol = 1;
};

// One event name, one fixed sound.
struct ClipTriggerStage {
    std::string Stage;
    ClipConf Conf;
    std::string note;  // for the editor
};

// One event name, one of several sounds at random.
struct ClipTriggerStages {
    std::string Stage;
    std::vector<ClipConf> Conf;
    std::string note;
};

class AudioTool : public engine::Component, public engine::IPointerClickHandler {
public:
    std::vector<ClipConf> StartClips;
    std::vector<ClipConf> OnEnableClips;
    std::vector<ClipConf> OnDisableClips;
    std::vector<ClipConf> OnDestroyClips;
    std::vector<ClipConf> OnClickClips;
    std::vector<ClipTriggerStage> EvtClips;
    std::vector<ClipTriggerStages> EvtRamClips;

    // The first fixed entry of the name, else one of the first random entry's
    // sounds; returns the effects source, or null when nothing was played for it.
    engine::AudioSource* PlayByEvt(std::string_view evtName);
    void PlayEvtSound(std::string_view evtName) { PlayByEvt(evtName); }
    void OnPointerClick(engine::PointerEventData& e) override;
    void ramStartSound();
    void ramPlayClickSound();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // One entry at random (free stream); an empty list draws nothing.
    static engine::AudioSource* PlayRandom(const std::vector<ClipConf>& list);
    static engine::AudioSource* Play(const ClipConf& conf);
};
