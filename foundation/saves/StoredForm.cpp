/*
 * Turns records into JSON text and back. Write runs a Writer over the record's StoreFields list
 * and appends to one string; Read turns away blank or too deeply nested text, parses the rest into
 * a document and lets a Reader run the same list over it. The Value overloads choose the form by
 * type and call each other for nested records, lists and maps, while runes go through the content
 * registry by their "$type" name. A failed read travels up as an Error, and the levels it passes
 * put their step in front, which builds the member path.
 */
#include "foundation/saves/StoredForm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "foundation/registry/ContentRegistry.h"
#include "foundation/saves/StoredFields.h"
#include "foundation/saves/UnknownRune.h"
#include "platform/engine/Log.h"

namespace StoredForm {
namespace {

using Json = nlohmann::ordered_json;

// Deeper documents than this are refused before parsing; the saves need about 8.
constexpr int MAX_DEPTH = 128;

// Lets all enums share the integer overloads below, so a new enum field needs no code here.
template <class T>
concept Enum = std::is_enum_v<T>;

// ---------------------------------------------------------------- writer

class Writer {
public:
    std::string out;

    // _first belongs to the object now open: the comma goes in front of a member, never behind
    // one, so no trailing comma has to be removed.
    template <class T>
    void operator()(const char* name, T& v) {
        if (!_first) out += ',';
        _first = false;
        String(name);
        out += ':';
        Value(v);
    }

    // The flag is put back after the nested object. Without that, a nested record with no members
    // would leave it true and the next outer member would lose its comma.
    template <class T>
    void Record(T& r) {
        out += '{';
        bool outer = _first;
        _first = true;
        StoreFields(*this, r);
        _first = outer;
        out += '}';
    }

    // 16 characters are enough, since the longest value, -2147483648, takes 11.
    void Value(int32_t v) {
        char buf[16];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, res.ptr);
    }
    // JSON has no number for NaN or the infinities, so they are stored as texts that the Reader
    // turns back by exact match.
    void Value(float v) {
        if (std::isnan(v)) {
            out += "\"NaN\"";
            return;
        }
        if (std::isinf(v)) {
            out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
            return;
        }
        // Shortest digits either way; plain notation for exponents -5 to 14, as
        // the game's earlier saves were written.
        char buf[64];
        // Written in scientific form first only to learn the decimal exponent, which then decides
        // the notation.
        auto sci = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
        std::string_view s(buf, static_cast<size_t>(sci.ptr - buf));
        int exp = 0;
        // from_chars refuses a leading plus sign, so it is stepped over: "1e+20" is parsed from
        // "20", "1e-06" from "-06".
        std::from_chars(s.data() + s.find('e') + 1 + (s[s.find('e') + 1] == '+'), s.data() + s.size(), exp);
        // 0.00002 has the exponent -5 and becomes plain digits; 0.000001 has -6 and stays "1e-06".
        if (exp >= -5 && exp < 15) {
            auto fix = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
            s = std::string_view(buf, static_cast<size_t>(fix.ptr - buf));
        }
        out += s;
        // A whole value keeps the look of a float: 3 is written as 3.0. Text that already has a
        // point or an exponent is left alone.
        if (s.find_first_of(".e") == std::string_view::npos) out += ".0";
    }
    void Value(bool v) { out += v ? "true" : "false"; }
    void Value(const std::string& s) { String(s); }
    void Value(const std::optional<std::string>& s) {
        if (s)
            String(*s);
        else
            out += "null";
    }
    // The stored number is the enumerator's value; inserting an enumerator in the middle would
    // change the meaning of existing saves.
    template <Enum E>
    void Value(E e) {
        Value(static_cast<int32_t>(e));
    }
    void Value(const Vec2& v) {
        out += "{\"x\":";
        Value(v.x);
        out += ",\"y\":";
        Value(v.y);
        out += '}';
    }
    void Value(const Vec3& v) {
        out += "{\"x\":";
        Value(v.x);
        out += ",\"y\":";
        Value(v.y);
        out += ",\"z\":";
        Value(v.z);
        out += '}';
    }
    void Value(const Vec2Int& v) {
        out += "{\"x\":";
        Value(v.x);
        out += ",\"y\":";
        Value(v.y);
        out += '}';
    }
    void Value(const DateTime& d) { String(d.ToIso()); }
    template <class T>
    void Value(const std::vector<T>& list) {
        out += '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out += ',';
            Value(list[i]);
        }
        out += ']';
    }
    template <class T>
    void Value(const OrderedSet<T>& set) {
        Value(set.items());
    }
    // The comma flag is a local one because map entries do not pass through operator(), so _first
    // is left to the records around the map.
    template <class K, class V>
    void Value(const OrderedMap<K, V>& map) {
        out += '{';
        bool first = true;
        for (auto& [k, v] : map) {
            if (!first) out += ',';
            first = false;
            Key(k);
            out += ':';
            Value(v);
        }
        out += '}';
    }
    // Rows are the outer array and columns the inner ones, so a 2 by 3 table becomes
    // [[a,b,c],[d,e,f]]. A table without rows is written as [], which loses its column count; it
    // is read back as 0 by 0.
    template <class T>
    void Value(const std::optional<Array2D<T>>& table) {
        if (!table) {
            out += "null";
            return;
        }
        out += '[';
        for (int x = 0; x < table->Rows(); ++x) {
            if (x) out += ',';
            out += '[';
            for (int y = 0; y < table->Cols(); ++y) {
                if (y) out += ',';
                Value((*table)(x, y));
            }
            out += ']';
        }
        out += ']';
    }
    // Runes are held by their base type and need their class name stored; for other types the
    // pointer's static type tells the reader what to make.
    template <class T>
    void Value(const std::shared_ptr<T>& p) {
        if (!p)
            out += "null";
        else if constexpr (std::is_same_v<T, IRune>)
            Rune(*p);
        else
            Record(*p);
    }

