#pragma once
// The floating hit figure's groups: one panel with its label per kind of
// figure ("player", "monster", "hp", "power", "key", "weapon", "shield").
#include <string>

#include "foundation/types/Collections.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

class HurtHp : public engine::Component {
public:
    struct Comps {
        engine::ObjectRef panel;
        engine::Handle<engine::Text> label;
    };
    OrderedMap<std::string, Comps> groups;  // filled in the template

    // Shows the group's panel with the value in its label.
    void SetVal(const std::string& group, float val);
    void SetVal(const std::string& group, const std::string& val);
};
