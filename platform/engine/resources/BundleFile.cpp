/*
 * Packs assets into one byte string and unpacks it again with checks. Write builds index and
 * payload side by side, then puts a header with the payload's hash in front. Read takes the same
 * fields in the same order and gives contents only if its checks pass, so a change to the layout
 * has to be made in both.
 */
#include "platform/engine/resources/BundleFile.h"

namespace engine {
namespace {

// Shifting puts the lowest byte first whatever the machine's own order: 0x01020304 is written as
// 04 03 02 01.
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A read past the end returns 0 and clears ok, which is not set again; 0 is also a legal value, so
// callers must check ok. The string is held by reference and has to outlive the reader.
struct Reader {
    const std::string& b;
    size_t at = 0;
    bool ok = true;
    uint64_t Get(int bytes) {
        if (at + static_cast<size_t>(bytes) > b.size()) {
            ok = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(b[at + static_cast<size_t>(i)])) << (8 * i);
        at += static_cast<size_t>(bytes);
        return v;
    }
};

}  // namespace

uint32_t BundleFile::Hash(std::string_view bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::string BundleFile::Write(const std::vector<Input>& assets) {
    std::string payload;
    std::string index;
    for (auto& a : assets) {
        Put32(index, static_cast<uint32_t>(a.name.size()));
        index += a.name;
        index += static_cast<char>(a.kind);
        // The payload size before appending is this asset's offset: assets of 10 and 5 bytes get
        // offsets 0 and 10.
        Put64(index, payload.size());
        Put64(index, a.bytes.size());
        payload += a.bytes;
    }
    std::string out = "KMAB";
    Put32(out, VERSION);
    Put32(out, static_cast<uint32_t>(assets.size()));
    Put32(out, Hash(payload));
    Put64(out, payload.size());
    out += index;
    out += payload;
    return out;
}

std::optional<BundleContents> BundleFile::Read(std::string bytes, std::string& error) {
    if (bytes.size() < 24 || bytes.compare(0, 4, "KMAB") != 0) {
        error = "not a bundle file";
        return std::nullopt;
    }
    Reader r{bytes, 4};
    uint32_t version = static_cast<uint32_t>(r.Get(4));
    if (version != VERSION) {
        error = "bundle format version " + std::to_string(version) + " is not " + std::to_string(VERSION);
        return std::nullopt;
    }
    uint32_t count = static_cast<uint32_t>(r.Get(4));
    uint32_t hash = static_cast<uint32_t>(r.Get(4));
    uint64_t payloadSize = r.Get(8);
    BundleContents out;
    // Checking ok here ends the loop soon after the data runs out, however large the stated count
    // is.
    for (uint32_t i = 0; i < count && r.ok; ++i) {
        uint64_t len = r.Get(4);
        if (!r.ok || r.at + len > bytes.size()) {
            r.ok = false;
            break;
        }
        BundleEntry e;
        e.name = bytes.substr(r.at, len);
        r.at += len;
        e.kind = static_cast<AssetKind>(r.Get(1));
        e.offset = r.Get(8);
        e.size = r.Get(8);
        // Keeps the kind within the enum; MakeAsset's switch has no default and would leave its
        // pointer null.
        if (static_cast<uint8_t>(e.kind) > static_cast<uint8_t>(AssetKind::Manifest)) e.kind = AssetKind::Binary;
        // Subtracts instead of adding, since offset + size could wrap. In a payload of 100, offset
        // 90 passes with size 10 and fails with 11.
        if (e.offset > payloadSize || e.size > payloadSize - e.offset) {
            error = "entry '" + e.name + "' lies outside the payload";
            return std::nullopt;
        }
        out.entries.push_back(std::move(e));
    }
    if (!r.ok || bytes.size() - r.at != payloadSize) {
        error = "bundle file is truncated or has trailing bytes";
        return std::nullopt;
    }
    out.payload = bytes.substr(r.at);
    if (Hash(out.payload) != hash) {
        error = "bundle payload does not match its hash";
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