    void String(std::string_view s) {
        out += '"';
        for (char ch : s) {
            auto c = static_cast<unsigned char>(ch);
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        static const char* hex = "0123456789abcdef";
                        out += "\\u00";
                        out += hex[c >> 4];
                        out += hex[c & 15];
                    } else {
                        out += ch;
                    }
            }
        }
        out += '"';
    }

private:
    // JSON keys must be texts, so the number 3 becomes "3"; KeyToInt undoes this.
    void Key(int32_t k) {
        out += '"';
        Value(k);
        out += '"';
    }
    template <Enum E>
    void Key(E k) {
        Key(static_cast<int32_t>(k));
    }
    void Key(const std::string& k) { String(k); }

    // "$type" first, then the rune's own stored fields.
    class RuneWriter : public RuneFields {
    public:
        // A rune's Store is reached through the base class and cannot take a template visitor, so
        // these overrides pass the fields on. They use the same Writer, which keeps its comma
        // state correct.
        explicit RuneWriter(Writer& w) : _w(w) {}
        void operator()(const char* n, int& v) override { _w(n, v); }
        void operator()(const char* n, float& v) override { _w(n, v); }
        void operator()(const char* n, bool& v) override { _w(n, v); }
        void operator()(const char* n, std::optional<std::string>& v) override { _w(n, v); }
        void operator()(const char* n, std::vector<int>& v) override { _w(n, v); }
        void operator()(const char* n, std::vector<float>& v) override { _w(n, v); }
        void operator()(const char* n, Vec2& v) override { _w(n, v); }
        void operator()(const char* n, Vec2Int& v) override { _w(n, v); }

    private:
        Writer& _w;
    };

    void Rune(IRune& rune) {
        // Tested first because an unknown rune has no fields to list; its kept JSON goes out
        // whole, so saving does not lose it.
        if (auto* unknown = dynamic_cast<UnknownRune*>(&rune)) {
            out += unknown->rawJson;
            return;
        }
        out += "{\"$type\":";
        std::string type = rune.ClassName();
        type += ", ";
        type += MODULE;
        String(type);
        bool outer = _first;
        // The "$type" member is already written, so the rune's first field needs a comma.
        _first = false;
        RuneWriter rw(*this);
        rune.Store(rw);
        _first = outer;
        out += '}';
    }

    bool _first = true;
};

