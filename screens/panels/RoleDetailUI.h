#pragma once
// The role detail panel: one role's table data (name, hit points, attack,
// defence, skill resource, stamina) and a row of skill buttons. A skill
// button shows its skill's icon; a press sinks it 15 units with the pressed
// icon, a release bounces it back over 0.2 s. Both only read the tables.
#include <string>
#include <vector>

#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class RoleDetailSkillBtn : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    static constexpr float PRESS_DEPTH = 15;
    static constexpr float BOUNCE_SECONDS = 0.2f;

    std::string sid;  // the shown skill (技能表 row); graphs read it
    engine::Handle<engine::Image> btnImg;

    // Shows the skill's normal icon.
    void ResetSid(const std::string& sid);
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    float OriginY() const { return _originY; }

protected:
    // The resting height of the bounce.
    void OnStart() override;

private:
    // Icon 0 is the normal one, 1 the pressed one.
    void ShowIcon(int pressed);
    float _originY = 0;
};

class RoleDetailUI : public engine::Component {
public:
    int playerId = 0;  // the role shown last
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> hpText;
    engine::Handle<engine::Text> atkText;
    engine::Handle<engine::Text> defText;
    engine::Handle<engine::Text> mpText;
    engine::Handle<engine::Text> jumpText;
    // In screen order; a button past the role's skills is scaled away.
    std::vector<engine::Handle<RoleDetailSkillBtn>> skillBtns;

    // Shows the role's row of 角色表. A role the table lacks logs an error and
    // leaves the panel empty.
    void ResetPlayerId(int playerId);
};
