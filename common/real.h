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

#include <bit>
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

// Internal linkage, as the layer's other buffers (see common/io/state.h).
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

// Reads the real whose first byte, c, is the next unread byte, as
// read_real does, collecting its text into real_text. Kept out of line:
// the fast path inlined in read_real then keeps its registers to itself.
[[gnu::noinline]] inline Got read_collected(int c, double* value)
{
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

// --- The fast path ----------------------------------------------------------
// A plain decimal real ([sign] digits [. digits] [e [sign] digits]) that
// lies whole in the held bytes and ends at white space is converted in
// place, without collecting its text, whenever one correctly rounded
// operation on exact doubles gives its value: a significand of at most
// 2^53 (written in at most 19 digits) times or divided by a power of ten
// up to 10^22, each exact in a double, or times 10^22 once zeros moved
// into the significand keep it within 2^53. Only where double arithmetic
// is done in double (fast_decimal); everything else takes the path above,
// with the same bytes consumed and the same verdict.

// A held stretch this long starting at the real lets the fast path load
// whole words without a bounds check; a real longer than fast_longest
// takes the path above.
constexpr std::size_t fast_window = 64;
constexpr std::size_t fast_longest = 48;

// 10^0 to 10^22, exact in a double.
constexpr double exact_powers[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t two_to_53 = std::uint64_t{1} << 53;

// The value m * 10^exponent, exact, as a double rounded once; false when
// one correctly rounded operation on exact doubles cannot give it.
inline bool convert_plain(std::uint64_t m, int exponent, double* v)
{
    if (m <= two_to_53 && exponent >= -22 && exponent <= 22) {
        // As a signed number, which every processor converts directly.
        const auto exact = static_cast<double>(static_cast<std::int64_t>(m));
        *v = exponent < 0 ? exact / exact_powers[-exponent]
                          : exact * exact_powers[exponent];
    } else if (m == 0) {
        *v = 0;
    } else if (m <= two_to_53 && exponent > 22 && exponent <= 22 + 15 &&
               m <= two_to_53 / words::powers_of_ten[exponent - 22]) {
        // Zeros moved into the significand while it stays exact.
        const std::uint64_t moved = m * words::powers_of_ten[exponent - 22];
        *v = static_cast<double>(static_cast<std::int64_t>(moved)) *
             exact_powers[22];
    } else {
        return false;
    }
    return true;
}

// The digits from p on, their value added to *m; returns the byte after
// them, or nullptr when they run past limit. *m stays exact while it has
// at most 19 digits in all; the caller checks that.
inline const unsigned char*
add_digits(const unsigned char* p, const unsigned char* limit, std::uint64_t* m)
{
    for (;;) {
        const std::uint64_t t = words::digit_values(p);
        const std::uint64_t flags = words::not_digits(t);
        if (flags == 0) {
            *m = *m * words::powers_of_ten[8] + words::eight_digits(t);
            p += 8;
            if (p > limit) {
                return nullptr;
            }
            continue;
        }
        const auto n = static_cast<unsigned>(std::countr_zero(flags)) / 8;
        *m = *m * words::powers_of_ten[n] + words::lead_value(t, flags);
        return p + n;
    }
}

// The exponent's sign and digits from p on, added to *exponent; returns
// the byte after them, or nullptr when there is no digit.
inline const unsigned char* add_exponent(const unsigned char* p, int* exponent)
{
    const bool down = *p == '-';
    p += *p == '-' || *p == '+' ? 1 : 0;
    if (!is_digit(*p)) {
        return nullptr;
    }
    // Held below 10^5, far beyond any exponent converted here; the zero
    // after the held bytes stops the digits.
    int e = 0;
    for (; is_digit(*p); ++p) {
        e = e < 10000 ? e * 10 + (*p - '0') : e;
    }
    *exponent += down ? -e : e;
    return p;
}

// As read_plain_decimal, for any plain decimal real: digit runs of any
// length, an exponent. Out of line, as such reals are rarer.
[[gnu::noinline]] inline const unsigned char*
read_long_decimal(const unsigned char* token, double* value)
{
    const unsigned char* const limit = token + fast_longest - 8;
    const unsigned char* p = token;
    const bool negative = *p == '-';
    p += *p == '-' || *p == '+' ? 1 : 0;
    const unsigned char* const digits = p;
    std::uint64_t m = 0;
    p = add_digits(p, limit, &m);
    if (p == nullptr) {
        return nullptr;
    }
    int exponent = 0;
    std::size_t count = static_cast<std::size_t>(p - digits);
    if (*p == '.') {
        const unsigned char* const fraction = p + 1;
        p = add_digits(fraction, limit, &m);
        if (p == nullptr) {
            return nullptr;
        }
        exponent = -static_cast<int>(p - fraction);
        count = static_cast<std::size_t>(p - fraction) + count;
    }
    // From 1 to 19 digits: a number, and m exact.
    if (count - 1 >= 19) {
        return nullptr;
    }
    if (!is_space(*p)) {
        if ((*p | 0x20) != 'e') {
            return nullptr;
        }
        p = add_exponent(p + 1, &exponent);
        if (p == nullptr || p - token > std::ptrdiff_t{fast_longest} ||
            !is_space(*p)) {
            return nullptr;
        }
    }
    double v = 0;
    if (!convert_plain(m, exponent, &v)) {
        return nullptr;
    }
    *value = negative ? -v : v;
    return p;
}

// Reads the plain decimal real at token, which has at least fast_window
// held bytes from it, into *value; returns the byte after it, or nullptr
// when the real is not one the fast path takes, nothing read. The common
// shape, [sign] up to 7 digits [. up to 7 digits] and white space, is
// read here in a straight line: at most 14 digits, so the significand is
// exact and below 2^53, and the power of ten at most 10^7. Other reals go
// to read_long_decimal.
inline const unsigned char* read_plain_decimal(const unsigned char* token,
                                               double* value)
{
    const unsigned char* p = token;
    const bool negative = *p == '-';
    p += *p == '-' || *p == '+' ? 1 : 0;
    std::uint64_t t = words::digit_values(p);
    std::uint64_t flags = words::not_digits(t);
    if (flags == 0) {
        return read_long_decimal(token, value);
    }
    std::uint64_t m = words::lead_value(t, flags);
    const unsigned whole = static_cast<unsigned>(std::countr_zero(flags)) / 8;
    p += whole;
    unsigned fraction = 0;
    if (*p == '.') {
        ++p;
        t = words::digit_values(p);
        flags = words::not_digits(t);
        if (flags == 0) {
            return read_long_decimal(token, value);
        }
        fraction = static_cast<unsigned>(std::countr_zero(flags)) / 8;
        m = m * words::powers_of_ten[fraction] + words::lead_value(t, flags);
        p += fraction;
    }
    if (!is_space(*p)) {
        return read_long_decimal(token, value);
    }
    if (whole + fraction == 0) {
        return nullptr;
    }
    const auto exact = static_cast<double>(static_cast<std::int64_t>(m));
    const double v = exact / exact_powers[fraction];
    *value = negative ? -v : v;
    return p;
}

} // namespace detail

// Reads one real as "%lf" does, by the C standard's rule: white space,
// then the longest run of bytes that is a number or the start of one,
// which is a sign; then "nan", "nan(chars)", "inf" or "infinity" in any
// case, or a decimal or hexadecimal ("0x") significand with at least one
// digit and an optional exponent ("e" or "p", a sign, at least one digit),
// converted as strtod converts it: a plain decimal one read in place from
// the input block where one exact operation converts it, any other
// collected into real_text first. The first byte that does not fit stays
// unread. A run that is only the start of a
// number is no number, and stays consumed: "1e", "1e+", "0x1p", "0x." and
// "nan(1" are text, not 1 or 0 or a NaN; "1e+x" leaves "x". "00x1" reads 0
// and leaves "x1". Such a run cut off by the end of input ("-", ".", "0x",
// "1e", "in") is the end of input. A real longer than real_capacity
// characters is Got::overlong, never misread.
inline Got read_real(double* value)
{
    using namespace detail;
    const int c = skip_space();
    if (c < 0) {
        return Got::end;
    }
    if (fast_decimal && state.in_len - state.in_pos >= fast_window) {
        const unsigned char* const token = in_buf + state.in_pos;
        const unsigned char* const end = read_plain_decimal(token, value);
        if (end != nullptr) {
            state.in_pos += static_cast<std::size_t>(end - token);
            return Got::value;
        }
    }
    return read_collected(c, value);
}

namespace detail {

// put_fixed0 for the values its inline part leaves: a sign bit set, NaN,
// infinity, and 2^63 and above. Out of line, so that the common case keeps
// no registers of its own.
[[gnu::noinline]] inline void put_fixed0_other(double v)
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
        put_int(static_cast<std::int64_t>(std::nearbyint(v)), '\0');
    } else {
        char text[320];
        auto* const end = std::to_chars(text, text + sizeof text, v,
                                        std::chars_format::fixed, 0)
                              .ptr;
        put_bytes(text, static_cast<std::size_t>(end - text));
    }
}

} // namespace detail

// v rounded to a whole number as "%.0f" writes it: halves to even, a minus
// sign on every negative value (also -0 and values that round to 0),
// "inf", "nan" and "-nan".
inline void put_fixed0(double v)
{
    // From +0 up to 2^63, the sign bit clear: the whole part and the rest
    // are both exact (on any platform, in any precision), and the rest
    // decides the rounding, halves to even, as the default rounding mode
    // does.
    if (std::bit_cast<std::uint64_t>(v) <
        std::bit_cast<std::uint64_t>(0x1p63)) {
        const auto whole = static_cast<std::int64_t>(v);
        const double rest = v - static_cast<double>(whole);
        const bool up = rest > 0.5 || (rest == 0.5 && (whole & 1) != 0);
        put_uint(static_cast<std::uint64_t>(whole) + (up ? 1 : 0), '\0');
        return;
    }
    detail::put_fixed0_other(v);
}

} // namespace io
