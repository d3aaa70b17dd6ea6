#pragma once
// One stone of the rune-stone collection and its rune.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "foundation/meta/IRune.h"

class RuneStone {
public:
    static constexpr int MAX_LV = 4;
    static constexpr std::array<int, 5> UP_COST{2, 4, 6, 8, 10};
    static constexpr std::array<int, 5> ACTIVE_COST{1, 2, 3, 4, 5};
    static constexpr int UP_COST_CRYSTAL = 10000;

    RuneStone() = default;
    RuneStone(int cid, int amount) : cid(cid), amount(amount) {}

    // Stored fields, in their stored order.
    int cid = 0;
    bool active = false;
    int amount = 0;
    int lv = 0;

    void Upgrade();
    bool ReActive(const std::function<void(const std::string&)>& err = {});
    void GenrRune();
    std::shared_ptr<IRune> GetRune() const { return _rune; }
    std::string RuneClass() const { return "tzbuff_" + std::to_string(cid); }

    // The stone's own rune; not stored, rebuilt at every load.
    std::shared_ptr<IRune> _rune;
};
