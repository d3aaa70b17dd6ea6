/*
 * Passes pointer events on a star to the drawing screen and switches the star's look. The screen
 * answers through Light while a path is drawn and through SetTalentLight once a talent lands on
 * the star. Darkening a star also drops its talent, and SetTalentLight owns the repeating timer
 * that spawns the light effects. Looks are picked by child name, so a child renamed in the
 * template falls out of the switching.
 */
#include "screens/talent/Star.h"

#include <algorithm>

#include "foundation/meta/Talent.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Scene.h"
#include "screens/talent/TalentDrawUI.h"

void Star::OnPointerDown(engine::PointerEventData&) {
    if (TalentDrawUI* ui = drawUI.Get()) ui->StartDraw(this);
}

void Star::OnPointerExit(engine::PointerEventData&) {
    if (TalentDrawUI* ui = drawUI.Get()) ui->OnSky(this);
}

void Star::OnPointerEnter(engine::PointerEventData&) {
    if (TalentDrawUI* ui = drawUI.Get()) ui->OnLink(this);
}

// A star that a segment has left holds its own id in enterAsId, so it refuses itself as eid. With
// only endAsId set, a different source passes; the search of _ids in OnLink is what keeps out a
// star already on the path.
bool Star::Legal(const std::string& sid, const std::string& eid) const {
    if (sid == eid) return false;
    if (!enterAsId.empty() && !endAsId.empty()) return false;
    if (!enterAsId.empty()) return eid != enterAsId;
    return sid != endAsId;
}

void Star::ShowOnly(std::initializer_list<const char*> shown) {
    for (const char* name : {IMG_LIT, IMG_TALENT, IMG_DARK, IMG_GLOW, MASK}) {
        engine::SceneObject* child = Owner()->Find(name);
        if (!child) continue;
        bool on = std::any_of(shown.begin(), shown.end(), [&](const char* s) { return std::string_view(s) == name; });
        child->SetActive(on);
    }
}

void Star::Light(bool light, bool onLink) {
    if (!light) {
        // Clearing the talent stops its timer and hides its markers but picks no look, so the dark
        // image has to be switched on afterwards.
        SetTalentLight("");
        ShowOnly({IMG_DARK});
    } else if (onLink) {
        ShowOnly({IMG_LIT, MASK});
    } else {
        ShowOnly({IMG_LIT});
    }
}

void Star::SetTalentLight(const std::string& talentId) {
    _talentLight = talentId;
    // A star holds one light timer: a talent set again must not add a second.
    engine::Timer::Cancel(_talentLightTimer);
    _talentLightTimer = {};
    engine::SceneObject* image = imgTalent.Get();
    if (talentId.empty()) {
        if (image) {
            image->SetActive(false);
            image->SetLocalScale({0, 0, 0});
        }
        if (engine::SceneObject* o = locked.Get()) o->SetActive(false);
        if (engine::SceneObject* o = newGo.Get()) o->SetActive(false);
        return;
    }
    ShowOnly({IMG_LIT, IMG_TALENT, IMG_GLOW});
    if (image) {
        image->SetActive(true);
        image->SetLocalScale({1, 1, 1});
    }
    if (engine::Text* label = talentLabel.Get()) label->text = ConfigRead::Get<std::string>("天赋表", talentId, "name");
    bool reached = Talent::inst && Talent::inst->IsUnlock(talentId, false);
    if (engine::SceneObject* o = locked.Get()) o->SetActive(!reached);
    if (engine::SceneObject* o = newGo.Get()) o->SetActive(!LocalData::stash->talentUnlock.contains(talentId));
    SpawnLight();
    engine::Handle<Star> self(this);
    _talentLightTimer = engine::Timer::Attach(
        Owner(), LIGHT_SECONDS,
        [self] {
            if (Star* s = self.Get()) s->SpawnLight();
        },
        true);
}

void Star::SpawnLight() {
    TalentDrawUI* ui = drawUI.Get();
    engine::SceneObject* parent = ui ? ui->panelLights.Get() : nullptr;
    if (!parent || _talentLight.empty()) return;
    bool top = ConfigRead::Get<bool>("天赋表", _talentLight, "极品天赋");
    engine::SceneObject* light = (top ? goodTalentLight : norTalentLight).Instantiate(parent);
    // The star's local position is reused under another parent, so the effect sits on the star
    // only while both parents share origin and scale.
    if (light) light->SetLocalPosition(LocalPosition());
}

void Star::SetId(std::string starId) {
    id = std::move(starId);
    Owner()->SetName("star_" + id);
    if (engine::Text* label = idLabel.Get()) label->text = "Star " + id;
}
