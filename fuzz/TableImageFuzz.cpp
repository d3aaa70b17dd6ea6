// Feeds the reader of the table content image. The checksum would turn away
// nearly every input before the parser, so most inputs are taken as the body
// of an image with a correct header. Whatever parses must serialize to exactly
// the bytes read; anything else must be refused with ContentError.
#include <openssl/evp.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/tabledb/Database.h"
#include "platform/tabledb/Errors.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// "KMTABLES" | version 1 | body size | SHA-256 of the body | body
std::vector<uint8_t> Image(const uint8_t* body, size_t size) {
    std::vector<uint8_t> out = {'K', 'M', 'T', 'A', 'B', 'L', 'E', 'S'};
    Put32(out, 1);
    Put32(out, static_cast<uint32_t>(size));
    uint8_t digest[32];
    unsigned int len = 0;
    if (EVP_Digest(body, size, digest, &len, EVP_sha256(), nullptr) != 1) std::abort();
    out.insert(out.end(), digest, digest + 32);
    out.insert(out.end(), body, body + size);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks: odd, the input is the whole image as it stands.
    std::vector<uint8_t> image =
        (data[0] & 1) ? std::vector<uint8_t>(data + 1, data + size) : Image(data + 1, size - 1);
    std::unique_ptr<tabledb::Database> db;
    try {
        db = tabledb::Database::Parse(image);
    } catch (const tabledb::ContentError&) {
        return 0;
    }
    if (!db || db->Serialize() != image) std::abort();
    return 0;
}
