#pragma once
// A graph: units stored by class name and connections stored by port names,
// loaded from a small JSON format and run here.
//
//   {
//     "nodes": [
//       {"id": "start", "class": "CustomEvent", "settings": {"name": "go"}},
//       {"id": "get",   "class": "关卡表GetByIndex", "inputs": {"_Index": 0}},
//       {"id": "pos",   "class": "Literal", "settings": {"type": "Vec2", "value": [1, 2]}},
//       {"id": "set",   "class": "关卡表SetByIndex"}
//     ],
//     "connections": [
//       {"from": "start.trigger", "to": "set._in"},
//       {"from": "get._Index",    "to": "set._Index"},
//       {"from": "pos.output",    "to": "set.坐标"}
//     ],
//     "variables": {"count": 0}
//   }
//
// "inputs" sets literal values of inputs that have a default; an input without
// a default takes a connection (a Literal node gives a constant). A connection
// names "node.port"; node ids hold no dot. A value input takes one connection,
// a control output leads to one control input. Load errors are GraphError.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/vscript/Flow.h"
#include "platform/vscript/Unit.h"
#include "platform/vscript/UnitRegistry.h"
#include "platform/vscript/Value.h"

namespace vscript {

class Graph {
public:
    explicit Graph(const UnitRegistry& registry = UnitRegistry::Global()) : _registry(&registry) {}
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    static std::unique_ptr<Graph> Parse(std::string_view text, const UnitRegistry& registry = UnitRegistry::Global());
    static std::unique_ptr<Graph> FromJson(const nlohmann::json& doc,
                                           const UnitRegistry& registry = UnitRegistry::Global());
    static std::unique_ptr<Graph> Load(const std::filesystem::path& file,
                                       const UnitRegistry& registry = UnitRegistry::Global());

    // Building in code, as the loader does.
    Unit& Add(const std::string& id, std::string_view className);
    Unit& Add(const std::string& id, std::string_view className, const nlohmann::json& settings);
    void Connect(std::string_view fromNode, std::string_view fromPort, std::string_view toNode,
                 std::string_view toPort);
    void SetLiteral(std::string_view node, std::string_view input, const nlohmann::json& value);

    // The graph's name in error lines: its file for a loaded graph.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Unit* Find(std::string_view id) const;
    Unit& At(std::string_view id) const;  // throws GraphError
    template <typename U>
    U& As(std::string_view id) const {
        auto* u = dynamic_cast<U*>(&At(id));
        if (!u) throw GraphError("node " + std::string(id) + " is not of the asked class");
        return *u;
    }
    const std::vector<std::unique_ptr<Unit>>& Units() const { return _units; }

    // Starts a flow at every CustomEvent unit of that name, in node order, with
    // the arguments as its outputs; returns how many started.
    int Trigger(std::string_view eventName, const std::vector<Value>& args = {});
    // Starts a flow at a control input.
    void Enter(std::string_view node, std::string_view controlInput);
    // Pulls a value output in a fresh flow.
    Value Pull(std::string_view node, std::string_view output);

    // Graph variables (GetVariable / SetVariable units).
    bool HasVariable(std::string_view name) const;
    const Value& GetVariable(std::string_view name) const;  // throws Error when unset
    void SetVariable(const std::string& name, Value v) { _variables.insert_or_assign(name, std::move(v)); }

private:
    Port& PortOf(std::string_view node, std::string_view port) const;

    const UnitRegistry* _registry;
    std::string _name;
    std::vector<std::unique_ptr<Unit>> _units;
    std::map<std::string, Unit*, std::less<>> _byId;
    std::map<std::string, Value, std::less<>> _variables;
};

}  // namespace vscript
