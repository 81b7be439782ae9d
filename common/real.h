// Reals for the filters, beside the input/output layer (common/io.h): one
// real read as the C standard's "%lf" reads it, and a double written as
// "%.0f" writes it, the same on every platform.
//
// What a program calls:
//   read_real(&v)     one real as "%lf" reads it, in at most real_capacity
//                     characters
//   put_fixed0(v)     v rounded to a whole number, as "%.0f" writes it
//   real_capacity     the characters of the longest real read_real takes
#pragma once

#include "common/io.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace io {

// Characters of one real number held for conversion.
constexpr std::size_t real_capacity = 1024;

namespace detail {

// Internal linkage, as the layer's other buffers (see common/io.h).
static char real_text[real_capacity + 1];

// Appends as to real_text at *n and moves past the byte it stands for;
// returns the byte after it. The callers keep *n within real_capacity.
inline int take_real(std::size_t* n, int as)
{
    real_text[(*n)++] = static_cast<char>(as);
    ++state.in_pos;
    return peek();
}

// A byte of a NaN's parenthesised part: a letter, a digit or '_'.
constexpr bool is_nan_char(int c)
{
    const int low = lower(c);
    return is_digit(c) || (low >= 'a' && low <= 'z') || c == '_';
}

// The rest of "nan", "nan(chars)", "inf" or "infinity" after a sign,
// matched in any case, c being its first byte and n the characters taken
// so far; "inf" may go on to "infinity", and then must be whole, and
// "nan(" must close with ')' after letters, digits and '_'. A word that
// breaks off is no number; the byte that breaks it off stays unread.
inline Got read_word(std::size_t n, int c, double* value)
{
    const bool nan = lower(c) == 'n';
    const char* const word = nan ? "nan" : "infinity";
    const std::size_t whole = nan ? 3 : 8;
    for (std::size_t k = 0; k < whole; ++k) {
        if (k == 3 && lower(c) != 'i') {
            break;
        }
        if (c < 0) {
            return Got::end;
        }
        if (lower(c) != word[k]) {
            return Got::text;
        }
        c = take_real(&n, c);
    }
    // Up to the ')' that closes a parenthesised part.
    for (bool open = nan && c == '('; open;) {
        if (n == real_capacity) {
            return Got::overlong;
        }
        open = c != ')';
        c = take_real(&n, c);
        if (open && c != ')' && !is_nan_char(c)) {
            return c < 0 ? Got::end : Got::text;
        }
    }
    if (c < 0 && state.in_errno != 0) {
        return Got::end; // the word may go on in the bytes not read
    }
    real_text[n] = '\0';
    *value = std::strtod(real_text, nullptr);
    return Got::value;
}

// Decimal text converts fast with from_chars only where double arithmetic
// is done in double: where it is evaluated in excess precision (x87 on
// 32-bit x86), the C++ library's conversion rounds twice and can miss the
// nearest double, which the C library's strtod always finds.
constexpr bool fast_decimal = FLT_EVAL_METHOD == 0;

// Converts the n characters collected in real_text, a whole number as
// strtod reads it, as strtod converts it. Plain decimal text converts fast;
// hexadecimal text, and any the fast conversion does not take whole, goes
// through strtod.
inline void convert_real(std::size_t n, bool hex, double* value)
{
    real_text[n] = '\0';
    if (fast_decimal && !hex) {
        const char* const from = real_text + (real_text[0] == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(from, real_text + n, *value);
        if (error == std::errc{} && end == real_text + n) {
            return;
        }
    }
    *value = std::strtod(real_text, nullptr);
}

} // namespace detail

// Reads one real as "%lf" does, by the C standard's rule: white space,
// then the longest run of bytes that is a number or the start of one,
// which is a sign; then "nan", "nan(chars)", "inf" or "infinity" in any
// case, or a decimal or hexadecimal ("0x") significand with at least one
// digit and an optional exponent ("e" or "p", a sign, at least one digit),
// collected into real_text and converted as strtod converts it. The first
// byte that does not fit stays unread. A run that is only the start of a
// number is no number, and stays consumed: "1e", "1e+", "0x1p", "0x." and
// "nan(1" are text, not 1 or 0 or a NaN; "1e+x" leaves "x". "00x1" reads 0
// and leaves "x1". Such a run cut off by the end of input ("-", ".", "0x",
// "1e", "in") is the end of input. A real longer than real_capacity
// characters is Got::overlong, never misread.
inline Got read_real(double* value)
{
    using namespace detail;
    int c = skip_space();
    if (c < 0) {
        return Got::end;
    }
    std::size_t n = 0;
    if (c == '-' || c == '+') {
        c = take_real(&n, c);
        if (c < 0) {
            return Got::end;
        }
    }
    if (lower(c) == 'n' || lower(c) == 'i') {
        return read_word(n, c, value);
    }
    bool hex = false;
    bool got_digit = false; // of the significand
    if (c == '0') {
        c = take_real(&n, c);
        got_digit = true;
        if (lower(c) == 'x') {
            c = take_real(&n, c);
            hex = true;
            got_digit = false;
        }
    }
    const int exp_char = hex ? int{'p'} : int{'e'};
    bool got_dot = false;
    bool got_exp = false;
    bool got_exp_digit = false;
    while (c >= 0) {
        const int low = lower(c);
        if (is_digit(c) || (hex && !got_exp && low >= 'a' && low <= 'f')) {
            got_digit = true;
            got_exp_digit = got_exp;
        } else if (got_exp &&
                   static_cast<unsigned char>(real_text[n - 1]) == exp_char &&
                   (c == '-' || c == '+')) {
            // the exponent's sign
        } else if (got_digit && !got_exp && low == exp_char) {
            got_exp = true;
            got_dot = true;
            c = exp_char;
        } else if (!got_dot && c == '.') {
            got_dot = true;
        } else {
            break;
        }
        if (n == real_capacity) {
            return Got::overlong;
        }
        c = take_real(&n, c);
    }
    if (c < 0 && state.in_errno != 0) {
        return Got::end; // the number may go on in the bytes not read
    }
    if (!got_digit || got_exp != got_exp_digit) {
        return c < 0 ? Got::end : Got::text;
    }
    convert_real(n, hex, value);
    return Got::value;
}

// v rounded to a whole number as "%.0f" writes it: halves to even, a minus
// sign on every negative value (also -0 and values that round to 0),
// "inf", "nan" and "-nan".
inline void put_fixed0(double v)
{
    if (std::signbit(v)) {
        put_char('-');
        v = -v;
    }
    if (std::isnan(v)) {
        put_str("nan");
    } else if (std::isinf(v)) {
        put_str("inf");
    } else if (v < 0x1p63) {
        // Rounded to even in the default rounding mode; exact below 2^63.
        put_int(static_cast<std::int64_t>(std::nearbyint(v)));
    } else {
        char text[320];
        auto* const end = std::to_chars(text, text + sizeof text, v,
                                        std::chars_format::fixed, 0)
                              .ptr;
        put_bytes(text, static_cast<std::size_t>(end - text));
    }
}

} // namespace io
