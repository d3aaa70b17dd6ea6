/*
 * Draws one level point and reports taps on it, leaving the decision to pick to the map. A tap
 * goes out through onClick, and the map answers by calling SetPick on the old and the new point.
 * SetId has to come before Reset, which looks the record up by the stored ID.
 */
#include "screens/practice/PracticeEntranceUI.h"

#include <fmt/format.h>

#include "foundation/audio/AudioTool.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/SceneObjectHelp.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tween.h"
#include "screens/practice/PracticeMapUI.h"

void PracticeEntranceUI::SetPick(bool pick) {
    _pick = pick;
    if (engine::SceneObject* o = outline.Get()) o->SetActive(pick);
    engine::Image* marker = pickImg.Get();
    if (!marker) return;
    engine::SceneObject* m = marker->Owner();
    // The bob loops without end, so it is stopped before a new one starts or the marker is put
    // back.
    engine::Tweens::Kill(m);
    if (pick) {
        engine::Tweens::LocalMove(m, {0, BOB_HEIGHT, 0}, BOB_SECONDS)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        // A stopped bob can leave the marker part of the way up, so its height is set back to 0.
        SceneObjectHelp::SetLocalPositionY(m, 0);
    }
}

void PracticeEntranceUI::SetId(int levelId) {
    _id = levelId;
    if (engine::Image* i = icon.Get())
        i->sprite = AssetsMgr::loadAsset<engine::Sprite>(
            fmt::format(fmt::runtime(ICON_PATH), ConfigRead::Get<std::string>(PracticeMapUI::LEVELS, levelId, "图片")));
    if (engine::Text* t = nameLabel.Get()) t->text = ConfigRead::Get<std::string>(PracticeMapUI::LEVELS, levelId, "name");
}

void PracticeEntranceUI::OnCellClick() {
    PracticeMapUI* map = mapUI.Get();
    // The sound plays only when the tap would change the pick. The event is raised either way, and
    // the map ignores a repeated tap because force is false.
    if (map && map->curEntrance.Get() != this) {
        if (!_audioTool)
            if (engine::SceneObject* s = engine::Scene::FindByName(SOUND_OBJECT, true))
                _audioTool = s->GetComponent<AudioTool>();
        if (AudioTool* tool = _audioTool.Get()) tool->PlayByEvt(PICK_SOUND);
    }
    onClick.Invoke(this, false, false);
}

void PracticeEntranceUI::Reset() {
    engine::SceneObject* mark = isNew.Get();
    if (!mark) return;
    bool recorded = false;
    // Without a stash, or without records for this difficulty, the level counts as unrecorded and
    // the mark shows.
    if (const auto& stash = LocalData::stash) {
        const auto* records = stash->peak->practices.get(stash->practiceData->difficulty);
        recorded = records && records->get(_id);
    }
    mark->SetActive(!recorded);
}
