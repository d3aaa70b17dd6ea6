#pragma once
// Graph events: named custom events raised on scene objects, and flow events
// raised on a graph machine. Listeners subscribe by object (or machine) and
// name; scene/flows/ is where the game's graphs do so.
//
// Delivery is immediate: the listeners of that object and name, in order of
// subscription, then the graph of every graph machine on the object (through
// Graph::Trigger). As with graphs in the scene, nothing is delivered while the
// object is inactive in the hierarchy (or the machine disabled). A listener
// ends with its object. OnRaised sees every raise, delivered or not.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/vscript/Graph.h"
#include "platform/vscript/Value.h"

namespace vscript {

using EventArgs = std::vector<Value>;
using EventHandler = std::function<void(const EventArgs&)>;

// Runs a graph on its object and receives the flow events raised on it.
class GraphMachine : public engine::Component {
public:
    void SetGraph(std::shared_ptr<Graph> graph) { _graph = std::move(graph); }
    Graph* GetGraph() const { return _graph.get(); }
    void TriggerFlowEvent(const std::string& name, EventArgs args = {});

private:
    std::shared_ptr<Graph> _graph;
};

enum class GraphEventKind { Custom, Flow };

struct RaisedEvent {
    GraphEventKind kind;
    engine::ObjectRef target;  // the object (for a flow event, the machine's object)
    std::string name;
    EventArgs args;
    bool delivered;
};

class GraphEvents {
public:
    // A custom event on a scene object. A null target is reported as an error.
    static void Raise(engine::SceneObject* target, const std::string& name, EventArgs args = {});
    static engine::HandlerId OnCustom(engine::SceneObject* target, std::string name, EventHandler handler);
    // A flow event on a graph machine.
    static void RaiseFlow(GraphMachine* machine, const std::string& name, EventArgs args = {});
    static engine::HandlerId OnFlow(GraphMachine* machine, std::string name, EventHandler handler);
    static void Remove(engine::HandlerId id);
    static size_t ListenerCount();

    static engine::Event<const RaisedEvent&>& OnRaised();
    static void Reset();
};

}  // namespace vscript
