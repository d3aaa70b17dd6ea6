/*
 * Keeps a table of factories and turns a class name with settings into a unit ready to connect.
 * Create() finds the factory, runs it, names the unit and then declares its ports.
 */
#include "platform/vscript/UnitRegistry.h"

#include "platform/vscript/Error.h"
#include "platform/vscript/StandardUnits.h"

namespace vscript {

UnitRegistry& UnitRegistry::Global() {
    // Fills a local registry, since a call to Global() from inside this initializer would enter it
    // again.
    static UnitRegistry r = [] {
        UnitRegistry reg;
        RegisterStandardUnits(reg);
        return reg;
    }();
    return r;
}

void UnitRegistry::Register(std::string className, Factory factory) {
    _factories.insert_or_assign(std::move(className), std::move(factory));
}

bool UnitRegistry::Has(std::string_view className) const { return _factories.find(className) != _factories.end(); }

std::vector<std::string> UnitRegistry::ClassNames() const {
    std::vector<std::string> names;
    for (auto& [n, f] : _factories) names.push_back(n);
    return names;
}

std::unique_ptr<Unit> UnitRegistry::Create(std::string_view className, const nlohmann::json& settings,
                                           std::string id) const {
    auto it = _factories.find(className);
    if (it == _factories.end()) throw GraphError("unknown unit class '" + std::string(className) + "'");
    std::unique_ptr<Unit> u;
    try {
        u = it->second(settings.is_null() ? nlohmann::json::object() : settings);
        if (!u) throw GraphError("unit class '" + std::string(className) + "' made no unit");
        // Must come before Define(), because the duplicate port error quotes the class name.
        u->SetIdentity(std::string(className), std::move(id));
        u->Define();
    } catch (const GraphError&) {
        // Passed on unchanged; other exceptions are wrapped below to name the unit class.
        throw;
    } catch (const std::exception& e) {
        throw GraphError("bad settings for " + std::string(className) + ": " + e.what());
    }
    return u;
}

}  // namespace vscript
