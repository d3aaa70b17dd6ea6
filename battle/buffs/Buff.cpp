#include "battle/buffs/Buff.h"

#include "battle/buffs/BuffIcon.h"

namespace Buffs {

Buff::Buff() = default;

Buff::Buff(const std::string&, int, bool, float, int) {}

Buff::~Buff() {
    if (BuffIcon* icon = _icon.Get()) icon->ForgetBuff();
}

BuffIcon* Buff::Icon() const { return _icon.Get(); }

void Buff::AftOnUse() {}

void Buff::Clone(const BuffRecord&) {}

std::shared_ptr<BuffRecord> Buff::ToRecord() const {
    return std::make_shared<BuffRecord>(static_cast<const BuffRecord&>(*this));
}

void Buff::ResetIcon() {}

void Buff::RestartIconAnim() {}

void Buff::CreateIcon() {}

void Buff::RmIcon(bool) {}

void Buff::OnRemove(bool) {}

}  // namespace Buffs
