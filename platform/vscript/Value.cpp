/*
 * Holds the table of port types and converts values between them. Types::ParseLiteral() turns JSON
 * into a value with the parser registered for a type, CanConvert() judges two types without a
 * value, and Convert() does the work on a real value and may still throw. An enumeration has two
 * forms, a named EnumValue and a bound C++ type, and the registry links them by name. CanConvert()
 * and Convert() follow parallel rules, so a change to one usually needs the same change in the
 * other.
 */
#include "platform/vscript/Value.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/vscript/Error.h"

namespace vscript {
namespace {

using json = nlohmann::json;

struct Entry {
    Type type;
    std::string name;
    Types::Parser parse;
};

// The bridge between a bound C++ enumeration and its integer; toInt expects a value that holds
// exactly the `cpp` type.
struct EnumBinding {
    Type cpp;
    std::function<int32_t(const Value&)> toInt;
    std::function<Value(int32_t)> fromInt;
};

float NumberOf(const json& j) {
    if (!j.is_number()) throw Error("expected a number, got " + j.dump());
    return j.get<float>();
}

int32_t IntOf(const json& j) {
    // A JSON 3.0 is a floating-point number and is refused here, though NumberOf() takes both 3
    // and 3.0.
    if (!j.is_number_integer()) throw Error("expected an integer, got " + j.dump());
    // Read as 64 bits first, so that 2147483648 is reported as out of range and not cut to 32
    // bits.
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw Error("integer out of range: " + j.dump());
    return static_cast<int32_t>(v);
}

const json& ArrayOf(const json& j, size_t n) {
    // n = 0 accepts an array of any length, which the list parsers use.
    if (!j.is_array() || (n && j.size() != n))
        throw Error("expected an array" + (n ? " of " + std::to_string(n) : std::string()) + ", got " + j.dump());
    return j;
}

engine::Vec2 Vec2Of(const json& j) {
    ArrayOf(j, 2);
    return {NumberOf(j[0]), NumberOf(j[1])};
}

struct Registry {
    std::vector<Entry> entries;
    std::map<std::string, Type, std::less<>> byName;
    std::map<std::string, EnumBinding, std::less<>> enums;  // bound enumerations by name
    std::map<std::type_index, std::string> enumOfCpp;        // bound C++ type -> enumeration name

    void Add(const Type& t, std::string name, Types::Parser p) {
        // A type has one entry. Adding it again renames that entry in place, and the old name can
        // no longer be found.
        for (auto& e : entries)
            if (e.type == t) {
                byName.erase(e.name);
                e.name = name;
                // An empty parser keeps the one already there, so renaming a type does not lose
                // its literals.
                if (p) e.parse = std::move(p);
                byName.insert_or_assign(std::move(name), t);
                return;
            }
        byName.insert_or_assign(name, t);
        entries.push_back({t, std::move(name), std::move(p)});
    }
    // The pointer leads into `entries` and may dangle after the next Add().
    const Entry* Of(const Type& t) const {
        for (auto& e : entries)
            if (e.type == t) return &e;
        return nullptr;
    }

