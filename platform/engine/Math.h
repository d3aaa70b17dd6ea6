/*
 * Small structs of floats or 32-bit integers, passed by value and compared member by member, whose
 * operators work on each component separately and return a new value.
 */
#pragma once
// Plain value types shared by the engine, the table database and the game.
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    // Floats are compared exactly, with no tolerance, so a NaN member makes a value unequal even
    // to itself.
    friend bool operator==(const Vec2&, const Vec2&) = default;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct Vec2Int {
    int32_t x = 0, y = 0;
    friend bool operator==(const Vec2Int&, const Vec2Int&) = default;
    Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

}  // namespace engine