// ---------------------------------------------------------------- reader

// Leaf messages start with ": "; callers put the member path in front.
[[noreturn]] void Fail(const char* what) { throw Error(std::string(": ") + what); }

// Joins one step to the path found so far. ": expected an integer" becomes "playerId: expected an
// integer", then "[2].playerId: ..." and at last "lines[2].playerId: ...": the dot is put in only
// before a member name.
std::string Prefixed(const std::string& step, const char* inner) {
    if (inner[0] == ':' || inner[0] == '[') return step + inner;
    return step + "." + inner;
}

int32_t ToInt(const Json& j) {
    // Asked before is_number_integer, which is true for unsigned numbers as well; a huge one read
    // as int64_t could wrap into a value that passes the range check.
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail("integer out of range");
        return static_cast<int32_t>(u);
    }
    if (j.is_number_integer()) {
        auto i = j.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            Fail("integer out of range");
        return static_cast<int32_t>(i);
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Accepts 3.0 and refuses 3.5. The range is tested on the double, since casting one that
        // does not fit is undefined behaviour.
        if (std::trunc(d) == d && d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(d);
        Fail("expected an integer");
    }
    Fail("expected an integer");
}

// The whole key has to be consumed: "12" passes, while an empty key, "12a" and "+3" fail.
int32_t KeyToInt(const std::string& k) {
    int32_t v = 0;
    auto res = std::from_chars(k.data(), k.data() + k.size(), v);
    if (k.empty() || res.ec != std::errc() || res.ptr != k.data() + k.size()) Fail("map key is not an integer");
    return v;
}

class Reader {
public:
    // obj must be an object, which the callers check beforehand. Only references are kept, so the
    // document has to outlive the Reader.
    explicit Reader(const Json& obj) : _obj(obj), _members(obj.get_ref<const Json::object_t&>()) {}

    // A member the document lacks leaves v untouched, so a save written before a field existed
    // loads with that field's default.
    template <class T>
    void operator()(const char* name, T& v) {
        const Json* member = Member(name);
        if (!member) return;
        try {
            Value(*member, v);
        } catch (const Error& e) {
            throw Error(Prefixed(name, e.what()));
        }
    }

    // Nested objects get a Reader of their own because the position in _next is valid for one
    // object only.
    template <class T>
    static void Record(const Json& j, T& r) {
        Reader sub(j);
        StoreFields(sub, r);
    }

