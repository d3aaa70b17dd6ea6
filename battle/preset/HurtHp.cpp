/*
 * A number is turned into text first; then the named group's panel is switched on and its label
 * filled, an unknown group being ignored.
 */
#include "battle/preset/HurtHp.h"

#include "foundation/notices/TextFormat.h"

void HurtHp::SetVal(const std::string& group, float val) { SetVal(group, TextArg(val).ToText()); }

void HurtHp::SetVal(const std::string& group, const std::string& val) {
    auto it = groups.find(group);
    if (it == groups.end()) return;
    if (engine::SceneObject* panel = it->second.panel.Get()) panel->SetActive(true);
    if (engine::Text* label = it->second.label.Get()) label->text = val;
}
