/*
 * Builds the one-line attribute text of a card record by feeding its fields, in a fixed order, to
 * a small accumulator that drops values not above zero and puts "/" between the rest. Fractions
 * pass through the caller's number form, or through a default rounding when none is given. A
 * record with nothing to show gives an empty string, which the card face takes as the sign to hide
 * the line's background.
 */
#include "battle/card/CardAttrs.h"

#include <cmath>

#include <fmt/format.h>

namespace CardAttrs {
namespace {

class Line {
public:
    explicit Line(PercentForm form) : _form(form) {}
    void Add(const char* label, int v) {
        if (v > 0) Append(label + std::to_string(v));
    }
    // A fraction shown as a percentage: 0.1 reads "10%".
    void AddPercent(const char* label, float v) {
        if (v <= 0) return;
        if (_form) {
            Append(label + _form(v * 100) + "%");
            return;
        }
        // One decimal at most, so 0.1f reads 10 and not 10.0000001.
        double pct = std::round(static_cast<double>(v) * 1000) / 10;
        Append(fmt::format("{}{}%", label, pct));
    }
    std::string Take() { return std::move(_text); }

private:
    void Append(const std::string& entry) {
        if (!_text.empty()) _text += '/';
        _text += entry;
    }
    PercentForm _form;
    std::string _text;
};

}  // namespace

std::string ItemLine(const CardData& cardData, PercentForm form) {
    Line line(form);
    line.AddPercent("暴击+", cardData.crit);
    line.AddPercent("闪避+", cardData.dodge);
    line.AddPercent("精准+", cardData.accurate);
    line.Add("招架+", cardData.block);
    line.Add("恢复+", cardData.healRound);
    line.Add("诅咒+", cardData.curse);
    if (cardData.type == CardType::武器) line.Add("护甲+", cardData.def);
    if (cardData.type == CardType::盾牌) line.Add("攻击+", cardData.damage);
    return line.Take();
}

std::string MonsterLine(const CardData& cardData, PercentForm form) {
    Line line(form);
    line.AddPercent("暴击+", cardData.crit);
    line.AddPercent("闪避+", cardData.dodge);
    line.Add("破甲+", cardData.sunder);
    line.Add("猛攻+", cardData.storm);
    line.Add("护甲+", cardData.def);
    return line.Take();
}

}  // namespace CardAttrs