    // A null leaves numbers, flags, enums, vectors such as Vec2 and dates as they were; texts,
    // containers, tables and pointers are emptied by it.
    static void Value(const Json& j, int32_t& v) {
        if (!j.is_null()) v = ToInt(j);
    }
    // Whole numbers are accepted as well, so 3 reads as 3.0. Of the texts, only the three
    // spellings the Writer uses are taken.
    static void Value(const Json& j, float& v) {
        if (j.is_null()) return;
        if (j.is_number()) {
            v = static_cast<float>(j.get<double>());
            return;
        }
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN") {
                v = std::numeric_limits<float>::quiet_NaN();
                return;
            }
            if (s == "Infinity") {
                v = std::numeric_limits<float>::infinity();
                return;
            }
            if (s == "-Infinity") {
                v = -std::numeric_limits<float>::infinity();
                return;
            }
        }
        Fail("expected a number");
    }
    static void Value(const Json& j, bool& v) {
        if (j.is_null()) return;
        if (!j.is_boolean()) Fail("expected true or false");
        v = j.get<bool>();
    }
    static void Value(const Json& j, std::string& v) {
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_string()) Fail("expected a text");
        v = j.get_ref<const std::string&>();
    }
    static void Value(const Json& j, std::optional<std::string>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) Fail("expected a text");
        v = j.get_ref<const std::string&>();
    }
    template <Enum E>
    static void Value(const Json& j, E& v) {
        if (!j.is_null()) v = static_cast<E>(ToInt(j));
    }
    // For the few parts of a coordinate, which are simply looked up by name; an absent part keeps
    // its value.
    template <class T>
    static void Member(const Json& j, const char* name, T& v) {
        auto it = j.find(name);
        if (it == j.end()) return;
        try {
            Value(*it, v);
        } catch (const Error& e) {
            throw Error(Prefixed(name, e.what()));
        }
    }
    static void Value(const Json& j, Vec2& v) {
        if (j.is_null()) return;
        if (!j.is_object()) Fail("expected an object");
        Member(j, "x", v.x);
        Member(j, "y", v.y);
    }
    static void Value(const Json& j, Vec3& v) {
        if (j.is_null()) return;
        if (!j.is_object()) Fail("expected an object");
        Member(j, "x", v.x);
        Member(j, "y", v.y);
        Member(j, "z", v.z);
    }
    static void Value(const Json& j, Vec2Int& v) {
        if (j.is_null()) return;
        if (!j.is_object()) Fail("expected an object");
        Member(j, "x", v.x);
        Member(j, "y", v.y);
    }
    static void Value(const Json& j, DateTime& v) {
        if (j.is_null()) return;
        if (!j.is_string()) Fail("expected a date and time");
        auto d = DateTime::ParseIso(j.get_ref<const std::string&>());
        if (!d) Fail("expected a date and time");
        v = *d;
    }
    // The index moves on only after an element succeeds, so on a failure it names the bad one: the
    // third element is reported as "[2]".
    template <class F>
    static void Elements(const Json& j, F&& each) {
        size_t i = 0;
        for (const auto& e : j) {
            try {
                each(e);
            } catch (const Error& err) {
                throw Error(Prefixed("[" + std::to_string(i) + "]", err.what()));
            }
            ++i;
        }
    }
    // Items start from their default value, and a null element keeps it: [1,null,3] read as
    // integers gives 1, 0, 3.
    template <class T>
    static void Value(const Json& j, std::vector<T>& list) {
        list.clear();
        if (j.is_null()) return;
        if (!j.is_array()) Fail("expected an array");
        list.reserve(j.size());
        Elements(j, [&](const Json& e) {
            T item{};
            Value(e, item);
            list.push_back(std::move(item));
        });
    }
    template <class T>
    static void Value(const Json& j, OrderedSet<T>& set) {
        set.clear();
        if (j.is_null()) return;
        if (!j.is_array()) Fail("expected an array");
        Elements(j, [&](const Json& e) {
            T item{};
            Value(e, item);
            set.insert(item);
        });
    }
    // Different texts can give the same integer key, such as "3" and "03"; the later entry then
    // replaces the earlier one.
    template <class K, class V>
    static void Value(const Json& j, OrderedMap<K, V>& map) {
        map.clear();
        if (j.is_null()) return;
        if (!j.is_object()) Fail("expected an object");
        for (const auto& [key, val] : j.items()) {
            try {
                K k = Key<K>(key);
                V v{};
                Value(val, v);
                map.insert_or_assign(k, std::move(v));
            } catch (const Error& e) {
                throw Error(Prefixed("[\"" + key + "\"]", e.what()));
            }
        }
    }
    template <class T>
    static void Value(const Json& j, std::optional<Array2D<T>>& table) {
        if (j.is_null()) {
            table.reset();
            return;
        }
        if (!j.is_array()) Fail("expected an array of rows");
        int rows = static_cast<int>(j.size());
        // The first row fixes the width. If it is not an array the width is 0, and the loop below
        // then reports that row as "[0]: expected a row".
        int cols = rows ? static_cast<int>(j.front().is_array() ? j.front().size() : 0) : 0;
        Array2D<T> t(rows, cols);
        int x = 0;
        Elements(j, [&](const Json& row) {
            if (!row.is_array()) Fail("expected a row");
            if (static_cast<int>(row.size()) != cols) Fail("rows of different lengths");
            int y = 0;
            Elements(row, [&](const Json& e) {
                T item{};
                Value(e, item);
                t(x, y++) = item;
            });
            ++x;
        });
        // The table is handed over only when complete, so a bad row leaves the previous one in
        // place.
        table = std::move(t);
    }
    // Builds a new object instead of filling the present one, so absent members take the class
    // defaults and p changes only once the read has succeeded. A null also clears a pointer that
    // its owner had set to a default object, so users of the loaded record must expect it.
    template <class T>
    static void Value(const Json& j, std::shared_ptr<T>& p) {
        if (j.is_null()) {
            p.reset();
            return;
        }
        if (!j.is_object()) Fail("expected an object");
        if constexpr (std::is_same_v<T, IRune>) {
            p = Rune(j);
        } else {
            auto fresh = std::make_shared<T>();
            Record(j, *fresh);
            p = std::move(fresh);
        }
    }

