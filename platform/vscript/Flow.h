#pragma once
// One run through a graph: entered at a control input, it follows the control
// outputs that the actions return, and pulls value inputs on demand. Nothing is
// cached between pulls: every pull calls the connected output's getter again.
#include <string>

#include "platform/vscript/Error.h"
#include "platform/vscript/Unit.h"
#include "platform/vscript/Value.h"

namespace vscript {

class Graph;

class Flow {
public:
    // Control inputs one flow may enter; a graph whose control flow loops would
    // otherwise never give the frame back.
    static constexpr int MAX_STEPS = 100000;

    explicit Flow(Graph* graph = nullptr) : _graph(graph) {}

    Graph* Owner() const { return _graph; }

    // The value of an input converted to the input's type: from its connection,
    // else its literal, else its default. Throws Error when it has none.
    Value GetValue(const ValueInput& in);
    template <typename T>
    T GetValue(const ValueInput& in) {
        Value v = GetValue(in);
        if (auto p = v.Get<T>()) return *p;
        return ValueAs<T>(v);
    }
    // Whether the input is connected to an output (a literal is no connection).
    bool IsConnected(const ValueInput& in) const { return in.Source() != nullptr; }

    // Calls an output's getter within this flow.
    Value Pull(const ValueOutput& out);

    // Enters a control input and follows the flow until it ends. Errors of
    // actions and getters propagate to the caller unchanged. Past MAX_STEPS the
    // whole flow stops: one error is logged, naming the graph and the unit, and
    // the outermost Run returns.
    void Run(const ControlInput& in);
    // Goes on through a control output (for units with several exits).
    void Invoke(const ControlOutput& out);

private:
    void Follow(const ControlInput& in);

    Graph* _graph;
    int _depth = 0;
    int _steps = 0;
    bool _running = false;
};

}  // namespace vscript
