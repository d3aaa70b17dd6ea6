#pragma once
// The notice panel of the challenge layers, filled and shown by the round
// advance; its tween "move" brings it in.
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

class BattleNoticeUI : public engine::Component {
public:
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> desc;
    engine::ObjectRef panel;
};
