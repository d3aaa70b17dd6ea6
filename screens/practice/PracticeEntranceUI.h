#pragma once
// One level point of the practice map: the level's type icon, its new mark,
// the picked look (outline and a bobbing marker) and the tap that picks it.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class AudioTool;
class PracticeMapUI;

class PracticeEntranceUI : public engine::Component {
public:
    static inline const std::string ICON_PATH = "Images/TypeIcons/{0}";
    static inline const std::string SOUND_OBJECT = "SoundSystem";
    static inline const std::string PICK_SOUND = "Dungeon_Point";
    // The marker's bob: up by this much and back, each way in this time.
    static constexpr float BOB_HEIGHT = 20;
    static constexpr float BOB_SECONDS = 0.5f;

    engine::Handle<PracticeMapUI> mapUI;
    // Set in the template.
    engine::Handle<engine::Image> pickImg;
    engine::ObjectRef outline;
    engine::ObjectRef isNew;
    engine::Handle<engine::Image> icon;
    // Optional labels, so a reader of the screen can tell the points apart:
    // the level's name, and whether it is cleared or open (the map sets it).
    engine::Handle<engine::Text> nameLabel;
    engine::Handle<engine::Text> stateLabel;

    // (point, jump, force): raised when the point is tapped.
    engine::Event<PracticeEntranceUI*, bool, bool> onClick;

    // The picked look: outline shown and the marker bobbing, or neither.
    void SetPick(bool pick);
    bool picked() const { return _pick; }

    int id() const { return _id; }
    // Stores the id and loads the level's icon (and names the label).
    void SetId(int levelId);

    // The point's button.
    void OnCellClick();
    // The new mark shows while the current difficulty holds no record of the level.
    void Reset();

private:
    bool _pick = false;
    engine::Handle<AudioTool> _audioTool;
    int _id = 0;
};
