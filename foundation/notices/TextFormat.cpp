/*
 * Turns a text with numbered placeholders and a list of typed arguments into the finished text.
 * Format calls TryFormat, which walks the text once, copies literal characters and reads a
 * placeholder's index, alignment and form in that order. FormatOne then renders the argument,
 * through ToText for the plain form or through Fixed and Group for decimals, and TryFormat pads
 * the piece. The first error ends the walk, and its reason travels back in the error string.
 */
#include "foundation/notices/TextFormat.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace {

// Six digits fit in size_t, so the index is later read without a test for overflow.
constexpr size_t MAX_INDEX_DIGITS = 6;
constexpr int MAX_WIDTH = 999;
constexpr int MAX_PRECISION = 99;

// Whole values below the limit go through long long, because to_chars picks the shorter notation
// and would give 1000000 as "1e+06". The limit also keeps the cast in range.
template <class F>
std::string Shortest(F v, F integralLimit) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < integralLimit)
        return std::to_string(static_cast<long long>(v));
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "é" is two bytes
    // but counts as one.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// "1234567.5" -> "1,234,567.5"
std::string Group(const std::string& s) {
    size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
    size_t end = s.find('.');
    if (end == std::string::npos) end = s.size();
    std::string out = s.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += s[i];
        // Integer digits still to come: in "1234567" six are left after the 1 and three after the
        // 4, so a comma follows both.
        size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out + s.substr(end);
}

// Fixed point as the tables' texts expect: the value is first taken to its
// significant digits (7 for a float, 15 for a double), then rounded half away
// from zero, so 2.675 shows 2.68 and 2.5 with no decimals shows 3.
std::string Fixed(double v, int significant, int decimals) {
    std::string digits;
    int point = 0;  // digits before the decimal point
    if (v != 0) {
        // Scientific notation yields exactly the significant digits: 2.675 as a float gives
        // "2.675000e+00", so digits is "2675000" and point is 1.
        std::string e = fmt::format("{:.{}e}", std::fabs(v), significant - 1);
        size_t ePos = e.find('e');
        for (size_t k = 0; k < ePos; ++k)
            if (e[k] != '.') digits += e[k];
        point = std::stoi(e.substr(ePos + 1)) + 1;
    }
    // How many leading digits survive. 2.675 with two decimals keeps three, "267", and the 5 after
    // them rounds it to "268".
    int keep = point + decimals;
    std::string kept;
    if (keep > 0) {
        kept = digits.substr(0, std::min(digits.size(), static_cast<size_t>(keep)));
        kept.append(static_cast<size_t>(keep) - kept.size(), '0');
    }
    // keep may be 0: 0.005 with two decimals keeps no digit, yet its first digit 5 rounds it up to
    // 0.01. At 0.0004 keep is -1 and the result is 0.00.
    bool up = keep >= 0 && static_cast<size_t>(keep) < digits.size() && digits[static_cast<size_t>(keep)] >= '5';
    if (up) {
        int k = static_cast<int>(kept.size()) - 1;
        while (k >= 0 && kept[static_cast<size_t>(k)] == '9') kept[static_cast<size_t>(k--)] = '0';
        if (k >= 0) ++kept[static_cast<size_t>(k)];
        else {
            // The carry ran past the first digit: 9.99 with one decimal goes from "99" to "00" to
            // "100" and reads 10.0.
            kept.insert(0, 1, '1');
            ++point;
        }
    }
    // Now kept holds point + decimals digits (fewer when the value is below the last place).
    int intDigits = static_cast<int>(kept.size()) - decimals;
    if (intDigits < 0) {
        kept.insert(0, static_cast<size_t>(-intDigits), '0');
        intDigits = 0;
    }
    std::string out = intDigits > 0 ? kept.substr(0, static_cast<size_t>(intDigits)) : "0";
    if (decimals > 0) out += "." + kept.substr(static_cast<size_t>(intDigits));
    // A negative value that rounds to zero drops its sign, so -0.001 with two decimals shows 0.00.
    bool zero = out.find_first_not_of("0.") == std::string::npos;
    return (v < 0 && !zero ? "-" : "") + out;
}

}  // namespace

std::string TextArg::ToText() const {
    switch (_kind) {
        case Kind::Text: return _text;
        case Kind::Int: return std::to_string(_int);
        // Narrowed back to float first; the widened 0.1f would otherwise print as
        // 0.10000000149011612.
        case Kind::Float: return Shortest(static_cast<float>(_double), 1e9f);
        case Kind::Double: return Shortest(_double, 1e15);
        case Kind::Bool: return _int ? "True" : "False";
    }
    return {};
}

