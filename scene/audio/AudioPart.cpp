// The sound objects of the scene: the music source "BattleMusicSystem", the
// effects source "SoundSystem" with the scene's event sounds, and the global
// sound lists. The sound manager takes both sources on first use.
#include <memory>
#include <string>

#include "foundation/audio/AudioTool.h"
#include "foundation/audio/GlobalAudio.h"
#include "platform/engine/Scene.h"
#include "scene/SceneParts.h"

namespace {

// Event sounds named by the game code; each has its own clip here.
const char* const kEventSounds[] = {"Open_Box_1", "Open_Box_2", "Open_Box_3",   "Hurt1",           "CardTurn",
                                    "TurnChange", "Custom_Card", "Walk",        "Walk2",           "Walk_Away",
                                    "Dungeon_Point", "Bag_Card_cancel", "Chose_chess", "New_Chess", "Find_box",
                                    "Change_diff"};

std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float length) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->path = "sound/" + name;
    c->length = length;
    return c;
}

void FillEventSounds(AudioTool& tool) {
    for (const char* evt : kEventSounds) {
        ClipTriggerStage s;
        s.Stage = evt;
        s.Conf.Clip = Clip(std::string("sfx_") + evt, 0.5f);
        tool.EvtClips.push_back(std::move(s));
    }
}

}  // namespace

void SceneParts::BuildAudio() {
    engine::SceneObject* music = engine::Scene::Create("BattleMusicSystem");
    music->AddComponent<engine::AudioSource>()->loop = true;

    engine::SceneObject* sound = engine::Scene::Create("SoundSystem");
    sound->AddComponent<engine::AudioSource>();
    FillEventSounds(*sound->AddComponent<AudioTool>());

    engine::SceneObject* global = engine::Scene::Create("GlobalAudio");
    FillEventSounds(*global->AddComponent<AudioTool>());
    global->AddComponent<GlobalAudio>();
}
