// The stored form of a database:
//   "KMTABLES" | u32 version | u32 body size | SHA-256 of the body | body
// body: u32 tables; per table: id, name, u32 fields, per field (id, name, u8
// kind), u32 rows, per row (id, name), then each non-row-name field's cells in
// row order. Integers little-endian; strings as u32 length and UTF-8 bytes.
#include <openssl/evp.h>

#include <cstring>
#include <iterator>
#include <optional>

#include <fmt/format.h>

#include "platform/engine/Files.h"
#include "platform/engine/World.h"
#include "platform/tabledb/Database.h"

namespace tabledb {
namespace {

constexpr char MAGIC[8] = {'K', 'M', 'T', 'A', 'B', 'L', 'E', 'S'};
constexpr uint32_t VERSION = 1;
// Byte layout of the header: magic at 0, version at 8, body size at 12, digest at 16, body from
// 48. Parse uses the offsets 8 and 16 directly, so a change to this sum has to be carried over
// there and into Serialize.
constexpr size_t HEADER = 8 + 4 + 4 + 32;

void Sha256(const uint8_t* data, size_t size, uint8_t out[32]) {
    unsigned int len = 0;
    // EVP_Digest hashes in one call and returns 1 on success; the length check confirms that the
    // 32-byte buffer was filled completely.
    if (EVP_Digest(data, size, out, &len, EVP_sha256(), nullptr) != 1 || len != 32)
        throw Error("tabledb: SHA-256 is unavailable");
}

class Writer {
public:
    std::vector<uint8_t> out;
    void U8(uint8_t v) { out.push_back(v); }
    void U32(uint32_t v) {
        // The lowest byte goes first whatever the machine's own byte order: 0x01020304 is stored
        // as 04 03 02 01.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) {
        uint32_t bits;
        // Copies the bit pattern instead of converting the value, so 1.5f is stored as the bits
        // 0x3FC00000 and comes back exactly.
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void Str(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    void IdBytes(const Id& id) {
        auto b = id.ToBytes();
        out.insert(out.end(), b.begin(), b.end());
    }
    // Writes no tag for the kind: the reader knows how to take the bytes apart only from the field
    // list stored earlier. This switch and Reader::Cells must therefore agree on order and width
    // for each kind. A cell that holds another type than its kind calls for makes std::get throw
    // std::bad_variant_access.
    void Cells(FieldKind kind, const Cell& c) {
        switch (kind) {
            case FieldKind::Int:
            case FieldKind::Enum: I32(std::get<int32_t>(c)); break;
            case FieldKind::Float: F32(std::get<float>(c)); break;
            case FieldKind::Bool: U8(std::get<bool>(c) ? 1 : 0); break;
            case FieldKind::Vec2: {
                auto v = std::get<engine::Vec2>(c);
                F32(v.x);
                F32(v.y);
                break;
            }
            case FieldKind::Rgba: {
                auto v = std::get<engine::Rgba>(c);
                F32(v.r);
                F32(v.g);
                F32(v.b);
                F32(v.a);
                break;
            }
            case FieldKind::StringList: {
                auto& l = std::get<std::vector<std::string>>(c);
                U32(static_cast<uint32_t>(l.size()));
                for (auto& s : l) Str(s);
                break;
            }
            case FieldKind::IntList: {
                auto& l = std::get<std::vector<int32_t>>(c);
                U32(static_cast<uint32_t>(l.size()));
                for (auto v : l) I32(v);
                break;
            }
            case FieldKind::Vec2List: {
                auto& l = std::get<std::vector<engine::Vec2>>(c);
                U32(static_cast<uint32_t>(l.size()));
                for (auto v : l) {
                    F32(v.x);
                    F32(v.y);
                }
                break;
            }
            // The remaining kinds hold a plain string. RowName does not get here, because
            // Serialize skips those fields.
            default: Str(std::get<std::string>(c)); break;
        }
    }
};

class Reader {
public:
    Reader(const uint8_t* p, size_t n) : _p(p), _n(n) {}
    size_t Left() const { return _n - _at; }
    const uint8_t* Take(size_t k, const char* what) {
        // Compares with what is left instead of adding k to the position, so a huge k cannot wrap
        // around and pass. The pointer handed out points into the caller's buffer, which must
        // outlive its use.
        if (k > Left()) throw ContentError(fmt::format("truncated in {} at byte {}", what, _at));
        const uint8_t* r = _p + _at;
        _at += k;
        return r;
    }
    uint8_t U8(const char* what) { return *Take(1, what); }
    uint32_t U32(const char* what) {
        const uint8_t* b = Take(4, what);
        // Each byte is widened to unsigned before the shift; a plain int would overflow when the
        // top byte is 128 or more.
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    int32_t I32(const char* what) { return static_cast<int32_t>(U32(what)); }
    float F32(const char* what) {
        uint32_t bits = U32(what);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    // A count of items that each take at least minSize bytes.
    uint32_t Count(const char* what, size_t minSize) {
        uint32_t n = U32(what);
        // Stops a bogus count before anyone sizes a vector or starts a loop by it. With 10 bytes
        // left and items of at least 4 bytes, 2 is accepted and 3 is refused. Dividing avoids the
        // overflow that n * minSize could have.
        if (minSize && n > Left() / minSize) throw ContentError(fmt::format("impossible {} count {}", what, n));
        return n;
    }
    std::string Str(const char* what) {
        // The length is a count of one-byte items, so a length beyond the remaining bytes fails
        // here, before the string is allocated.
        uint32_t len = Count(what, 1);
        const uint8_t* b = Take(len, what);
        return std::string(reinterpret_cast<const char*>(b), len);
    }
    Id IdBytes(const char* what) { return Id::FromBytes(Take(16, what)); }
    Cell Cells(FieldKind kind) {
        switch (kind) {
            case FieldKind::Int:
            case FieldKind::Enum: return I32("int cell");
            case FieldKind::Float: return F32("float cell");
            case FieldKind::Bool: {
                uint8_t b = U8("bool cell");
                // Only 0 and 1 are what Writer produces; another value means the reader is out of
                // step or the content is wrong.
                if (b > 1) throw ContentError(fmt::format("bad bool cell {}", b));
                return b == 1;
            }
            case FieldKind::Vec2: {
                engine::Vec2 v;
                // One statement per component, because the order of the reads is the order of the
                // bytes.
                v.x = F32("Vec2 cell");
                v.y = F32("Vec2 cell");
                return v;
            }
            case FieldKind::Rgba: {
                engine::Rgba v;
                v.r = F32("Rgba cell");
                v.g = F32("Rgba cell");
                v.b = F32("Rgba cell");
                v.a = F32("Rgba cell");
                return v;
            }
            case FieldKind::StringList: {
                // Even an empty string takes its 4-byte length, hence the minimum of 4. The vector
                // is sized at once, which is reasonable only because Count has already limited the
                // number.
                std::vector<std::string> l(Count("string list", 4));
                for (auto& s : l) s = Str("string list");
                return l;
            }
            case FieldKind::IntList: {
                std::vector<int32_t> l(Count("int list", 4));
                for (auto& v : l) v = I32("int list");
                return l;
            }
            case FieldKind::Vec2List: {
                std::vector<engine::Vec2> l(Count("Vec2 list", 8));
                for (auto& v : l) {
                    v.x = F32("Vec2 list");
                    v.y = F32("Vec2 list");
                }
                return l;
            }
            // Must cover the same kinds as the default case of Writer::Cells.
            default: return Str("string cell");
        }
    }

private:
    const uint8_t* _p;
    size_t _n;
    size_t _at = 0;
};

}  // namespace

// Builds the body first, since the header needs its size and digest. Tables, fields and rows go
// out in their current order, and removed ones are no longer in these lists, so they are left out.
std::vector<uint8_t> Database::Serialize() const {
    Writer body;
    body.U32(static_cast<uint32_t>(_tables.size()));
    for (const Table* t : _tables) {
        body.IdBytes(t->GetId());
        body.Str(t->Name());
        body.U32(static_cast<uint32_t>(t->Fields().size()));
        for (const Field* f : t->Fields()) {
            body.IdBytes(f->GetId());
            body.Str(f->Name());
            // The enum's numeric value becomes part of the stored form: renumbering FieldKind
            // would make existing images read as other kinds.
            body.U8(static_cast<uint8_t>(f->Kind()));
        }
        body.U32(static_cast<uint32_t>(t->RowCount()));
        for (const Row* r : t->Rows()) {
            body.IdBytes(r->GetId());
            body.Str(r->Name());
        }
        for (const Field* f : t->Fields()) {
            // Row names were already written with the rows, and CellAt throws for such a field.
            if (f->Kind() == FieldKind::RowName) continue;
            for (int i = 0; i < t->RowCount(); ++i) body.Cells(f->Kind(), f->CellAt(i));
        }
    }
    Writer out;
    out.out.assign(MAGIC, MAGIC + 8);
    out.U32(VERSION);
    out.U32(static_cast<uint32_t>(body.out.size()));
    uint8_t digest[32];
    Sha256(body.out.data(), body.out.size(), digest);
    out.out.insert(out.out.end(), digest, digest + 32);
    out.out.insert(out.out.end(), body.out.begin(), body.out.end());
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return; without it the whole image would be copied.
    return std::move(out.out);
}

std::unique_ptr<Database> Database::Parse(std::span<const uint8_t> bytes) {
    // The size test comes first, so that memcmp has 8 bytes to read and the subtraction of HEADER
    // further down cannot wrap.
    if (bytes.size() < HEADER || std::memcmp(bytes.data(), MAGIC, 8) != 0)
        throw ContentError("not a table database image");
    Reader head(bytes.data() + 8, 8);
    uint32_t version = head.U32("header");
    uint32_t size = head.U32("header");
    if (version != VERSION) throw ContentError(fmt::format("unsupported version {}", version));
    // The body must fill the rest exactly: an image of 100 bytes has to state 52. Both a cut-off
    // file and one with extra bytes fail here.
    if (size != bytes.size() - HEADER)
        throw ContentError(fmt::format("body of {} bytes where the header says {}", bytes.size() - HEADER, size));
    const uint8_t* body = bytes.data() + HEADER;
    uint8_t digest[32];
    Sha256(body, size, digest);
    // Checked before the body is taken apart, so a damaged file is reported as such and not as
    // some odd count or kind.
    if (std::memcmp(digest, bytes.data() + 16, 32) != 0) throw ContentError("checksum mismatch (altered content)");

    auto db = std::make_unique<Database>();
    Reader r(body, size);
    try {
        // The minimum sizes are the fixed parts of each record: a table has at least an id (16), a
        // name length (4) and a field count (4), which makes 24; a field has 16 + 4 + 1 = 21; a
        // row has 16 + 4 = 20.
        uint32_t tables = r.Count("table", 24);
        for (uint32_t ti = 0; ti < tables; ++ti) {
            Id tid = r.IdBytes("table id");
            std::string tname = r.Str("table name");
            Table& t = db->AddTable(tid, std::move(tname));
            uint32_t fields = r.Count("field", 21);
            for (uint32_t fi = 0; fi < fields; ++fi) {
                // The id is read in a statement of its own, before the name, because C++ does not
                // fix the order in which function arguments are evaluated.
                Id fid = r.IdBytes("field id");
                std::string fname = r.Str("field name");
                uint8_t kind = r.U8("field kind");
                if (kind < 1 || kind > FIELD_KIND_LAST) throw ContentError(fmt::format("bad field kind {}", kind));
                t.AddField(fid, std::move(fname), static_cast<FieldKind>(kind));
            }
            // Rows come after the fields, so each AddRow gives all cell-holding fields a starting
            // cell.
            uint32_t rows = r.Count("row", 20);
            for (uint32_t ri = 0; ri < rows; ++ri) {
                Id rid = r.IdBytes("row id");
                t.AddRow(rid, r.Str("row name"));
            }
            for (Field* f : t.Fields()) {
                if (f->Kind() == FieldKind::RowName) continue;
                // Overwrites those starting cells directly, past SetCell and its index upkeep.
                // That holds only because nothing has looked up a value yet, so no index exists
                // that could go stale.
                for (uint32_t ri = 0; ri < rows; ++ri) f->_cells[ri] = r.Cells(f->Kind());
            }
        }
    } catch (const SchemaError& e) {
        // AddTable, AddField and AddRow refuse empty or duplicate identifiers; in stored content
        // that is a content fault, so callers get the same error type as for other damage.
        throw ContentError(e.what());
    }
    if (r.Left() != 0) throw ContentError(fmt::format("{} bytes after the last table", r.Left()));
    return db;
}

// ---- the process-wide database ----

namespace {
struct DefaultState {
    // Null until Default() is first called or SetDefault() supplies one.
    std::unique_ptr<Database> db;
    std::optional<ContentSource> source;
};
// Outside DefaultState: a world reset must not take it back to an old value.
uint64_t& GenerationCounter() {
    static uint64_t g = 1;
    return g;
}
DefaultState& State() {
    static DefaultState s;
    // The static initialiser registers the reset hook once, on the first call. A reset destroys
    // the open database and forgets the source, so references taken from Default() dangle
    // afterwards; the raised generation is how holders can tell.
    static bool hooked = [] {
        engine::World::OnReset([] {
            State() = {};
            ++GenerationCounter();
        });
        return true;
    }();
    (void)hooked;
    return s;
}
}  // namespace

std::unique_ptr<Database> Database::Load(const ContentSource& source) {
    const std::string& path = source.path;
    std::vector<uint8_t> raw;
    std::string problem;
    // Reading, deciphering and parsing each report failure as a ContentError that names the asset.
    if (!engine::Files::ReadAll(path, raw, problem))
        throw ContentError(fmt::format("table content asset \"{}\" {}", path, problem));
    ByteSegment plain(std::move(raw));
    if (source.encryptor) {
        // The cipher's own error code tells a player nothing.
        try {
            plain = source.encryptor->Decrypt(plain, source.config);
        } catch (const std::exception&) {
            throw ContentError(
                fmt::format("table content asset \"{}\" is damaged or was made with another key", path));
        }
    }
    try {
        // The span points into the segment's array, which stays alive in this function; Parse
        // copies what it keeps.
        return Parse(plain.Bytes());
    } catch (const ContentError& e) {
        throw ContentError(fmt::format("table content asset \"{}\" is damaged: {}", path, e.what()));
    }
}

Database& Database::Default() {
    auto& s = State();
    if (!s.db) {
        // If Load throws, db stays null and the generation is unchanged, so the next call tries
        // the file again. Without a source an empty database is opened.
        s.db = s.source ? Load(*s.source) : std::make_unique<Database>();
        ++GenerationCounter();
    }
    return *s.db;
}

// Asks without opening: unlike Default(), it does not trigger a load.
bool Database::IsOpen() { return State().db != nullptr; }

// Leaves the content source in place, so passing null closes the database and the next Default()
// loads it from that source again.
void Database::SetDefault(std::unique_ptr<Database> db) {
    State().db = std::move(db);
    ++GenerationCounter();
}

void Database::SetContentSource(ContentSource source) {
    auto& s = State();
    s.source = std::move(source);
    // The new source is not read here; a bad path or key shows up only at the next Default().
    s.db.reset();
    ++GenerationCounter();
}

// For code that caches tables, fields or rows: a value different from the one noted earlier means
// the database may have been replaced and the cached pointers must be fetched again. Edits inside
// a database do not raise it.
uint64_t Database::Generation() {
    State();  // hooks the reset
    return GenerationCounter();
}

bool Database::HasContentSource() { return State().source.has_value(); }

// ---- ByteSegment ----

ByteSegment::ByteSegment(std::shared_ptr<std::vector<uint8_t>> array, size_t offset, size_t count)
    : _array(array ? std::move(array) : std::make_shared<std::vector<uint8_t>>()), _offset(offset), _count(count) {
    // The first test keeps the subtraction from wrapping, and the second avoids offset + count,
    // which could. For an array of 10 bytes and offset 8, a count of 2 fits and 3 throws. A null
    // array counts as empty, so only offset 0 with count 0 is accepted.
    if (_offset > _array->size() || _count > _array->size() - _offset)
        throw std::out_of_range("byte range outside its array");
}

}  // namespace tabledb
