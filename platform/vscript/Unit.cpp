/*
 * Declares a unit's ports and finds them by key. Define() runs the subclass's Definition(), whose
 * port calls each build a port and pass it to AddPort(), which makes the unit its owner. The raw
 * pointers handed back last as long as the unit, because a growing list moves the owning pointers
 * and not the ports.
 */
#include "platform/vscript/Unit.h"

#include "platform/vscript/Error.h"

namespace vscript {

void Unit::Define() {
    if (_defined) return;
    // Set before Definition() runs, so a nested Define() returns at once.
    _defined = true;
    Definition();
}

Port* Unit::FindPort(std::string_view key) const {
    for (auto& p : _ports)
        if (p->Key() == key) return p.get();
    return nullptr;
}

void Unit::AddPort(std::unique_ptr<Port> p) {
    // Keys are shared by all port kinds: a control input and a value output cannot both be "x".
    if (FindPort(p->Key())) throw Error("unit " + _className + " declares the port '" + p->Key() + "' twice");
    _ports.push_back(std::move(p));
}

ControlInput* Unit::ControlIn(std::string key, ControlInput::Action action) {
    auto p = std::make_unique<ControlInput>(*this, std::move(key), std::move(action));
    auto raw = p.get();
    AddPort(std::move(p));
    return raw;
}

ControlOutput* Unit::ControlOut(std::string key) {
    auto p = std::make_unique<ControlOutput>(*this, std::move(key));
    auto raw = p.get();
    AddPort(std::move(p));
    return raw;
}

ValueInput* Unit::ValueIn(std::string key, Type type) {
    auto p = std::make_unique<ValueInput>(*this, std::move(key), std::move(type), std::nullopt);
    auto raw = p.get();
    AddPort(std::move(p));
    return raw;
}

ValueInput* Unit::ValueIn(std::string key, Type type, Value def) {
    // Converts while `type` is still intact; a default that does not fit throws here, and int 1 on
    // a float port is stored as 1.0f.
    def = Types::Convert(def, type);
    auto p = std::make_unique<ValueInput>(*this, std::move(key), std::move(type), std::move(def));
    auto raw = p.get();
    AddPort(std::move(p));
    return raw;
}

ValueOutput* Unit::ValueOut(std::string key, Type type, ValueOutput::Getter getter) {
    auto p = std::make_unique<ValueOutput>(*this, std::move(key), std::move(type), std::move(getter));
    auto raw = p.get();
    AddPort(std::move(p));
    return raw;
}

}  // namespace vscript
