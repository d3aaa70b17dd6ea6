/*
 * Builds a graph from JSON or from code and starts flows in it. The loaders go through the same
 * Add, SetLiteral and Connect calls as code does, so both ways pass the same checks. The graph
 * owns its units, an id map points at them, and the connections live in the ports. Every flow
 * started here is a fresh one that points back at this graph, so what lasts from one run to the
 * next is the graph variables and whatever the units themselves keep.
 */
#include "platform/vscript/Graph.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/vscript/Error.h"
#include "platform/vscript/StandardUnits.h"

namespace vscript {
namespace {
using json = nlohmann::json;

// Splits at the first dot. Node ids hold none, so a port key may: "a.b.c" gives node "a" and port
// "b.c". Texts such as "a", ".b" and "a." are refused, because one of the two names would be
// missing.
std::pair<std::string, std::string> SplitEnd(const json& j, const char* what) {
    if (!j.is_string()) throw GraphError(std::string("connection '") + what + "' must be a \"node.port\" text");
    auto s = j.get<std::string>();
    auto dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
        throw GraphError(std::string("connection '") + what + "' must be \"node.port\", got \"" + s + "\"");
    return {s.substr(0, dot), s.substr(dot + 1)};
}

std::string PortName(const Port& p) { return p.Owner().Id() + "." + p.Key(); }
}  // namespace

std::unique_ptr<Graph> Graph::Parse(std::string_view text, const UnitRegistry& registry) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw GraphError(std::string("graph is not valid JSON: ") + e.what());
    }
    return FromJson(doc, registry);
}

std::unique_ptr<Graph> Graph::Load(const std::filesystem::path& file, const UnitRegistry& registry) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw GraphError("cannot open graph file " + file.string());
    std::stringstream ss;
    ss << in.rdbuf();
    // Parse knows nothing of the file, so its errors get the path put in front here. The name is
    // set after a successful parse and then appears in the step limit message of flows.
    try {
        auto g = Parse(ss.str(), registry);
        g->SetName(file.string());
        return g;
    } catch (const GraphError& e) {
        throw GraphError(file.string() + ": " + e.what());
    }
}

// Works in a fixed order: a node must exist before its literals are set, and all nodes must exist
// before the first connection is made, since both look units up by id. A throw at any point drops
// the half-built graph with its unique_ptr, so the caller gets a complete graph or an error.
std::unique_ptr<Graph> Graph::FromJson(const json& doc, const UnitRegistry& registry) {
    if (!doc.is_object()) throw GraphError("a graph is a JSON object");
    // An unknown member fails the load, so a misspelt "conections" is reported and not silently
    // ignored.
    for (auto& [k, v] : doc.items())
        if (k != "nodes" && k != "connections" && k != "variables") throw GraphError("unknown graph member \"" + k + "\"");
    auto g = std::make_unique<Graph>(registry);
    // Stands in for an absent list and must outlive the references below. The contains test comes
    // first because operator[] on a const json must not be used with a missing key.
    const json none = json::array();
    const json& nodes = doc.contains("nodes") ? doc["nodes"] : none;
    if (!nodes.is_array()) throw GraphError("\"nodes\" must be an array");
    for (auto& n : nodes) {
        if (!n.is_object() || !n.contains("id") || !n["id"].is_string() || !n.contains("class") ||
            !n["class"].is_string())
            throw GraphError("every node needs a text \"id\" and \"class\": " + n.dump());
        for (auto& [k, v] : n.items())
            if (k != "id" && k != "class" && k != "settings" && k != "inputs")
                throw GraphError("node " + n["id"].get<std::string>() + ": unknown member \"" + k + "\"");
        const auto id = n["id"].get<std::string>();
        g->Add(id, n["class"].get<std::string>(), n.value("settings", json::object()));
        if (n.contains("inputs")) {
            if (!n["inputs"].is_object()) throw GraphError("node " + id + ": \"inputs\" must be an object");
            for (auto& [port, value] : n["inputs"].items()) g->SetLiteral(id, port, value);
        }
    }
    const json& conns = doc.contains("connections") ? doc["connections"] : none;
    if (!conns.is_array()) throw GraphError("\"connections\" must be an array");
    for (auto& c : conns) {
        if (!c.is_object() || !c.contains("from") || !c.contains("to"))
            throw GraphError("every connection needs \"from\" and \"to\": " + c.dump());
        auto [fn, fp] = SplitEnd(c["from"], "from");
        auto [tn, tp] = SplitEnd(c["to"], "to");
        g->Connect(fn, fp, tn, tp);
    }
    if (doc.contains("variables")) {
        if (!doc["variables"].is_object()) throw GraphError("\"variables\" must be an object");
        for (auto& [name, value] : doc["variables"].items()) {
            try {
                // Variables have no declared type, so the JSON value is read as Any.
                g->SetVariable(name, Types::ParseLiteral(Type::Any(), value));
            } catch (const Error& e) {
                throw GraphError("variable " + name + ": " + e.what());
            }
        }
    }
    return g;
}

Unit& Graph::Add(const std::string& id, std::string_view className) { return Add(id, className, json::object()); }

