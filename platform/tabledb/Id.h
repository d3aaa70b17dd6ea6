#pragma once
// 128-bit identifiers of tables, fields and rows: two unsigned 64-bit halves.
// Byte form: 16 bytes, each half least significant byte first. Text form: the
// standard Base64 of the byte form without its two trailing '=' (22 characters).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tabledb {

struct Id {
    uint64_t first = 0;
    uint64_t second = 0;

    constexpr Id() = default;
    constexpr Id(uint64_t f, uint64_t s) : first(f), second(s) {}

    constexpr bool IsEmpty() const { return first == 0 && second == 0; }
    friend constexpr bool operator==(const Id&, const Id&) = default;

    std::array<uint8_t, 16> ToBytes() const;
    static Id FromBytes(const uint8_t* bytes16);

    // The 22-character text form.
    std::string ToString() const;
    // The empty identifier for text of another length than 22 or that is not
    // valid standard Base64 once "==" is appended.
    static Id Parse(std::string_view text);

    // An identifier from a fresh random GUID (see SetGuidSource).
    static Id NewGuid();
};

// Replaces the GUID source (tests make fresh identifiers predictable); an empty
// function restores the random one. World::Reset restores it too.
void SetGuidSource(std::function<std::array<uint8_t, 16>()> source);

struct IdHash {
    size_t operator()(const Id& id) const noexcept {
        return static_cast<size_t>(id.first ^ (id.second * 0x9E3779B97F4A7C15ull));
    }
};

}  // namespace tabledb
