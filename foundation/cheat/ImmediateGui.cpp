/*
 * Keeps the labels in one shared list in drawing order. Labels() returns the list itself, so the
 * next Begin() or Reset() empties what a caller still refers to.
 */
#include "foundation/cheat/ImmediateGui.h"

#include "platform/engine/World.h"

namespace {
std::vector<std::string>& Drawn() {
    static std::vector<std::string> labels;
    return labels;
}
const bool registered = (engine::World::OnReset([] { ImmediateGui::Reset(); }), true);
}  // namespace

void ImmediateGui::Begin() { Drawn().clear(); }
void ImmediateGui::Label(const std::string& text) { Drawn().push_back(text); }
const std::vector<std::string>& ImmediateGui::Labels() { return Drawn(); }
void ImmediateGui::Reset() { Drawn().clear(); }
