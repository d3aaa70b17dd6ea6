/*
 * Walks a graph as a loop over control inputs: the action of each one returns the control output
 * to leave by, and that output's target is entered next. Values are pulled recursively through the
 * getters of connected outputs. Pulls and nested runs share one depth counter, and the steps of
 * nested runs add up in one step counter, so neither limit can be escaped by nesting. Only the
 * outermost Run catches StepLimit.
 */
#include "platform/vscript/Flow.h"

#include "platform/engine/Log.h"
#include "platform/vscript/Graph.h"

namespace vscript {
namespace {
// A pull or a nested invoke this deep is a cycle in the graph.
constexpr int MAX_DEPTH = 512;

struct Depth {
    explicit Depth(int& d) : d(d) {
        if (++d > MAX_DEPTH) {
            // Undone by hand, because the destructor does not run when the constructor throws.
            --d;
            throw Error("flow nested deeper than " + std::to_string(MAX_DEPTH) + " levels (a cycle in the graph?)");
        }
    }
    ~Depth() { --d; }
    int& d;
};

std::string Where(const Port& p) {
    return "input '" + p.Key() + "' of " + p.Owner().ClassName() +
           (p.Owner().Id().empty() ? std::string() : " (node " + p.Owner().Id() + ")");
}

// Unwinds the whole flow to its outermost Run, which logs it.
class StepLimit : public Error {
public:
    using Error::Error;
};
}  // namespace

Value Flow::GetValue(const ValueInput& in) {
    if (auto src = in.Source()) {
        Value v = Pull(*src);
        // Only the conversion is guarded, so an error from the getter keeps its own text.
        try {
            return Types::Convert(v, in.ValueType());
        } catch (const Error& e) {
            throw Error(Where(in) + ": " + e.what());
        }
    }
    if (in.Literal()) return *in.Literal();
    if (in.Default()) return *in.Default();
    throw Error(Where(in) + " has no value: it needs a connection");
}

Value Flow::Pull(const ValueOutput& out) {
    Depth guard(_depth);
    return out.Get(*this);
}

void Flow::Run(const ControlInput& in) {
    // A nested run has no handler here, so StepLimit passes through it and ends the outer run too.
    if (_running) return Follow(in);
    _running = true;
    try {
        Follow(in);
    } catch (const StepLimit& e) {
        _running = false;
        engine::Log::Error(e.what());
        return;
    } catch (...) {
        _running = false;
        throw;
    }
    _running = false;
}

void Flow::Follow(const ControlInput& in) {
    Depth guard(_depth);
    const ControlInput* at = &in;
    while (at) {
        if (++_steps > MAX_STEPS) {
            const Unit& u = at->Owner();
            std::string graph = _graph && !_graph->Name().empty() ? "graph '" + _graph->Name() + "'" : "a graph";
            throw StepLimit(graph + ": flow stopped after " + std::to_string(MAX_STEPS) + " steps at " + u.ClassName() +
                            (u.Id().empty() ? std::string() : " (node " + u.Id() + ")") +
                            "; its control flow loops");
        }
        ControlOutput* next = at->Run(*this);
        // A null output and an unconnected one both end this walk.
        at = next ? next->Target() : nullptr;
    }
}

void Flow::Invoke(const ControlOutput& out) {
    if (out.Target()) Run(*out.Target());
}

}  // namespace vscript
