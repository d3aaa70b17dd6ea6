#pragma once
// One star of the talent constellation. It reports the pointer to the screen
// that made it and switches its look by the names of its direct children.
#include <initializer_list>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"

class TalentDrawUI;

class Star : public engine::Component,
             public engine::IPointerDownHandler,
             public engine::IPointerExitHandler,
             public engine::IPointerEnterHandler {
public:
    // The children the look switches; any other child is left alone.
    static constexpr const char* IMG_LIT = "img_1";
    static constexpr const char* IMG_TALENT = "img_2";
    static constexpr const char* IMG_DARK = "img_light";
    static constexpr const char* IMG_GLOW = "img_light2";
    static constexpr const char* MASK = "mask";
    static constexpr float LIGHT_SECONDS = 1.5f;

    // The 1-based position of the star's point in the role's star list, as text.
    std::string id;
    engine::Handle<TalentDrawUI> drawUI;
    // The star's own id once a segment of the drawing leaves it / arrives at it.
    std::string enterAsId;
    std::string endAsId;
    // Set in the template.
    engine::ObjectRef imgTalent;
    engine::TemplateRef goodTalentLight;
    engine::TemplateRef norTalentLight;
    engine::ObjectRef locked;
    engine::ObjectRef newGo;
    // Optional labels, so a reader of the screen can tell the stars apart: the
    // star's number and the name of the talent it carries.
    engine::Handle<engine::Text> idLabel;
    engine::Handle<engine::Text> talentLabel;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;

    // May the path go from the star `sid` to this star (`eid`)?
    bool Legal(const std::string& sid, const std::string& eid) const;
    void Light(bool light, bool onLink);

    // The talent the star carries, "" for none. Setting a talent shows the
    // talent look, its markers and a light effect every LIGHT_SECONDS.
    const std::string& talentLight() const { return _talentLight; }
    void SetTalentLight(const std::string& talentId);
    engine::TimerHandle LightTimer() const { return _talentLightTimer; }

    // Also names the object "star_<id>" and its label "Star <id>".
    void SetId(std::string starId);
    engine::Vec3 LocalPosition() const { return Owner()->LocalPosition(); }

private:
    void ShowOnly(std::initializer_list<const char*> shown);
    void SpawnLight();

    std::string _talentLight;
    engine::TimerHandle _talentLightTimer;
};
