#pragma once
// Values carried between ports, and the port types they are converted to.
//
// A value holds any C++ type. A port type names the C++ type its values have,
// or a named enumeration: enumeration values travel as EnumValue so that layers
// which do not see the game's enumerations can still hand them on; a higher
// layer binds its C++ enumeration to the name (Types::BindEnum).
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Math.h"

namespace vscript {

struct EnumValue {
    std::string type;  // the enumeration's name, e.g. "MonsterType"
    int32_t value = 0;
    friend bool operator==(const EnumValue&, const EnumValue&) = default;
};

// Marker type of ports that take any value as it comes.
struct AnyValue {};

class Type {
public:
    template <typename T>
    static Type Of() {
        return Type(std::type_index(typeid(T)), {});
    }
    static Type Enum(std::string name) { return Type(std::type_index(typeid(EnumValue)), std::move(name)); }
    static Type Any() { return Of<AnyValue>(); }

    std::type_index Cpp() const { return _cpp; }
    const std::string& EnumName() const { return _enum; }
    bool IsEnum() const { return !_enum.empty(); }
    bool IsAny() const { return _cpp == std::type_index(typeid(AnyValue)); }
    // "int", "Vec2", "List<string>", the enumeration's name, ...
    std::string Name() const;
    friend bool operator==(const Type& a, const Type& b) { return a._cpp == b._cpp && a._enum == b._enum; }

private:
    Type(std::type_index cpp, std::string enumName) : _cpp(cpp), _enum(std::move(enumName)) {}
    std::type_index _cpp;
    std::string _enum;
};

class Value {
public:
    Value() = default;
    template <typename T, typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Value>>>
    Value(T v) : _v(std::move(v)) {}
    Value(const char* s) : _v(std::string(s)) {}

    bool HasValue() const { return _v.has_value(); }
    std::type_index CppType() const { return std::type_index(_v.type()); }
    template <typename T>
    const T* Get() const {
        return std::any_cast<T>(&_v);
    }
    // The type this value has as a port type (enumeration values by their name).
    Type TypeOf() const;

private:
    std::any _v;
};

using StringList = std::vector<std::string>;
using IntList = std::vector<int32_t>;
using Vec2List = std::vector<engine::Vec2>;

// The port types the runtime knows by name: for literal values in graph files
// and for messages. Built in: int, float, bool, string, Vec2, Rgba,
// List<string>, List<int>, List<Vec2>, any.
class Types {
public:
    using Parser = std::function<Value(const nlohmann::json&)>;

    // Registers a C++ type under a name; without a parser, literals of it are refused.
    template <typename T>
    static void Register(std::string name, Parser parse = {}) {
        RegisterType(Type::Of<T>(), std::move(name), std::move(parse));
    }
    // Declares an enumeration by name (its values travel as EnumValue).
    static void DeclareEnum(const std::string& name);
    // Binds a C++ enumeration to a declared name, so that ports of type E and
    // ports of the named enumeration exchange values.
    template <typename E>
    static void BindEnum(const std::string& name) {
        static_assert(std::is_enum_v<E>);
        DeclareEnum(name);
        Register<E>(name + "(C++)");
        BindEnumImpl(
            name, Type::Of<E>(), [](const Value& v) { return static_cast<int32_t>(*v.Get<E>()); },
            [](int32_t i) { return Value(static_cast<E>(i)); });
    }

    // The type of a name, or throws Error.
    static Type Find(std::string_view name);
    static bool Has(std::string_view name);
    static std::string NameOf(const Type& t);
    // Reads a literal of the given type from JSON, or throws Error.
    static Value ParseLiteral(const Type& t, const nlohmann::json& j);

    // Whether a value of type `from` may be handed to a port of type `to`.
    static bool CanConvert(const Type& from, const Type& to);
    // The value converted to `to`, or throws Error naming both types.
    static Value Convert(const Value& v, const Type& to);

private:
    static void RegisterType(const Type& t, std::string name, Parser parse);
    static void BindEnumImpl(const std::string& name, const Type& cpp, std::function<int32_t(const Value&)> toInt,
                             std::function<Value(int32_t)> fromInt);
};

// The value converted to T's port type and taken out as T.
template <typename T>
T ValueAs(const Value& v) {
    Value c = Types::Convert(v, Type::Of<T>());
    return *c.Get<T>();
}

}  // namespace vscript
