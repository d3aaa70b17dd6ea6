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
//
// Layers above make units of their own operations with CallUnit: a flow unit
// ("enter" -> "exit") or a data unit that calls a function with the values of
// its inputs and offers what it returns as "result".
#include <functional>
#include <optional>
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

class CallUnit : public Unit {
public:
    struct Input {
        std::string key;
        Type type;
        std::optional<Value> def = std::nullopt;  // none: the input needs a connection
    };
    using Fn = std::function<Value(Flow&, const std::vector<Value>& args)>;
    enum class Mode { Action, Function };

    CallUnit(Mode mode, std::vector<Input> inputs, std::optional<Type> result, Fn fn)
        : _mode(mode), _inputs(std::move(inputs)), _result(std::move(result)), _fn(std::move(fn)) {}

protected:
    void Definition() override;

private:
    std::vector<Value> Args(Flow& flow);

    Mode _mode;
    std::vector<Input> _inputs;
    std::optional<Type> _result;
    Fn _fn;
    std::vector<ValueInput*> _ports;
    ControlOutput* _exit = nullptr;
    Value _last;
};

// A flow unit: entering "enter" calls fn with the inputs' values, keeps what
// it returns on "result" (when a result type is given) and leaves by "exit".
void RegisterAction(UnitRegistry& registry, std::string className, std::vector<CallUnit::Input> inputs,
                    std::optional<Type> result, CallUnit::Fn fn);
// A data unit: every pull of "result" calls fn with the inputs' values.
void RegisterFunction(UnitRegistry& registry, std::string className, std::vector<CallUnit::Input> inputs, Type result,
                      CallUnit::Fn fn);

void RegisterStandardUnits(UnitRegistry& registry);

}  // namespace vscript
