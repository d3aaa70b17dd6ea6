/*
 * Collects reset functions and runs them back to front on request.
 */
#include "platform/engine/World.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Hooks() {
    // Built on first call, so static initialisers elsewhere can register in whatever order they
    // run.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void World::OnReset(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void World::Reset() {
    auto& hooks = Hooks();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
}

}  // namespace engine
