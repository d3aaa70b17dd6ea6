#pragma once
// Unit classes by the class name that graphs store. The global registry starts
// with the standard units (StandardUnits.h); layers above add theirs by calling
// their registration function once at start-up (registration is idempotent).
// The registry is a table of code, not game state: a world reset keeps it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vscript/Unit.h"

namespace vscript {

class UnitRegistry {
public:
    // Makes a unit from the node's "settings" object (empty when absent).
    using Factory = std::function<std::unique_ptr<Unit>(const nlohmann::json& settings)>;

    // The registry graphs use by default.
    static UnitRegistry& Global();
    UnitRegistry() = default;

    // Adds a class, replacing one of the same name.
    void Register(std::string className, Factory factory);
    template <typename U>
    void Register(std::string className) {
        Register(std::move(className), [](const nlohmann::json&) { return std::make_unique<U>(); });
    }
    bool Has(std::string_view className) const;
    std::vector<std::string> ClassNames() const;

    // A new unit of the class, named and with its ports declared. Throws
    // GraphError for an unknown class.
    std::unique_ptr<Unit> Create(std::string_view className, const nlohmann::json& settings = nlohmann::json::object(),
                                 std::string id = {}) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace vscript
