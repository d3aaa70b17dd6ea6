#pragma once
// The stored record of one buff on the player, as the saved challenge battle
// keeps it. The battle's Buffs::Buff derives from it and adds the effect
// object, the icon and the behaviour.
#include <memory>
#include <optional>
#include <string>

namespace Buffs {

class BuffRecord {
public:
    BuffRecord() = default;
    BuffRecord(const BuffRecord&) = default;
    BuffRecord& operator=(const BuffRecord&) = default;
    virtual ~BuffRecord() = default;

    // Stored fields, in their stored order.
    std::optional<std::string> id;
    int round = 0;
    float val = 0;
    bool needIcon = true;
    bool used = false;
    int layer = 1;
};

}  // namespace Buffs
