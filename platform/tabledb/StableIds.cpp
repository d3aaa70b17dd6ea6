#include "platform/tabledb/StableIds.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <string>

namespace tabledb {
namespace {

// SHA-256 over a kind tag and the names, NUL-separated so that no two name
// lists hash the same input; the first 16 bytes become the identifier.
Id Derive(std::string_view kind, std::string_view a, std::string_view b = {}) {
    std::string input = "kestrelmoor.tabledb";
    input += '\0';
    input += kind;
    input += '\0';
    input += a;
    input += '\0';
    input += b;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &len, EVP_sha256(), nullptr) != 1 || len < 16)
        throw std::runtime_error("tabledb: SHA-256 is unavailable");
    Id id = Id::FromBytes(digest);
    if (id.IsEmpty()) id.first = 1;  // never the empty identifier
    return id;
}

}  // namespace

Id TableId(std::string_view table) {
    for (const auto& p : PINNED_TABLES)
        if (p.name == table) return p.id;
    return Derive("table", table);
}

Id FieldId(std::string_view table, std::string_view field) { return Derive("field", table, field); }

Id RowId(std::string_view table, std::string_view rowKey) { return Derive("row", table, rowKey); }

}  // namespace tabledb