private:
    template <class K>
    static K Key(const std::string& k) {
        if constexpr (std::is_same_v<K, std::string>)
            return k;
        else
            return static_cast<K>(KeyToInt(k));
    }

    static std::shared_ptr<IRune> Rune(const Json& obj);

    // Documents written by the game hold the members in the order they are
    // asked for, so the next member is tried before a search.
    const Json* Member(const char* name) {
        // On a match no search is needed. When a field is missing from the document the position
        // stays, so the following field still matches at once.
        if (_next < _members.size()) {
            auto at = _members.begin() + static_cast<ptrdiff_t>(_next);
            if (at->first == name) {
                ++_next;
                return &at->second;
            }
        }
        auto it = _obj.find(name);
        if (it == _obj.end()) return nullptr;
        // Continue behind the member found, so that one extra or moved member costs a single
        // search and the rest match in order again.
        _next = static_cast<size_t>(std::distance(_obj.begin(), it)) + 1;
        return &*it;
    }

    const Json& _obj;
    const Json::object_t& _members;
    size_t _next = 0;
};

// Passes a rune's fields to one Reader that lasts for the whole rune. "$type" usually comes first,
// so the first field is found by a search and the later ones in order.
class RuneReader : public RuneFields {
public:
    explicit RuneReader(const Json& obj) : _r(obj) {}
    void operator()(const char* n, int& v) override { _r(n, v); }
    void operator()(const char* n, float& v) override { _r(n, v); }
    void operator()(const char* n, bool& v) override { _r(n, v); }
    void operator()(const char* n, std::optional<std::string>& v) override { _r(n, v); }
    void operator()(const char* n, std::vector<int>& v) override { _r(n, v); }
    void operator()(const char* n, std::vector<float>& v) override { _r(n, v); }
    void operator()(const char* n, Vec2& v) override { _r(n, v); }
    void operator()(const char* n, Vec2Int& v) override { _r(n, v); }

private:
    Reader _r;
};

