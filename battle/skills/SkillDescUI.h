#pragma once
// The skill info panel under the big canvas: the skill's name, cost and
// description with the talents of that skill the player owns.
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/ui/Text.h"

class SkillDescUI : public engine::Component {
public:
    // The panel's name under the big canvas.
    static inline const std::string PANEL = "panel_skill_desc";

    engine::Handle<engine::Text> sname;
    engine::Handle<engine::Text> costText;
    engine::Handle<engine::Text> desc;
    engine::ObjectRef talentParent;           // holder of the talent lines
    engine::TemplateRef talentPrototype;      // one talent line (a text)

    void Show(const std::string& sid);
};
