#pragma once
// The one formatter of table texts (texts of "文本表" through G::Content, notices
// through MsgBox::Show): composite formats with numbered placeholders
//   {index[,alignment][:form]}   and "{{" / "}}" for literal braces.
// Forms: D[n] (integers, at least n digits), F[n] fixed point, N[n] with
// thousands separators, X[n] / x[n] hexadecimal (integers), G general; n is 0
// to 99. Texts and flags take no form (it is ignored).
//
// Table texts are input: a placeholder whose index has no argument formats as
// the empty text; a malformed text (an unclosed brace, a bad index or form)
// logs an error and comes back unformatted.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TextArg {
public:
    enum class Kind { Text, Int, Float, Double, Bool };

    TextArg(std::string s) : _kind(Kind::Text), _text(std::move(s)) {}
    TextArg(std::string_view s) : _kind(Kind::Text), _text(s) {}
    TextArg(const char* s) : _kind(Kind::Text), _text(s ? s : "") {}
    TextArg(bool b) : _kind(Kind::Bool), _int(b) {}
    TextArg(float f) : _kind(Kind::Float), _double(f) {}
    TextArg(double d) : _kind(Kind::Double), _double(d) {}
    template <class N>
        requires(std::is_integral_v<N> && !std::is_same_v<N, bool>)
    TextArg(N n) : _kind(Kind::Int), _int(static_cast<int64_t>(n)) {}
    template <class E>
        requires std::is_enum_v<E>
    TextArg(E e) : TextArg(static_cast<std::underlying_type_t<E>>(e)) {}

    Kind kind() const { return _kind; }
    int64_t IntValue() const { return _int; }
    double NumberValue() const { return _kind == Kind::Int ? static_cast<double>(_int) : _double; }
    // The plain text form: integers in decimal, floats in their shortest form
    // ("2.5", "4"), flags "True" / "False".
    std::string ToText() const;

private:
    Kind _kind;
    std::string _text;
    int64_t _int = 0;
    double _double = 0;
};

class TextFormat {
public:
    // Formats, or logs an error and returns the format text as it is.
    static std::string Format(std::string_view format, const std::vector<TextArg>& args);
    // Formats into `out`; false with the reason in `error` for a malformed text.
    static bool TryFormat(std::string_view format, const std::vector<TextArg>& args, std::string& out,
                          std::string& error);
};