// "$type" may stand anywhere and may lack the module name.
std::shared_ptr<IRune> Reader::Rune(const Json& obj) {
    std::string type;
    auto it = obj.find("$type");
    if (it != obj.end()) {
        if (!it->is_string()) throw Error(": \"$type\" is not a text");
        type = it->get_ref<const std::string&>();
        // Cuts off the module name: "Name, Module" gives "Name". Without a comma find returns npos
        // and the whole text is kept.
        type = type.substr(0, type.find(','));
        while (!type.empty() && type.back() == ' ') type.pop_back();
        while (!type.empty() && type.front() == ' ') type.erase(type.begin());
    }
    std::shared_ptr<IRune> rune = type.empty() ? nullptr : ContentRegistry::Create<IRune>(type);
    if (!rune) {
        engine::Log::Error("stored rune class '" + type + "' is not known; it is kept as stored and does nothing");
        // The object is kept as JSON text so that the Writer can put it back; an absent or empty
        // "$type" ends here as well.
        return std::make_shared<UnknownRune>(type, obj.dump());
    }
    RuneReader rr(obj);
    rune->Store(rr);
    return rune;
}

bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Nesting depth outside of strings, so that no later step can recurse too deep.
bool TooDeep(std::string_view text) {
    // Brackets inside strings do not count, and a backslash skips the next character so that an
    // escaped quote does not end the string. 128 open levels pass and the 129th is refused.
    // Unbalanced brackets are left for the parser to report.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Builds the document as nlohmann's own parser does, with two costs taken out:
// a member is appended instead of first searched among those before it, and
// an object's members are gathered aside and moved in once it closes (growing
// the object itself would copy every member's whole value, its key being
// const). A document that repeats a member is noticed and parsed again the
// ordinary way, so the last value still wins.
class DocumentBuilder {
public:
    using Members = Json::object_t::Container;

    // The parser calls the methods below as it meets each piece of the text. They return true to
    // go on; only parse_error stops it.
    explicit DocumentBuilder(Json& root) : _root(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(Json::number_integer_t v) { return Put(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
    bool number_float(Json::number_float_t v, const std::string&) { return Put(v); }
    bool string(std::string& v) { return Put(std::move(v)); }
    bool binary(Json::binary_t& v) { return Put(std::move(v)); }
    bool start_object(std::size_t) {
        Open(Place(Json::value_t::object));
        return true;
    }
    // The value starts as null and _member points at it until Place fills it. The pointer holds
    // meanwhile, because deeper objects gather in other frames and this list grows only at the
    // next key.
    bool key(std::string& k) {
        auto& gathered = _frames[_depth - 1].members;
        gathered.emplace_back(std::move(k), nullptr);
        _member = &gathered.back().second;
        return true;
    }
    bool end_object() {
        Frame& f = _frames[--_depth];
        if (!_repeated) _repeated = Repeats(f.members);
        // Appends through the vector under the ordered map, since the map's own emplace would
        // first look for the key.
        auto& members = static_cast<Members&>(f.value->get_ref<Json::object_t&>());
        members.reserve(f.members.size());
        for (auto& [k, v] : f.members) members.emplace_back(std::move(k), std::move(v));
        f.members.clear();  // its room serves the next object at this depth
        return true;
    }
    bool start_array(std::size_t) {
        Open(Place(Json::value_t::array));
        return true;
    }
    bool end_array() {
        --_depth;
        return true;
    }
    // Keeps the message and returns false, which makes sax_parse return false, so that Parse can
    // throw an Error.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        _error = e.what();
        return false;
    }

    const std::string& ErrorText() const { return _error; }
    bool Repeated() const { return _repeated; }

private:
    struct Frame {
        Json* value = nullptr;
        std::vector<std::pair<std::string, Json>> members;  // an object's, until it closes
    };

    // Frames stay in the list after closing, so it may be longer than _depth; a new one is added
    // only when the depth reaches a new maximum.
    void Open(Json* value) {
        if (_depth == _frames.size()) _frames.emplace_back();
        _frames[_depth++].value = value;
    }
    template <class V>
    bool Put(V&& v) {
        Place(std::forward<V>(v));
        return true;
    }
    // Puts a value where the document now stands: at the root, at the end of the open array, or
    // under the last key. The address returned lets Open remember a new object or array; it stays
    // good because its parent does not grow until that one closes.
    template <class V>
    Json* Place(V&& v) {
        if (_depth == 0) {
            _root = Json(std::forward<V>(v));
            return &_root;
        }
        Json* top = _frames[_depth - 1].value;
        if (top->is_array()) {
            auto& items = top->get_ref<Json::array_t&>();
            items.emplace_back(std::forward<V>(v));
            return &items.back();
        }
        *_member = Json(std::forward<V>(v));
        return _member;
    }
    static bool Repeats(const std::vector<std::pair<std::string, Json>>& members) {
        size_t n = members.size();
        if (n < 2) return false;
        // Up to 8 members are compared pair by pair, at most 28 comparisons, without allocating.
        // Larger objects sort views of their keys, which brings equal ones side by side.
        if (n <= 8) {
            for (size_t i = 0; i < n; ++i)
                for (size_t k = i + 1; k < n; ++k)
                    if (members[i].first == members[k].first) return true;
            return false;
        }
        std::vector<std::string_view> keys;
        keys.reserve(n);
        for (const auto& m : members) keys.emplace_back(m.first);
        std::sort(keys.begin(), keys.end());
        return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
    }

    Json& _root;
    std::vector<Frame> _frames;  // open objects and arrays; kept for their room
    size_t _depth = 0;
    Json* _member = nullptr;
    std::string _error;
    bool _repeated = false;
};

Json Parse(std::string_view text) {
    Json doc;
    DocumentBuilder builder(doc);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) throw Error("not JSON: " + builder.ErrorText());
    // Only a document with a repeated key pays for the second parse.
    if (!builder.Repeated()) return doc;
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw Error(std::string("not JSON: ") + e.what());
    }
}

}  // namespace

