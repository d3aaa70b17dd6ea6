#pragma once
// The panel that shows the equipped weapon and shield and unloads them. It
// refreshes itself each time it is shown.
#include <memory>

#include "foundation/saves/CardData.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Asset.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class EquipsUnloadUI : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> weaponEmpty;  // shown when nothing is equipped
    std::shared_ptr<engine::Sprite> shieldEmpty;
    engine::Handle<engine::Image> weaponImg;
    engine::Handle<engine::Image> shieldImg;
    engine::ObjectRef weaponDelBtn;
    engine::ObjectRef shieldDelBtn;
    engine::Handle<engine::Text> weaponText;  // attribute line
    engine::Handle<engine::Text> shieldText;

    void Reset();
    // The item attribute line of the record into the label.
    void ResetAttrs(const CardData& cardData, engine::Text* label);
    // Bound to the unload buttons: 0 the weapon, any other value the shield.
    void Del(int type);

protected:
    void OnEnable() override;
};