    Registry() {
        Add(Type::Of<int32_t>(), "int", [](const json& j) { return Value(IntOf(j)); });
        Add(Type::Of<float>(), "float", [](const json& j) { return Value(NumberOf(j)); });
        Add(Type::Of<bool>(), "bool", [](const json& j) {
            if (!j.is_boolean()) throw Error("expected true or false, got " + j.dump());
            return Value(j.get<bool>());
        });
        Add(Type::Of<std::string>(), "string", [](const json& j) {
            if (!j.is_string()) throw Error("expected a string, got " + j.dump());
            return Value(j.get<std::string>());
        });
        Add(Type::Of<engine::Vec2>(), "Vec2", [](const json& j) { return Value(Vec2Of(j)); });
        Add(Type::Of<engine::Rgba>(), "Rgba", [](const json& j) {
            ArrayOf(j, 4);
            return Value(engine::Rgba{NumberOf(j[0]), NumberOf(j[1]), NumberOf(j[2]), NumberOf(j[3])});
        });
        Add(Type::Of<StringList>(), "List<string>", [](const json& j) {
            StringList l;
            for (auto& e : ArrayOf(j, 0)) {
                if (!e.is_string()) throw Error("expected a string, got " + e.dump());
                l.push_back(e.get<std::string>());
            }
            return Value(std::move(l));
        });
        Add(Type::Of<IntList>(), "List<int>", [](const json& j) {
            IntList l;
            for (auto& e : ArrayOf(j, 0)) l.push_back(IntOf(e));
            return Value(std::move(l));
        });
        Add(Type::Of<Vec2List>(), "List<Vec2>", [](const json& j) {
            Vec2List l;
            for (auto& e : ArrayOf(j, 0)) l.push_back(Vec2Of(e));
            return Value(std::move(l));
        });
        Add(Type::Of<EnumValue>(), "enum", {});
        Add(Type::Any(), "any", [](const json& j) -> Value {
            if (j.is_boolean()) return j.get<bool>();
            // Must precede the is_number() test, which is also true for integers: 3 becomes an
            // int, 3.5 a float, and 3000000000 throws in IntOf().
            if (j.is_number_integer()) return IntOf(j);
            if (j.is_number()) return j.get<float>();
            if (j.is_string()) return j.get<std::string>();
            throw Error("a literal of type any must be a number, a boolean or a string, got " + j.dump());
        });
    }
};

Registry& Reg() {
    // Built on first use, so static initializers in other files can already register types.
    static Registry r;
    return r;
}

bool IsInt(std::type_index t) { return t == typeid(int32_t); }
bool IsFloat(std::type_index t) { return t == typeid(float) || t == typeid(double); }

const EnumBinding* BindingOfCpp(std::type_index t) {
    auto& r = Reg();
    auto it = r.enumOfCpp.find(t);
    if (it == r.enumOfCpp.end()) return nullptr;
    auto b = r.enums.find(it->second);
    return b == r.enums.end() ? nullptr : &b->second;
}
std::string EnumNameOfCpp(std::type_index t) {
    auto it = Reg().enumOfCpp.find(t);
    return it == Reg().enumOfCpp.end() ? std::string() : it->second;
}

// Being [[noreturn]], it lets Convert() end in this call without a return value.
[[noreturn]] void CannotConvert(const Value& v, const Type& to) {
    throw Error("cannot convert a value of type " + Types::NameOf(v.TypeOf()) + " to " + Types::NameOf(to));
}

}  // namespace

std::string Type::Name() const { return Types::NameOf(*this); }

Type Value::TypeOf() const {
    // All named enumerations share the C++ type EnumValue, so the name must come from the value
    // itself and not from the table.
    if (auto e = Get<EnumValue>()) return Type::Enum(e->type);
    if (!HasValue()) return Type::Any();
    for (auto& e : Reg().entries)
        if (e.type.Cpp() == CppType() && !e.type.IsEnum()) return e.type;
    return Type::Any();  // a C++ type nobody registered: treat as any
}

void Types::RegisterType(const Type& t, std::string name, Parser parse) { Reg().Add(t, std::move(name), std::move(parse)); }

void Types::DeclareEnum(const std::string& name) {
    // Type::Enum("") would equal the plain EnumValue type and take over its "enum" entry.
    if (name.empty()) throw Error("an enumeration needs a name");
    Reg().Add(Type::Enum(name), name, [name](const json& j) { return Value(EnumValue{name, IntOf(j)}); });
}

void Types::BindEnumImpl(const std::string& name, const Type& cpp, std::function<int32_t(const Value&)> toInt,
                         std::function<Value(int32_t)> fromInt) {
    auto& r = Reg();
    // Both tables are filled together: Convert() uses the C++ type to find the name, then the name
    // to find the conversion functions.
    r.enums.insert_or_assign(name, EnumBinding{cpp, std::move(toInt), std::move(fromInt)});
    r.enumOfCpp[cpp.Cpp()] = name;
}

Type Types::Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) throw Error("unknown value type '" + std::string(name) + "'");
    return it->second;
}

bool Types::Has(std::string_view name) { return Reg().byName.find(name) != Reg().byName.end(); }

std::string Types::NameOf(const Type& t) {
    if (t.IsEnum()) return t.EnumName();
    if (auto e = Reg().Of(t)) return e->name;
    return t.Cpp().name();
}

Value Types::ParseLiteral(const Type& t, const nlohmann::json& j) {
    auto e = Reg().Of(t);
    if (!e || !e->parse) throw Error("values of type " + NameOf(t) + " cannot be written as literals");
    return e->parse(j);
}