template <class T>
std::string Write(const T& record) {
    Writer w;
    // StoreFields takes plain references because the reader fills them; the Writer itself only
    // reads, so dropping the const here is harmless.
    w.Record(const_cast<T&>(record));
    return std::move(w.out);
}

// Returns null for blank text and for a document that is just null, and throws Error for the rest
// that cannot be read. The depth check has to come before Parse, as it protects the recursive
// steps that follow.
template <class T>
std::shared_ptr<T> Read(std::string_view text) {
    if (Blank(text)) return nullptr;
    if (TooDeep(text)) throw Error("not a save: nested too deeply");
    Json doc = Parse(text);
    if (doc.is_null()) return nullptr;
    if (!doc.is_object()) throw Error("the document is not an object");
    auto record = std::make_shared<T>();
    try {
        Reader::Record(doc, *record);
    } catch (const Error& e) {
        std::string what = e.what();
        if (what.rfind(": ", 0) == 0) what = what.substr(2);
        throw Error(what);
    }
    return record;
}

// The templates are defined only in this source file, so other files can link to Write and Read
// just for the types listed below. A new stored type needs a line here as well as its StoreFields.
#define KM_STORED(T)                               \
    template std::string Write<T>(const T&);      \
    template std::shared_ptr<T> Read<T>(std::string_view);

KM_STORED(CacheSave)
KM_STORED(CacheSave::MapCache)
KM_STORED(CacheSave::MapCache::MapCellCache)
KM_STORED(CacheSave::MapCtrler)
KM_STORED(StashSave)
KM_STORED(StashSave::LineSave)
KM_STORED(Money)
KM_STORED(RuneStone)
KM_STORED(ChallengeData)
KM_STORED(PracticeData)
KM_STORED(CardData)
KM_STORED(CardBag)
KM_STORED(Buffs::BuffRecord)
KM_STORED(PlayerRecord)
KM_STORED(BattleData)
KM_STORED(BattleData::Replace)
KM_STORED(RuneCache)
KM_STORED(ShopCache)
KM_STORED(ShopCache::ShopItem)
KM_STORED(Peak)

#undef KM_STORED

}  // namespace StoredForm
