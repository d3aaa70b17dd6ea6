/*
 * Keeps alerts and their handlers in one function-local static, records each alert before telling
 * the handlers, and drops both through a hook given to World::OnReset.
 */
#include "platform/engine/Alerts.h"

#include "platform/engine/World.h"

namespace engine {
namespace {
struct AlertState {
    Event<const Alert&> onAlert;
    std::vector<Alert> all;
};
AlertState& State() {
    static AlertState s;
    return s;
}
const bool registered = (World::OnReset([] { Alerts::Reset(); }), true);
}  // namespace

void Alerts::Raise(AlertKind kind, std::string_view text) {
    State().all.push_back(Alert{kind, std::string(text)});
    // Handlers get a copy, because one that raises another alert grows the vector and may move its
    // elements, leaving a reference into it dangling.
    Alert copy = State().all.back();
    State().onAlert.Invoke(copy);
}
Event<const Alert&>& Alerts::OnAlert() { return State().onAlert; }
const std::vector<Alert>& Alerts::All() { return State().all; }
bool Alerts::Any(AlertKind kind) {
    for (const auto& a : State().all)
        if (a.kind == kind) return true;
    return false;
}
void Alerts::Reset() {
    State().onAlert.Clear();
    State().all.clear();
}

}  // namespace engine
