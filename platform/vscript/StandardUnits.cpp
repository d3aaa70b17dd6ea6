/*
 * Defines the built-in units and the generic CallUnit wrapper, and registers factories for them by
 * class name. A factory checks the settings when a node is created; Definition then declares the
 * ports and the lambdas behind them. Those lambdas run later, inside a flow, and reach the ports
 * through member pointers. What a unit keeps between calls, such as event arguments or the last
 * result of an action, belongs to the unit and not to the flow.
 */
#include "platform/vscript/StandardUnits.h"

#include "platform/vscript/Flow.h"
#include "platform/vscript/Graph.h"

namespace vscript {
namespace {
using json = nlohmann::json;

std::string TextSetting(const json& s, const char* key) {
    if (!s.contains(key) || !s[key].is_string() || s[key].get<std::string>().empty())
        throw Error(std::string("needs the setting \"") + key + "\" (a non-empty text)");
    return s[key].get<std::string>();
}

// An absent setting gives the default, while a present one must be an integer from 0 to 64: 2.0 is
// refused as a float, and 65 as too large. The range test reads 64 bits, so a large number is not
// cut down to int before it is checked.
int CountSetting(const json& s, const char* key, int def) {
    if (!s.contains(key)) return def;
    if (!s[key].is_number_integer() || s[key].get<int64_t>() < 0 || s[key].get<int64_t>() > 64)
        throw Error(std::string("the setting \"") + key + "\" must be an integer from 0 to 64");
    return s[key].get<int>();
}

// A Flow can be built without a graph, and then there is nowhere to look variables up.
Graph& GraphOf(Flow& f) {
    if (!f.Owner()) throw Error("graph variables need a flow of a graph");
    return *f.Owner();
}

class Literal : public Unit {
public:
    Literal(Type type, Value value) : _type(std::move(type)), _value(std::move(value)) {}

protected:
    void Definition() override {
        ValueOut("output", _type, [this](Flow&) { return _value; });
    }

private:
    Type _type;
    Value _value;
};

class Branch : public Unit {
protected:
    void Definition() override {
        // The lambda reads the members when the unit is entered, not when it is declared, so it
        // may name ports that are created further down. Without a connection or a literal the
        // condition is false and the flow leaves by ifFalse.
        auto enter = ControlIn("enter", [this](Flow& f) { return f.GetValue<bool>(*_condition) ? _true : _false; });
        _condition = ValueIn<bool>("condition", false);
        _true = ControlOut("ifTrue");
        _false = ControlOut("ifFalse");
        Requirement(_condition, enter);
        Succession(enter, _true);
        Succession(enter, _false);
    }

private:
    ValueInput* _condition = nullptr;
    ControlOutput *_true = nullptr, *_false = nullptr;
};

class Sequence : public Unit {
public:
    explicit Sequence(int steps) : _steps(steps) {}

protected:
    void Definition() override {
        auto enter = ControlIn("enter", [this](Flow& f) -> ControlOutput* {
            // Each exit runs to its end before the next one starts, and all of them count towards
            // the step limit of the same flow. Unconnected exits do nothing. The null returned
            // afterwards ends the path, since the exits have already been followed.
            for (auto* o : _outs) f.Invoke(*o);
            return nullptr;
        });
        for (int i = 0; i < _steps; ++i) {
            // Ports are keyed by number: two steps give "0" and "1".
            _outs.push_back(ControlOut(std::to_string(i)));
            Succession(enter, _outs.back());
        }
    }

private:
    int _steps;
    std::vector<ControlOutput*> _outs;
};

class GetVariable : public Unit {
public:
    explicit GetVariable(std::string name) : _name(std::move(name)) {}

protected:
    void Definition() override {
        ValueOut("value", Type::Any(), [this](Flow& f) { return GraphOf(f).GetVariable(_name); });
    }

private:
    std::string _name;
};

class SetVariable : public Unit {
public:
    explicit SetVariable(std::string name) : _name(std::move(name)) {}

protected:
    void Definition() override {
        auto assign = ControlIn("assign", [this](Flow& f) {
            // The input is pulled before the variable is written, so a graph can count up by
            // feeding a value computed from the old one.
            GraphOf(f).SetVariable(_name, f.GetValue(*_input));
            return _assigned;
        });
        _assigned = ControlOut("assigned");
        _input = ValueIn("input", Type::Any());
        // Reads the variable anew on each pull, so after another unit has written the same name,
        // this output shows that newer value and not the one assigned here.
        auto out = ValueOut("output", Type::Any(), [this](Flow& f) { return GraphOf(f).GetVariable(_name); });
        Requirement(_input, assign);
        Succession(assign, _assigned);
        Assignment(assign, out);
    }

private:
    std::string _name;
    ValueInput* _input = nullptr;
    ControlOutput* _assigned = nullptr;
};

}  // namespace

// Declares one output per expected argument: a count of 2 gives arg0 and arg1. If the event is
// raised with one value, arg0 works and arg1 throws, but only when something pulls it. Surplus
// values are stored and have no output.
void CustomEvent::Definition() {
    _trigger = ControlOut("trigger");
    for (int i = 0; i < _argCount; ++i)
        ValueOut("arg" + std::to_string(i), Type::Any(), [this, i](Flow&) -> Value {
            if (static_cast<size_t>(i) < _args.size()) return _args[i];
            throw Error("event " + _name + " was raised without argument " + std::to_string(i));
        });
}

void CustomEvent::Fire(Flow& flow, const std::vector<Value>& args) {
    // Stored before the flow starts, because the argument getters read them from the unit. They
    // stay until the next Fire replaces them.
    _args = args;
    flow.Invoke(*_trigger);
}

// Pulls the inputs in the order they were declared, so args[i] belongs to the i-th entry of the
// input list. An error in one pull stops the call before the function runs.
std::vector<Value> CallUnit::Args(Flow& flow) {
    std::vector<Value> args;
    args.reserve(_ports.size());
    for (auto* p : _ports) args.push_back(flow.GetValue(*p));
    return args;
}

// An action gets control ports and runs when it is entered; its result output then repeats the
// stored value, however often it is pulled. A function has no control ports and is called again,
// with freshly pulled inputs, on each pull of its result: three pulls mean three calls.
void CallUnit::Definition() {
    ControlInput* enter = nullptr;
    if (_mode == Mode::Action) {
        enter = ControlIn("enter", [this](Flow& f) {
            auto args = Args(f);
            _last = _fn(f, args);
            return _exit;
        });
        _exit = ControlOut("exit");
        Succession(enter, _exit);
    }
    for (auto& in : _inputs) {
        // An input without a default gets a port without one, which Graph::SetLiteral refuses, so
        // it has to be connected.
        _ports.push_back(in.def ? ValueIn(in.key, in.type, *in.def) : ValueIn(in.key, in.type));
        if (enter) Requirement(_ports.back(), enter);
    }
    if (!_result) return;
    if (_mode == Mode::Action) {
        auto out = ValueOut("result", *_result, [this](Flow&) -> Value {
            if (!_last.HasValue()) throw Error(ClassName() + " has not run yet, so it has no result");
            return _last;
        });
        // The mode is the same as above, so enter has been set here.
        Assignment(enter, out);
    } else {
        auto out = ValueOut("result", *_result, [this](Flow& f) { return _fn(f, Args(f)); });
        for (auto* p : _ports) Requirement(p, out);
    }
}

// The factory keeps the inputs, result type and function, and builds each unit of this class from
// them. Node settings are ignored. Without a result type the units get no result output.
void RegisterAction(UnitRegistry& registry, std::string className, std::vector<CallUnit::Input> inputs,
                    std::optional<Type> result, CallUnit::Fn fn) {
    registry.Register(std::move(className), [inputs = std::move(inputs), result = std::move(result),
                                             fn = std::move(fn)](const json&) {
        return std::make_unique<CallUnit>(CallUnit::Mode::Action, inputs, result, fn);
    });
}

void RegisterFunction(UnitRegistry& registry, std::string className, std::vector<CallUnit::Input> inputs, Type result,
                      CallUnit::Fn fn) {
    registry.Register(std::move(className),
                      [inputs = std::move(inputs), result = std::move(result), fn = std::move(fn)](const json&) {
                          return std::make_unique<CallUnit>(CallUnit::Mode::Function, inputs, result, fn);
                      });
}

void RegisterStandardUnits(UnitRegistry& r) {
    r.Register("CustomEvent", [](const json& s) {
        return std::make_unique<CustomEvent>(TextSetting(s, "name"), CountSetting(s, "args", 0));
    });
    r.Register("Literal", [](const json& s) {
        Type t = Types::Find(TextSetting(s, "type"));
        if (!s.contains("value")) throw Error("needs the setting \"value\"");
        // The value is parsed when the node is created, so one that does not fit its type fails
        // there and not when a flow first pulls it.
        return std::make_unique<Literal>(t, Types::ParseLiteral(t, s["value"]));
    });
    r.Register<Branch>("Branch");
    r.Register("Sequence", [](const json& s) { return std::make_unique<Sequence>(CountSetting(s, "steps", 2)); });
    r.Register("GetVariable", [](const json& s) { return std::make_unique<GetVariable>(TextSetting(s, "name")); });
    r.Register("SetVariable", [](const json& s) { return std::make_unique<SetVariable>(TextSetting(s, "name")); });
}

}  // namespace vscript
