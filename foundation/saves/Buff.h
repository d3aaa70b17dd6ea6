#pragma once
// One buff on the player. Stored with the saved challenge battle; the effect
// object and the icon are not. The behaviour belongs to the battle layer.
#include <memory>
#include <optional>
#include <string>

class BuffIcon;

namespace Buffs {

class IBuff;

class Buff {
public:
    std::shared_ptr<IBuff> logic;  // not stored

    // Stored fields, in their stored order.
    std::optional<std::string> id;
    int round = 0;
    float val = 0;
    bool needIcon = true;
    bool used = false;
    int layer = 1;

private:
    BuffIcon* _icon = nullptr;  // not stored
};

}  // namespace Buffs
