#pragma once
// Reading (and setting) a rune's stored fields, and making a rune by name as its concrete class.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/meta/IRune.h"
#include "foundation/registry/ContentRegistry.h"

namespace runetest {

// The stored fields of a rune, by name, in the order it writes them.
struct StoredValues : public RuneFields {
    std::vector<std::string> names;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, int> setInts;  // written into the rune's int fields of those names

    void operator()(const char* n, int& v) override {
        if (auto it = setInts.find(n); it != setInts.end()) v = it->second;
        names.push_back(n), ints[n] = v;
    }
    void operator()(const char* n, float& v) override { names.push_back(n), floats[n] = v; }
    void operator()(const char* n, bool&) override { names.push_back(n); }
    void operator()(const char* n, std::optional<std::string>&) override { names.push_back(n); }
    void operator()(const char* n, std::vector<int>&) override { names.push_back(n); }
    void operator()(const char* n, std::vector<float>&) override { names.push_back(n); }
    void operator()(const char* n, Vec2&) override { names.push_back(n); }
    void operator()(const char* n, Vec2Int&) override { names.push_back(n); }

    friend bool operator==(const StoredValues& a, const StoredValues& b) {
        return a.names == b.names && a.ints == b.ints && a.floats == b.floats;
    }
};

inline StoredValues ValuesOf(IRune& rune) {
    StoredValues v;
    rune.Store(v);
    return v;
}

// The registered class of that name, as T (null when it is not one).
template <class T>
std::shared_ptr<T> Make(const std::string& name) {
    auto rune = std::dynamic_pointer_cast<T>(ContentRegistry::Create(name));
    EXPECT_TRUE(rune) << name << " is not registered as the class asked for";
    return rune;
}

}  // namespace runetest