Unit& Graph::Add(const std::string& id, std::string_view className, const json& settings) {
    // An id with a dot could not be addressed from a connection, which takes everything before the
    // first dot as the node.
    if (id.empty() || id.find('.') != std::string::npos)
        throw GraphError("node id \"" + id + "\" must be non-empty and hold no dot");
    if (_byId.count(id)) throw GraphError("two nodes have the id " + id);
    std::unique_ptr<Unit> u;
    try {
        u = _registry->Create(className, settings, id);
    } catch (const GraphError& e) {
        throw GraphError("node " + id + ": " + e.what());
    }
    // The reference and the pointer in the id map stay good when the vector grows, because only
    // the unique_ptr moves and the unit keeps its heap address.
    Unit& ref = *u;
    _byId.emplace(id, u.get());
    _units.push_back(std::move(u));
    return ref;
}

Unit* Graph::Find(std::string_view id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

Unit& Graph::At(std::string_view id) const {
    auto u = Find(id);
    if (!u) throw GraphError("no node with the id " + std::string(id));
    return *u;
}

Port& Graph::PortOf(std::string_view node, std::string_view port) const {
    Unit& u = At(node);
    auto p = u.FindPort(port);
    if (!p) throw GraphError("node " + std::string(node) + " (" + u.ClassName() + ") has no port '" + std::string(port) + "'");
    return *p;
}

// A link is stored on one side only: on the output for control, on the input for values. The check
// for an existing link therefore looks at that side. Several control outputs may lead to one
// control input, and one value output may feed several value inputs. The casts rely on the kind
// tests before them.
void Graph::Connect(std::string_view fromNode, std::string_view fromPort, std::string_view toNode,
                    std::string_view toPort) {
    Port& from = PortOf(fromNode, fromPort);
    Port& to = PortOf(toNode, toPort);
    const std::string what = "connection " + PortName(from) + " -> " + PortName(to);
    if (from.Kind() == PortKind::ControlOutput && to.Kind() == PortKind::ControlInput) {
        auto& out = static_cast<ControlOutput&>(from);
        if (out.Target()) throw GraphError(what + ": " + PortName(from) + " already leads to " + PortName(*out.Target()));
        out.Connect(&static_cast<ControlInput&>(to));
        return;
    }
    if (from.Kind() == PortKind::ValueOutput && to.Kind() == PortKind::ValueInput) {
        auto& out = static_cast<ValueOutput&>(from);
        auto& in = static_cast<ValueInput&>(to);
        if (in.Source()) throw GraphError(what + ": " + PortName(to) + " is already connected to " + PortName(*in.Source()));
        // Compares the declared types while the graph is built. The value itself is converted
        // later in Flow::GetValue, which can still fail for a particular value.
        if (!Types::CanConvert(out.ValueType(), in.ValueType()))
            throw GraphError(what + ": " + out.ValueType().Name() + " does not fit " + in.ValueType().Name());
        in.Connect(&out);
        return;
    }
    throw GraphError(what + ": a connection goes from a control output to a control input, or from a value output "
                            "to a value input");
}

void Graph::SetLiteral(std::string_view node, std::string_view input, const json& value) {
    Port& p = PortOf(node, input);
    const std::string what = "node " + std::string(node) + " input '" + std::string(input) + "'";
    if (p.Kind() != PortKind::ValueInput) throw GraphError(what + ": only value inputs take literal values");
    auto& in = static_cast<ValueInput&>(p);
    if (!in.HasDefault())
        throw GraphError(what + " has no default value, so it takes a connection (a Literal node gives a constant)");
    try {
        in.SetLiteral(Types::ParseLiteral(in.ValueType(), value));
    } catch (const GraphError&) {
        throw;
    } catch (const Error& e) {
        throw GraphError(what + ": " + e.what());
    }
}

// Gives each matching event its own flow, so depth and steps start at zero for each of them. With
// two events named "go", both fire in the order their nodes were added and the result is 2; with
// none it is 0. An error thrown by one flow leaves the loop, and the events after it do not fire.
int Graph::Trigger(std::string_view eventName, const std::vector<Value>& args) {
    // Collect first: a flow may not change the unit list, but keep the order fixed.
    std::vector<CustomEvent*> targets;
    for (auto& u : _units)
        if (auto e = dynamic_cast<CustomEvent*>(u.get()); e && e->EventName() == eventName) targets.push_back(e);
    for (auto* e : targets) {
        Flow f(this);
        e->Fire(f, args);
    }
    return static_cast<int>(targets.size());
}

void Graph::Enter(std::string_view node, std::string_view controlInput) {
    Port& p = PortOf(node, controlInput);
    if (p.Kind() != PortKind::ControlInput)
        throw GraphError("port " + PortName(p) + " is not a control input");
    // The flow gets this graph as its owner, which the variable units need to find their values.
    Flow f(this);
    f.Run(static_cast<ControlInput&>(p));
}

Value Graph::Pull(std::string_view node, std::string_view output) {
    Port& p = PortOf(node, output);
    if (p.Kind() != PortKind::ValueOutput) throw GraphError("port " + PortName(p) + " is not a value output");
    Flow f(this);
    return f.Pull(static_cast<ValueOutput&>(p));
}

bool Graph::HasVariable(std::string_view name) const { return _variables.find(name) != _variables.end(); }

// The reference points into the map, so a later SetVariable of the same name changes the value
// behind it. Copy it to keep the old one.
const Value& Graph::GetVariable(std::string_view name) const {
    auto it = _variables.find(name);
    if (it == _variables.end()) throw Error("graph variable '" + std::string(name) + "' is not set");
    return it->second;
}

}  // namespace vscript
