#pragma once
// Small number rules of card use and rewards: the split of an effect card's
// damage, and rounding of fractions that the tables and the content store as
// floats.
#include <algorithm>
#include <cmath>
#include <vector>

namespace BattleMath {

// A fraction stored as a float (0.3f is a hair above 0.3) read back as the
// decimal it was written as, to six places.
inline double Decimal(float v) { return std::round(static_cast<double>(v) * 1e6) / 1e6; }

// Rounding up or toward zero that forgives the last bits of float error, so a
// product that is whole in decimals (0.3 x 50, 0.9 x 2000) stays whole.
inline int CeilOf(double x) { return static_cast<int>(std::ceil(x - 1e-9 * std::max(1.0, std::abs(x)))); }
inline int TruncOf(double x) {
    double eps = 1e-9 * std::max(1.0, std::abs(x));
    return static_cast<int>(std::trunc(x < 0 ? x - eps : x + eps));
}

// Splits an effect card's damage into at most `count` parts, drawn from the
// engine's generator as it stands (no reseeding). At least one part is made;
// the damage may run out before `count` parts, and the parts may then add up
// to more than `total`.
std::vector<int> SplitEffectDamage(int total, int count);

}  // namespace BattleMath
