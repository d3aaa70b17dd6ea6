/*
 * Converts 128-bit identifiers between two 64-bit halves, 16 bytes and 22 characters of text, and
 * makes fresh ones. Both text directions pass through the byte form, so the byte order is settled
 * in ToBytes and FromBytes. NewGuid takes its bytes from a replaceable source shared by the
 * process, or from the random generator when none is set.
 */
#include "platform/tabledb/Id.h"

#include <random>

#include "platform/engine/World.h"

namespace tabledb {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::array<uint8_t, 16> RandomGuid() {
    static std::random_device device;
    static std::mt19937_64 gen([] {
        std::seed_seq seq{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seq);
    }());
    std::array<uint8_t, 16> b{};
    uint64_t a = gen(), c = gen();
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<uint8_t>(a >> (8 * i));
        b[8 + i] = static_cast<uint8_t>(c >> (8 * i));
    }
    // Version 4, variant 1, as a random GUID has.
    b[7] = static_cast<uint8_t>((b[7] & 0x0F) | 0x40);
    // Ten bits of the two bytes stay random, and the fixed ones keep the result from being the
    // empty identifier.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    return b;
}

std::function<std::array<uint8_t, 16>()>& GuidSource() {
    static std::function<std::array<uint8_t, 16>()> source;
    // Hooked on the first call only, so later calls do not pile up reset callbacks.
    static bool hooked = [] {
        engine::World::OnReset([] { GuidSource() = nullptr; });
        return true;
    }();
    (void)hooked;
    return source;
}

}  // namespace

std::array<uint8_t, 16> Id::ToBytes() const {
    std::array<uint8_t, 16> b{};
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<uint8_t>(first >> (8 * i));
        b[8 + i] = static_cast<uint8_t>(second >> (8 * i));
    }
    return b;
}

Id Id::FromBytes(const uint8_t* b) {
    Id id;
    // Runs from the high byte down so that b[0] ends lowest: bytes 01 02 followed by zeros give
    // first = 0x0201.
    for (int i = 7; i >= 0; --i) {
        id.first = (id.first << 8) | b[i];
        id.second = (id.second << 8) | b[8 + i];
    }
    return id;
}

std::string Id::ToString() const {
    auto b = ToBytes();
    std::string out;
    out.reserve(24);
    // Five full groups give 20 characters; the last, at i = 15, holds one byte and gives two.
    for (size_t i = 0; i < 16; i += 3) {
        uint32_t n = uint32_t(b[i]) << 16;
        if (i + 1 < 16) n |= uint32_t(b[i + 1]) << 8;
        if (i + 2 < 16) n |= b[i + 2];
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        if (i + 1 < 16) out += ALPHABET[(n >> 6) & 63];
        if (i + 2 < 16) out += ALPHABET[n & 63];
    }
    return out;  // 16 bytes give 22 characters before the padding
}

Id Id::Parse(std::string_view text) {
    // Failure is reported as the empty identifier, which 22 times 'A' also yields.
    if (text.size() != 22) return {};
    std::array<uint8_t, 16> b{};
    uint32_t acc = 0;
    int bits = 0;
    size_t n = 0;
    for (char c : text) {
        int v = DecodeChar(c);
        if (v < 0) return {};
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // After two characters bits is 12: the byte is acc >> 4 and four bits wait for the next.
        // Older bits run off the top of acc harmlessly.
        if (bits >= 8) {
            bits -= 8;
            if (n < 16) b[n++] = static_cast<uint8_t>(acc >> bits);
        }
    }
    // The last character carries four unused bits; like common decoders we ignore them.
    return FromBytes(b.data());
}

Id Id::NewGuid() {
    auto& source = GuidSource();
    auto b = source ? source() : RandomGuid();
    return FromBytes(b.data());
}

void SetGuidSource(std::function<std::array<uint8_t, 16>()> source) { GuidSource() = std::move(source); }

}  // namespace tabledb
