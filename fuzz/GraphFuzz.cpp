// Feeds the graph file reader, then runs what it loaded. A text either loads or
// is refused with GraphError; every event of a loaded graph is triggered, and
// each flow must end (the step and depth limits) with nothing but the runtime's
// own vscript::Error escaping.
#include <cstdint>
#include <set>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/vscript/Error.h"
#include "platform/vscript/Graph.h"
#include "platform/vscript/StandardUnits.h"

namespace {
const vscript::UnitRegistry& Registry() {
    static vscript::UnitRegistry* r = [] {
        engine::Log::SetEcho(false);
        auto* reg = new vscript::UnitRegistry;
        vscript::RegisterStandardUnits(*reg);
        return reg;
    }();
    return *r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<vscript::Graph> graph;
    try {
        graph = vscript::Graph::Parse(text, Registry());
    } catch (const vscript::GraphError&) {
        return 0;
    }
    std::set<std::string> events;
    for (const auto& u : graph->Units())
        if (auto* e = dynamic_cast<vscript::CustomEvent*>(u.get())) events.insert(e->EventName());
    for (const auto& name : events) {
        try {
            graph->Trigger(name, {vscript::Value(true), vscript::Value(int32_t{3})});
        } catch (const vscript::Error&) {
        }
    }
    return 0;
}
