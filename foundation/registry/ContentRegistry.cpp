/*
 * Keeps a process-wide map from class name to maker function. Create looks up the maker, calls it
 * and stamps the name on the result; a world reset empties the map.
 */
#include "foundation/registry/ContentRegistry.h"

#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {
std::unordered_map<std::string, ContentRegistry::Maker>& Makers() {
    // Built on first use, so a static initialiser in another source file can register before this
    // one's have run.
    static std::unordered_map<std::string, ContentRegistry::Maker> makers;
    return makers;
}
const bool registered = (engine::World::OnReset([] { ContentRegistry::Reset(); }), true);
}  // namespace

bool ContentRegistry::Register(const std::string& name, Maker maker) {
    if (!maker || !Makers().emplace(name, std::move(maker)).second) {
        engine::Log::Error("content class '" + name + "' registered twice; the first one is kept");
        return false;
    }
    return true;
}

bool ContentRegistry::Unregister(const std::string& name) { return Makers().erase(name) != 0; }

ContentRegistry::Maker ContentRegistry::Swap(const std::string& name, Maker maker) {
    Maker old;
    if (auto it = Makers().find(name); it != Makers().end()) {
        old = std::move(it->second);
        // The old entry has to go first, since emplace leaves an existing key untouched.
        Makers().erase(it);
    }
    if (maker) Makers().emplace(name, std::move(maker));
    return old;
}

bool ContentRegistry::Has(const std::string& name) { return Makers().count(name) != 0; }

std::shared_ptr<ContentObject> ContentRegistry::Create(const std::string& name) {
    auto it = Makers().find(name);
    if (it == Makers().end()) return nullptr;
    auto obj = it->second();
    // Set after construction, so a constructor cannot rely on ClassName().
    if (obj) obj->_className = name;
    return obj;
}

void ContentRegistry::Reset() { Makers().clear(); }
