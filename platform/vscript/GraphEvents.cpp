/*
 * Keeps one process-wide list of listeners and hands raised events to them, then to the graphs of
 * the graph machines concerned. Custom and flow events share the list and are told apart by kind,
 * target and name. Handlers may subscribe, unsubscribe or destroy objects during delivery, so it
 * works on a snapshot and checks the target again before going on to the graphs.
 */
#include "platform/vscript/GraphEvents.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace vscript {
namespace {

struct Listener {
    engine::HandlerId id;
    GraphEventKind kind;
    engine::Handle<engine::Object> target;
    std::string name;
    EventHandler handler;
    bool live = true;
};

struct EventsState {
    std::vector<std::shared_ptr<Listener>> listeners;
    engine::HandlerId nextId = 0;
    engine::Event<const RaisedEvent&> onRaised;
};
// Created on first use and never destroyed, so it can be used during the start and exit of the
// program, whatever the order of static objects.
EventsState& S() {
    static EventsState& s = *new EventsState;
    return s;
}
// The comma expression exists to run the registration during static initialization; the bool
// itself carries no information.
const bool registered = (engine::World::OnReset([] { GraphEvents::Reset(); }), true);

void Prune() {
    std::erase_if(S().listeners, [](const auto& l) { return !l->live || l->target.IsNull(); });
}

// Returns 0 when nothing was subscribed. Real ids start at 1, because the counter is raised before
// use.
engine::HandlerId Add(GraphEventKind kind, const engine::Object* target, std::string name, EventHandler h) {
    if (!target || !h) return 0;
    auto& s = S();
    Prune();
    auto l = std::make_shared<Listener>(Listener{++s.nextId, kind, target, std::move(name), std::move(h)});
    s.listeners.push_back(std::move(l));
    return s.nextId;
}

void Deliver(GraphEventKind kind, const engine::Object* target, const std::string& name, const EventArgs& args) {
    engine::Handle<engine::Object> ref(target);
    // Copies the pointers, not the listeners: one removed meanwhile shows live as false here and
    // is skipped, while one added meanwhile waits for the next event. The copy also keeps a
    // running handler alive after it is pruned.
    auto snapshot = S().listeners;  // listeners may subscribe or leave meanwhile
    for (auto& l : snapshot)
        if (l->live && l->kind == kind && l->target == ref && l->name == name) l->handler(args);
}

}  // namespace

void GraphMachine::TriggerFlowEvent(const std::string& name, EventArgs args) {
    GraphEvents::RaiseFlow(this, name, std::move(args));
}

void GraphEvents::Raise(engine::SceneObject* target, const std::string& name, EventArgs args) {
    if (!target) {
        engine::Log::Error("custom event '" + name + "' raised on no object");
        return;
    }
    bool deliver = target->ActiveInHierarchy();
    S().onRaised.Invoke(RaisedEvent{GraphEventKind::Custom, target, name, args, deliver});
    if (!deliver) return;
    engine::ObjectRef ref(target);
    Deliver(GraphEventKind::Custom, target, name, args);
    // A handler may have destroyed the target, so its components are read only if the handle still
    // holds.
    if (!ref) return;
    for (auto* m : target->GetComponents<GraphMachine>())
        if (m->IsActiveAndEnabled() && m->GetGraph()) m->GetGraph()->Trigger(name, args);
}

void GraphEvents::RaiseFlow(GraphMachine* machine, const std::string& name, EventArgs args) {
    if (!machine) {
        engine::Log::Error("flow event '" + name + "' raised on no graph machine");
        return;
    }
    bool deliver = machine->IsActiveAndEnabled();
    S().onRaised.Invoke(RaisedEvent{GraphEventKind::Flow, machine->Owner(), name, args, deliver});
    if (!deliver) return;
    engine::Handle<GraphMachine> ref(machine);
    Deliver(GraphEventKind::Flow, machine, name, args);
    if (ref && machine->GetGraph()) machine->GetGraph()->Trigger(name, args);
}

engine::HandlerId GraphEvents::OnCustom(engine::SceneObject* target, std::string name, EventHandler handler) {
    return Add(GraphEventKind::Custom, target, std::move(name), std::move(handler));
}

engine::HandlerId GraphEvents::OnFlow(GraphMachine* machine, std::string name, EventHandler handler) {
    return Add(GraphEventKind::Flow, machine, std::move(name), std::move(handler));
}

void GraphEvents::Remove(engine::HandlerId id) {
    // Clearing the flag reaches snapshots of deliveries in progress, which erasing from the list
    // alone would not.
    for (auto& l : S().listeners)
        if (l->id == id) l->live = false;
    Prune();
}

size_t GraphEvents::ListenerCount() {
    Prune();
    return S().listeners.size();
}

engine::Event<const RaisedEvent&>& GraphEvents::OnRaised() { return S().onRaised; }

void GraphEvents::Reset() {
    auto& s = S();
    // The id counter is left alone, so an id from before the reset cannot remove a later listener.
    for (auto& l : s.listeners) l->live = false;
    s.listeners.clear();
    s.onRaised.Clear();
}

}  // namespace vscript
