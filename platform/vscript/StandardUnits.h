#pragma once
// The units every graph can use, registered in the global registry:
//
//   CustomEvent  settings {"name": text, "args": n}: control output "trigger",
//                value outputs "arg0".."arg<n-1>" (any); started by Graph::Trigger
//   Literal      settings {"type": type name, "value": literal}: value output "output"
//   Branch       "enter", "condition" (bool, default false) -> "ifTrue" / "ifFalse"
//   Sequence     settings {"steps": n}: "enter" -> "0".."<n-1>" one after another
//   GetVariable  settings {"name": text}: value output "value" (the graph variable)
//   SetVariable  settings {"name": text}: "assign" -> "assigned", value input
//                "input" (any, needs a connection), value output "output"
#include <string>
#include <vector>

#include "platform/vscript/Unit.h"
#include "platform/vscript/UnitRegistry.h"

namespace vscript {

class CustomEvent : public Unit {
public:
    CustomEvent(std::string name, int argCount) : _name(std::move(name)), _argCount(argCount) {}
    const std::string& EventName() const { return _name; }
    // Runs the flow from "trigger" with these arguments on the outputs.
    void Fire(Flow& flow, const std::vector<Value>& args);

protected:
    void Definition() override;

private:
    std::string _name;
    int _argCount;
    std::vector<Value> _args;
    ControlOutput* _trigger = nullptr;
};

void RegisterStandardUnits(UnitRegistry& registry);

}  // namespace vscript