bool Types::CanConvert(const Type& from, const Type& to) {
    if (from.IsAny() || to.IsAny()) return true;
    // Two named enumerations must match. If one side is the unnamed "enum" type this passes, and
    // Convert() checks the name the value really carries.
    if (from.Cpp() == to.Cpp()) {
        if (from.IsEnum() && to.IsEnum()) return from.EnumName() == to.EnumName();
        return true;
    }
    auto fromEnum = from.IsEnum() ? from.EnumName() : EnumNameOfCpp(from.Cpp());
    auto toEnum = to.IsEnum() ? to.EnumName() : EnumNameOfCpp(to.Cpp());
    bool fromNum = IsInt(from.Cpp()) || IsFloat(from.Cpp());
    bool toNum = IsInt(to.Cpp()) || IsFloat(to.Cpp());
    if (fromNum && toNum) return true;
    // Enumerations exchange values with int only; an enumeration to float matches no rule and ends
    // in false.
    if (!fromEnum.empty() && IsInt(to.Cpp())) return true;
    if (IsInt(from.Cpp()) && !toEnum.empty()) return true;
    if (!fromEnum.empty() && !toEnum.empty()) return fromEnum == toEnum;
    // Any enumeration value to an unnamed enumeration port.
    if (!fromEnum.empty() && to.Cpp() == typeid(EnumValue)) return true;
    return false;
}

Value Types::Convert(const Value& v, const Type& to) {
    // Comes before the any test, so an empty value is refused even by a port of type any.
    if (!v.HasValue()) throw Error("no value to convert to " + NameOf(to));
    if (to.IsAny()) return v;
    const auto from = v.CppType();
    const auto target = to.Cpp();

    // The enumeration a value belongs to, if any, and its integer.
    std::string fromEnum;
    int32_t enumInt = 0;
    if (auto e = v.Get<EnumValue>()) {
        fromEnum = e->type;
        enumInt = e->value;
    } else if (auto b = BindingOfCpp(from)) {
        fromEnum = EnumNameOfCpp(from);
        enumInt = b->toInt(v);
    }

    if (from == target) {
        if (to.IsEnum() && fromEnum != to.EnumName()) CannotConvert(v, to);
        return v;
    }
    if (IsInt(target)) {
        if (!fromEnum.empty()) return enumInt;
        if (auto f = v.Get<float>()) {
            // The upper bound is 2^31 with >=, because a float cannot hold 2147483647 exactly.
            // Casting a value outside the range would be undefined; inside it the fraction is
            // dropped, so 2.9 gives 2 and -2.9 gives -2.
            if (!std::isfinite(*f) || *f < -2147483648.0f || *f >= 2147483648.0f) CannotConvert(v, to);
            return static_cast<int32_t>(*f);
        }
        if (auto d = v.Get<double>()) {
            if (!std::isfinite(*d) || *d < -2147483648.0 || *d >= 2147483648.0) CannotConvert(v, to);
            return static_cast<int32_t>(*d);
        }
        CannotConvert(v, to);
    }
    if (target == typeid(float)) {
        // Integers beyond 2^24 may be rounded: 16777217 becomes 16777216.
        if (auto i = v.Get<int32_t>()) return static_cast<float>(*i);
        if (auto d = v.Get<double>()) return static_cast<float>(*d);
        CannotConvert(v, to);
    }
    if (target == typeid(double)) {
        if (auto i = v.Get<int32_t>()) return static_cast<double>(*i);
        if (auto f = v.Get<float>()) return static_cast<double>(*f);
        CannotConvert(v, to);
    }
    const std::string toEnum = to.IsEnum() ? to.EnumName() : EnumNameOfCpp(target);
    if (!toEnum.empty() || target == typeid(EnumValue)) {
        int32_t i = 0;
        // An int takes on the target's enumeration. An enumeration value passes only if the names
        // agree or the target is unnamed.
        if (auto p = v.Get<int32_t>())
            i = *p;
        else if (!fromEnum.empty() && (toEnum.empty() || fromEnum == toEnum))
            i = enumInt;
        else
            CannotConvert(v, to);
        const std::string name = toEnum.empty() ? fromEnum : toEnum;
        // An int sent to the unnamed "enum" type brings no name from either side.
        if (name.empty()) CannotConvert(v, to);
        if (target == typeid(EnumValue)) return EnumValue{name, i};
        // Only bound C++ enumerations get here, so at() finds the entry made by BindEnumImpl().
        // EnumValue{"MonsterType", 2} arrives with i = 2 and leaves as the C++ enumerator of value
        // 2.
        return Reg().enums.at(toEnum).fromInt(i);
    }
    CannotConvert(v, to);
}

}  // namespace vscript
