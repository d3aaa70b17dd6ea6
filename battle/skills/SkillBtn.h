#pragma once
// One skill button of the battle screen: its cost badge or passive label, a
// tap that pays and uses the skill, and a 0.4 s hold that opens the skill's
// description instead.
#include <memory>
#include <string>

#include "battle/skills/ISkill.h"
#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"

class SkillBtn : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // Icon asset path: the skill's icon name, then 0 (normal) or 1 (pressed).
    static inline const std::string ICON_PRE = "Images/Skill_Talent/{0}{1}.png";
    static constexpr Rgba LACK_COLOR{205 / 255.f, 0, 1 / 255.f, 1};
    static constexpr Rgba NOR_COLOR{215 / 255.f, 207 / 255.f, 186 / 255.f, 1};
    // How long a press must last to open the description.
    static constexpr float HOLD_SECONDS = 0.4f;

    std::string skillId;
    engine::ObjectRef costGo;  // the cost badge
    engine::Handle<engine::Text> textPassive;
    engine::Handle<engine::Image> costImg;  // the skill resource's picture
    engine::Handle<engine::Text> costText;
    engine::Handle<engine::Text> nameText;
    bool active = false;  // an active (not passive) skill

    void SetSkill(std::shared_ptr<Skills::ISkill> skill, const std::string& skillId);
    void ResetCost();
    // The cost's colour by the player's skill resource.
    void ResetCostColor();
    void OnClick();
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    std::shared_ptr<Skills::ISkill> Skill() const { return _skill; }
    int Cost() const { return _cost; }

protected:
    // Takes the button's resting height.
    void OnStart() override;

private:
    // The hold reached: the description opens instead of a use.
    void OnHold();
    // Back up from the pressed height.
    void Rise();

    std::shared_ptr<Skills::ISkill> _skill;
    int _cost = 0;
    float _originY = 0;
    bool _showDetail = false;  // this press opened the description
};