namespace {

// One argument with a form; false with a reason when the form does not apply.
bool FormatOne(const TextArg& a, std::string_view form, std::string& out, std::string& error) {
    using K = TextArg::Kind;
    if (form.empty() || a.kind() == K::Text || a.kind() == K::Bool) {
        out = a.ToText();
        return true;
    }
    const char letter = form[0];
    // -1 means the form gave no digits, which differs from an explicit 0: "F" shows two decimals,
    // "F0" none.
    int precision = -1;
    if (form.size() > 1) {
        std::string_view digits = form.substr(1);
        int p = 0;
        // Digits only: from_chars would take a sign, and "-1" is no precision.
        auto res = std::from_chars(digits.data(), digits.data() + digits.size(), p);
        // The end pointer must reach the end of the form, so "F2x" is refused.
        if (digits[0] < '0' || digits[0] > '9' || res.ec != std::errc() || res.ptr != digits.data() + digits.size() ||
            p > MAX_PRECISION) {
            error = fmt::format("bad number form '{}'", form);
            return false;
        }
        precision = p;
    }
    const bool whole = a.kind() == K::Int;
    const int64_t i = a.IntValue();
    const double d = a.NumberValue();
    switch (letter) {
        case 'D':
        case 'd': {
            // A break leads to the shared error below the switch, as these forms take integers
            // only.
            if (!whole) break;
            // Negating as unsigned stays defined for the lowest int64_t, which has no positive
            // counterpart.
            std::string digits = std::to_string(i < 0 ? -static_cast<uint64_t>(i) : static_cast<uint64_t>(i));
            // The sign does not count towards the digits: -42 with "D5" shows -00042.
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            out = (i < 0 ? "-" : "") + digits;
            return true;
        }
        case 'X':
        case 'x': {
            if (!whole) break;
            // Negative values show their 32-bit (or 64-bit) two's complement.
            uint64_t u = (i < 0 && i >= INT32_MIN) ? static_cast<uint32_t>(i) : static_cast<uint64_t>(i);
            std::string hex = letter == 'X' ? fmt::format("{:X}", u) : fmt::format("{:x}", u);
            if (precision > static_cast<int>(hex.size())) hex.insert(0, static_cast<size_t>(precision) - hex.size(), '0');
            out = hex;
            return true;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            // Infinity and NaN have no digits for Fixed to pick apart, so they take the plain
            // text.
            if (!std::isfinite(d)) {
                out = a.ToText();
                return true;
            }
            // Integers bypass double, which would lose digits above 2^53; their decimals are just
            // appended zeros.
            std::string fixed = whole ? std::to_string(i) + (precision == 0 ? "" : "." + std::string(precision < 0 ? 2 : static_cast<size_t>(precision), '0'))
                                      : Fixed(d, a.kind() == K::Float ? 7 : 15, precision < 0 ? 2 : precision);
            out = (letter == 'N' || letter == 'n') ? Group(fixed) : fixed;
            return true;
        }
        case 'G':
        case 'g':
            out = a.ToText();
            return true;
        default:
            error = fmt::format("bad number form '{}'", form);
            return false;
    }
    error = fmt::format("the form '{}' needs a whole number, not {}", form, a.ToText());
    return false;
}

}  // namespace

// Both outputs are cleared before f is read, so f must not view the storage of either.
bool TextFormat::TryFormat(std::string_view f, const std::vector<TextArg>& args, std::string& out,
                           std::string& error) {
    out.clear();
    error.clear();
    out.reserve(f.size());
    const size_t n = f.size();
    size_t i = 0;
    // Drops the partial output, so a failed call leaves out empty. The position is a byte offset,
    // not a character count.
    auto fail = [&](size_t at, std::string_view why) {
        error = fmt::format("{} at {}", why, at);
        out.clear();
        return false;
    };
    while (i < n) {
        const char c = f[i];
        if (c == '}') {
            if (i + 1 < n && f[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail(i, "a '}' outside a placeholder");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && f[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t open = i++;
        size_t digitsStart = i;
        while (i < n && f[i] >= '0' && f[i] <= '9') ++i;
        if (i == digitsStart) return fail(open, "a '{' that opens no placeholder {n}");
        if (i - digitsStart > MAX_INDEX_DIGITS) return fail(open, "a placeholder index too large");
        size_t index = 0;
        std::from_chars(f.data() + digitsStart, f.data() + i, index);
        while (i < n && f[i] == ' ') ++i;
        int width = 0;
        bool left = false;
        if (i < n && f[i] == ',') {
            ++i;
            while (i < n && f[i] == ' ') ++i;
            if (i < n && f[i] == '-') {
                left = true;
                ++i;
            }
            size_t ws = i;
            while (i < n && f[i] >= '0' && f[i] <= '9') ++i;
            if (i == ws) return fail(open, "a placeholder alignment without a number");
            auto res = std::from_chars(f.data() + ws, f.data() + i, width);
            // A number too large for int leaves width at 0, so only res.ec reveals it.
            if (res.ec != std::errc() || width > MAX_WIDTH) return fail(open, "a placeholder alignment too wide");
            while (i < n && f[i] == ' ') ++i;
        }
        std::string_view form;
        if (i < n && f[i] == ':') {
            // The form also stops at a '{', which then fails the closing test: "{0:F{1}}" is an
            // error.
            size_t fs = ++i;
            while (i < n && f[i] != '}' && f[i] != '{') ++i;
            form = f.substr(fs, i - fs);
        }
        if (i >= n || f[i] != '}') return fail(open, "a placeholder that is not closed");
        ++i;

        std::string piece;
        if (index < args.size()) {
            std::string why;
            if (!FormatOne(args[index], form, piece, why)) return fail(open, why);
        } else if (!form.empty()) {
            // Even without an argument the form must be one we know.
            std::string why;
            // An integer stands in because the number forms all accept one, so only a badly
            // written form fails here.
            if (!FormatOne(TextArg(0), form, piece, why)) return fail(open, why);
            piece.clear();
        }
        // Padding applies to an empty piece too: "{5,3}" without that argument gives three spaces.
        size_t len = CodePoints(piece);
        if (static_cast<size_t>(width) > len) {
            std::string pad(static_cast<size_t>(width) - len, ' ');
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return true;
}

std::string TextFormat::Format(std::string_view format, const std::vector<TextArg>& args) {
    std::string out, error;
    if (TryFormat(format, args, out, error)) return out;
    engine::Log::Error(fmt::format("bad format text \"{}\": {}", format, error));
    return std::string(format);
}
