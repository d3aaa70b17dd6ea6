#pragma once
// The node base of the visual-scripting runtime. A unit declares its ports in
// Definition(); a graph creates units by class name, calls Define() once and
// connects their ports by name.
//
//   control input   an action run when a flow enters; it returns the control
//                   output through which the flow leaves (or none: the flow ends)
//   control output  leads to at most one control input of another unit
//   value input     pulled within a flow, converted to the port's type; takes
//                   its value from a connection, else from a literal set in the
//                   graph, else from its default (inputs without a default
//                   need a connection)
//   value output    a getter called on every pull
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vscript/Value.h"

namespace vscript {

class Flow;
class Unit;
class ControlOutput;

enum class PortKind { ControlInput, ControlOutput, ValueInput, ValueOutput };

class Port {
public:
    virtual ~Port() = default;
    const std::string& Key() const { return _key; }
    PortKind Kind() const { return _kind; }
    Unit& Owner() const { return *_unit; }

protected:
    Port(Unit& unit, std::string key, PortKind kind) : _unit(&unit), _key(std::move(key)), _kind(kind) {}

private:
    Unit* _unit;
    std::string _key;
    PortKind _kind;
};

class ControlInput : public Port {
public:
    using Action = std::function<ControlOutput*(Flow&)>;
    ControlInput(Unit& u, std::string key, Action a)
        : Port(u, std::move(key), PortKind::ControlInput), _action(std::move(a)) {}
    ControlOutput* Run(Flow& f) const { return _action(f); }

private:
    Action _action;
};

class ControlOutput : public Port {
public:
    ControlOutput(Unit& u, std::string key) : Port(u, std::move(key), PortKind::ControlOutput) {}
    // Where the flow goes on; set when the graph is connected.
    ControlInput* Target() const { return _target; }
    void Connect(ControlInput* in) { _target = in; }

private:
    ControlInput* _target = nullptr;
};

class ValueOutput;

class ValueInput : public Port {
public:
    ValueInput(Unit& u, std::string key, Type type, std::optional<Value> def)
        : Port(u, std::move(key), PortKind::ValueInput), _type(std::move(type)), _default(std::move(def)) {}
    const Type& ValueType() const { return _type; }
    bool HasDefault() const { return _default.has_value(); }
    const std::optional<Value>& Default() const { return _default; }
    // The output this input is connected to, if any.
    ValueOutput* Source() const { return _source; }
    void Connect(ValueOutput* out) { _source = out; }
    // An inline value set by the graph in place of the default.
    const std::optional<Value>& Literal() const { return _literal; }
    void SetLiteral(Value v) { _literal = std::move(v); }

private:
    Type _type;
    std::optional<Value> _default;
    ValueOutput* _source = nullptr;
    std::optional<Value> _literal;
};

class ValueOutput : public Port {
public:
    using Getter = std::function<Value(Flow&)>;
    ValueOutput(Unit& u, std::string key, Type type, Getter g)
        : Port(u, std::move(key), PortKind::ValueOutput), _type(std::move(type)), _getter(std::move(g)) {}
    const Type& ValueType() const { return _type; }
    Value Get(Flow& f) const { return _getter(f); }

private:
    Type _type;
    Getter _getter;
};

class Unit {
public:
    Unit() = default;
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;
    virtual ~Unit() = default;

    // Declares the ports (once; later calls do nothing).
    void Define();
    bool IsDefined() const { return _defined; }

    // The class name the unit was created under, and its node id in the graph.
    const std::string& ClassName() const { return _className; }
    const std::string& Id() const { return _id; }
    void SetIdentity(std::string className, std::string id) {
        _className = std::move(className);
        _id = std::move(id);
    }

    // Every port in declaration order.
    const std::vector<std::unique_ptr<Port>>& Ports() const { return _ports; }
    Port* FindPort(std::string_view key) const;
    template <typename P>
    P* Find(std::string_view key) const {
        return dynamic_cast<P*>(FindPort(key));
    }

    // The declarations: which outputs depend on which inputs, which control
    // input leads on to which control output, which control input sets which
    // value output, and which inputs a control input needs.
    const std::vector<std::pair<ValueInput*, ValueOutput*>>& Dependencies() const { return _dependencies; }
    const std::vector<std::pair<ControlInput*, ControlOutput*>>& Successions() const { return _successions; }
    const std::vector<std::pair<ControlInput*, ValueOutput*>>& Assignments() const { return _assignments; }
    const std::vector<std::pair<ValueInput*, ControlInput*>>& Requirements() const { return _requirements; }

protected:
    virtual void Definition() = 0;

    ControlInput* ControlIn(std::string key, ControlInput::Action action);
    ControlOutput* ControlOut(std::string key);
    // A value input without a default: it needs a connection or a literal.
    ValueInput* ValueIn(std::string key, Type type);
    template <typename T>
    ValueInput* ValueIn(std::string key) {
        return ValueIn(std::move(key), Type::Of<T>());
    }
    // A value input with a default value.
    ValueInput* ValueIn(std::string key, Type type, Value def);
    template <typename T>
    ValueInput* ValueIn(std::string key, T def) {
        return ValueIn(std::move(key), Type::Of<T>(), Value(std::move(def)));
    }
    ValueOutput* ValueOut(std::string key, Type type, ValueOutput::Getter getter);
    template <typename T, typename F>
    ValueOutput* ValueOut(std::string key, F getter) {
        return ValueOut(std::move(key), Type::Of<T>(), [g = std::move(getter)](Flow& f) { return Value(T(g(f))); });
    }

    // `output` depends on `input`.
    void Requirement(ValueInput* input, ValueOutput* output) { _dependencies.emplace_back(input, output); }
    // Entering `input` needs the value of `value`.
    void Requirement(ValueInput* value, ControlInput* input) { _requirements.emplace_back(value, input); }
    void Succession(ControlInput* input, ControlOutput* output) { _successions.emplace_back(input, output); }
    void Assignment(ControlInput* input, ValueOutput* output) { _assignments.emplace_back(input, output); }

private:
    void AddPort(std::unique_ptr<Port> p);

    bool _defined = false;
    std::string _className, _id;
    std::vector<std::unique_ptr<Port>> _ports;
    std::vector<std::pair<ValueInput*, ValueOutput*>> _dependencies;
    std::vector<std::pair<ControlInput*, ControlOutput*>> _successions;
    std::vector<std::pair<ControlInput*, ValueOutput*>> _assignments;
    std::vector<std::pair<ValueInput*, ControlInput*>> _requirements;
};

}  // namespace vscript
