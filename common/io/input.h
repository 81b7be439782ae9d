// Input: blocks read, lines counted, white space, tokens and integers
// read a byte at a time.
// The declarations it defines, and the bodies it uses, come with the face,
// common/io.h, which includes the bodies in order, each after those it
// uses: included first, this file lets the face bring the bodies before it,
// then itself through the guard below.
#include "common/io.h"

#ifndef FILTERS_COMMON_IO_INPUT_H
#define FILTERS_COMMON_IO_INPUT_H

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace io {

namespace detail {

// The line breaks among the n bytes from p, 128 bytes a step: each byte
// that is a line break adds 1 to its byte of hits, which holds at most 248
// before the bytes are summed. The vector type is the compiler's own,
// lowered to the target's vector instructions where it has them and to
// plain words elsewhere; a block's breaks cost a fraction of an
// instruction a byte.
[[gnu::noinline]] inline std::int64_t count_breaks(const unsigned char* p,
                                                   std::size_t n)
{
    using Bytes = unsigned char __attribute__((vector_size(16)));
    constexpr std::size_t step = 128;
    std::uint64_t breaks = 0;
    std::size_t i = 0;
    while (n - i >= step) {
        const std::size_t left = (n - i) / step;
        const std::size_t steps = left < 31 ? left : 31;
        Bytes hits{};
        for (std::size_t k = 0; k < steps; ++k, i += step) {
            for (std::size_t at = 0; at < step; at += 16) {
                Bytes some;
                __builtin_memcpy(&some, p + i + at, 16);
                // A byte equal to '\n' compares as all ones, minus one.
                hits -= reinterpret_cast<Bytes>(some == '\n');
            }
        }
        std::uint64_t halves[2];
        __builtin_memcpy(halves, &hits, 16);
        breaks += words::byte_sum(halves[0]) + words::byte_sum(halves[1]);
    }
    for (; i < n; ++i) {
        breaks += p[i] == '\n';
    }
    return static_cast<std::int64_t>(breaks);
}

// Counts the lines of the block held up to offset pos (not before
// line_pos); the last value's line is settled on the way when it starts
// before pos.
inline void count_lines_to(std::size_t pos)
{
    // no_pos is beyond every offset.
    if (state.value_pos <= pos) {
        state.line += count_breaks(in_buf + state.line_pos,
                                   state.value_pos - state.line_pos);
        state.line_pos = state.value_pos;
        state.value_line = state.line;
        state.value_pos = no_pos;
    }
    state.line += count_breaks(in_buf + state.line_pos, pos - state.line_pos);
    state.line_pos = pos;
}

// The input line of the next unread byte.
inline std::int64_t next_line()
{
    count_lines_to(state.in_pos);
    return state.line;
}

// Reads the next block once every byte held has been consumed. Returns
// false at the end of input or on a read error (kept in state.in_errno);
// from then on it never reads again. A non-blocking input with nothing
// ready (EAGAIN) is a read error too: taking it for the end would drop the
// rest. Output waiting in the buffer goes out first when the read may wait
// for more input (a terminal or a pipe).
inline bool fill()
{
    count_lines_to(state.in_len);
    state.line_pos = 0;
    state.in_pos = 0;
    state.in_len = 0;
    in_buf[0] = 0;
    if (state.in_ended) {
        return false;
    }
    if (!state.in_seekable) {
        flush();
    }
    for (;;) {
        const ssize_t got = ::read(0, in_buf, in_capacity);
        if (got > 0) {
            state.in_len = static_cast<std::size_t>(got);
            in_buf[state.in_len] = 0;
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            state.in_errno = errno;
        }
        state.in_ended = true;
        return false;
    }
}

// The next unread byte, or -1 at the end of input.
inline int peek()
{
    if (state.in_pos == state.in_len && !fill()) {
        return -1;
    }
    return in_buf[state.in_pos];
}

// 1 in of[c] for each white space byte c of the C locale (blank, \t, \n,
// \v, \f, \r: the bytes that end a number or a token), 0 for every other.
struct ByteTable {
    unsigned char of[256];
};
inline constexpr ByteTable white_space = [] {
    ByteTable table{};
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        table.of[static_cast<unsigned char>(c)] = 1;
    }
    return table;
}();

// The white space bytes of the C locale, all below 0x21, as the bits of a
// word: bit c is set for each white space byte c.
constexpr std::uint64_t space_bits = std::uint64_t{1} << ' ' | 0x3E00;

// White space as the C locale defines it: blank, \t, \n, \v, \f, \r; one
// test of a bit of space_bits for the bytes up to the blank.
constexpr bool is_space(int c)
{
    return c >= 0 && c <= ' ' && ((space_bits >> c) & 1) != 0;
}

constexpr bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

constexpr int lower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Skips white space; returns the first other byte, unread, or -1 at the
// end of input. The value read next starts there (state.value_pos).
inline int skip_space()
{
    for (;;) {
        // The zero after the held bytes stops the scan.
        const unsigned char* p = in_buf + state.in_pos;
        while (is_space(*p)) {
            ++p;
        }
        state.in_pos = static_cast<std::size_t>(p - in_buf);
        if (state.in_pos < state.in_len) {
            state.value_pos = state.in_pos;
            return *p;
        }
        if (!fill()) {
            return -1;
        }
    }
}

// The length of a token of 1 to 15 bytes that starts at p and ends at a
// white space byte, all within the 16 bytes from p; 0 when there is no
// such token (p[0] is white space, the token is longer, or a byte below
// the blank that is not white space belongs to it). Two word-wide tests
// find the first byte at or below the blank, so the end of a short token
// costs no loop whose exit depends on the data.
inline std::size_t short_token(const unsigned char* p)
{
    const std::uint64_t low_ends = words::below_blank(words::first_low(p));
    const std::uint64_t high_ends = words::below_blank(words::first_low(p + 8));
    std::size_t n = 0;
    if (low_ends != 0) {
        n = words::flagged_byte(low_ends);
    } else if (high_ends != 0) {
        n = 8 + words::flagged_byte(high_ends);
    } else {
        return 0;
    }
    return ((space_bits >> p[n]) & 1) != 0 ? n : 0;
}

// Takes the token of 1 to 15 bytes followed by white space that starts at
// offset at of the block held, with 16 bytes held from there (the zero
// after the bytes held may be the sixteenth, and ends no token), into
// token: returns its length, or 0, taking nothing, when none stands there.
// It is copied as sixteen bytes at once (token has room for them when
// width is 15 or more); a copy of just its length would cost a branch on
// it.
[[gnu::always_inline]] inline std::size_t take_short_token(char* token,
                                                           std::size_t at)
{
    const std::size_t n = short_token(in_buf + at);
    if (n != 0) {
        state.value_pos = at;
        std::memcpy(token, in_buf + at, 16);
        token[n] = '\0';
        state.in_pos = at + n;
    }
    return n;
}

// read_token past its common case: more than one white space byte before
// the token, a token that reaches the end of the bytes held, goes past 15
// bytes or holds a byte below the blank, a width below 15. Out of line, so
// that the common case stays small where it is called.
[[gnu::noinline]] inline Got read_token_rest(char* token, std::size_t width)
{
    const int first = skip_space();
    if (first < 0) {
        return Got::end;
    }
    if (width >= 15 && state.in_len - state.in_pos >= 16 &&
        take_short_token(token, state.in_pos) != 0) {
        return Got::value;
    }
    if (width == 0) {
        token[0] = '\0';
        return Got::overlong;
    }
    token[0] = static_cast<char>(first);
    ++state.in_pos;
    std::size_t n = 1;
    for (;;) {
        // The token's bytes held in the buffer, up to the width; every byte
        // above the blank is part of it.
        const unsigned char* const from = in_buf + state.in_pos;
        const std::size_t held = state.in_len - state.in_pos;
        const unsigned char* const limit =
            from + (held < width - n ? held : width - n);
        const unsigned char* p = from;
        for (; p < limit && (*p > ' ' || !is_space(*p)); ++p) {
            token[n++] = static_cast<char>(*p);
        }
        state.in_pos = static_cast<std::size_t>(p - in_buf);
        if (p < limit || n == width || !fill()) {
            break;
        }
    }
    token[n] = '\0';
    const int c = peek();
    if (c < 0 && state.in_errno != 0) {
        return Got::end; // the token may go on in the bytes not read
    }
    return c >= 0 && !is_space(c) ? Got::overlong : Got::value;
}

// read_int byte by byte, across blocks, from white space or the first byte
// of the number on.
[[gnu::noinline]] inline Got read_int_bytes(std::int32_t* value)
{
    int c = skip_space();
    if (c < 0) {
        return Got::end;
    }
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        ++state.in_pos;
        c = peek();
        if (c < 0) {
            return Got::end;
        }
    }
    if (!is_digit(c)) {
        return Got::text;
    }
    // Leading zeros are skipped, so more than ten digits after them are
    // out of range whatever they hold (magnitude may wrap then, harmlessly).
    std::uint64_t magnitude = 0;
    std::size_t significant = 0;
    for (;;) {
        // The zero after the held bytes ends the digits.
        const unsigned char* p = in_buf + state.in_pos;
        if (significant == 0) {
            while (*p == '0') {
                ++p;
            }
        }
        const unsigned char* const digits = p;
        for (unsigned digit = *p - unsigned{'0'}; digit < 10;
             digit = *++p - unsigned{'0'}) {
            magnitude = magnitude * 10 + digit;
        }
        significant += static_cast<std::size_t>(p - digits);
        state.in_pos = static_cast<std::size_t>(p - in_buf);
        if (state.in_pos < state.in_len || !fill()) {
            break;
        }
    }
    // Digits up to a failed read may go on in the bytes it could not read.
    if (state.in_errno != 0) {
        return Got::end;
    }
    constexpr std::uint64_t beyond = std::uint64_t{1} << 31;
    if (significant > 10) {
        return Got::range;
    }
    if (magnitude > (negative ? beyond : beyond - 1)) {
        return Got::range;
    }
    *value = static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
    return Got::value;
}

} // namespace detail

inline Got read_token(char* token, std::size_t width, std::size_t* length)
{
    using namespace detail;
    // The common case: at most one white space byte, then a short token.
    const std::size_t pos = state.in_pos;
    if (width >= 15 && state.in_len - pos >= 16) {
        const std::size_t n =
            take_short_token(token, pos + white_space.of[in_buf[pos]]);
        if (n != 0) {
            if (length != nullptr) {
                *length = n;
            }
            return Got::value;
        }
    }
    const Got got = read_token_rest(token, width);
    if (length != nullptr && got == Got::value) {
        *length = std::strlen(token);
    }
    return got;
}

inline std::size_t read_block(const unsigned char** data)
{
    using namespace detail;
    if (state.in_pos == state.in_len && !fill()) {
        return 0;
    }
    count_lines_to(state.in_pos);
    *data = in_buf + state.in_pos;
    const std::size_t n = state.in_len - state.in_pos;
    state.in_pos = state.in_len;
    state.line_pos = state.in_len;
    return n;
}

namespace detail {

// The bytes held and not yet consumed, without reading more: points *data
// at them and returns their count.
inline std::size_t peek_held(const unsigned char** data)
{
    *data = in_buf + state.in_pos;
    return state.in_len - state.in_pos;
}

// Consumes the next n bytes held (at most peek_held's count).
inline void consume(std::size_t n)
{
    state.in_pos += n;
}

// The bytes take_digit_strings reads from a string's first: the string and
// the byte after it when width is 1, else 16, two words.
constexpr std::size_t digits_read(std::size_t width)
{
    return width == 1 ? 2 : 16;
}

// The length of the digit string of 1 to width digits at s and the white
// space byte after it, or 0 when s holds no such string; reads the
// digits_read(width) bytes from s.
template <std::size_t width>
inline std::size_t digit_string_at(const unsigned char* s)
{
    if constexpr (width == 1) {
        return s[0] - unsigned{'0'} < 10 && white_space.of[s[1]] != 0 ? 1 : 0;
    } else {
        const std::size_t n = words::leading_digits(s);
        if (n - 1 >= width) {
            return 0; // no digit, or more than width
        }
        return white_space.of[s[n]] != 0 ? n : 0;
    }
}

} // namespace detail

// Inline as the compiler sees fit, like digit_string_at: forced inline
// early, both leave it too few registers to keep the word constants of a
// step in them, and each step loads them again (over a tenth more
// instructions for carrycount's pairs).
template <std::size_t arity, std::size_t width, class Take>
inline std::size_t take_digit_strings(std::size_t most, Take take)
{
    using namespace detail;
    static_assert((arity == 1 || arity == 2) && width >= 1 && width <= 15);
    static_assert(digits_read(width) <= digit_span);
    // Each string is read up to digits_read(width) bytes from its first,
    // which may reach the zero after the bytes held (in_buf has a byte for
    // it); the last string of a group starts at most (arity - 1) x (width +
    // 1) bytes after the first, which stands one byte after the white space
    // at p. A group takes at least two bytes a string, so no more than most
    // groups start at or before start + 2 x arity x (most - 1).
    constexpr std::size_t reach =
        (arity - 1) * (width + 1) + digits_read(width);
    const std::size_t len = state.in_len;
    const std::size_t pos = state.in_pos;
    if (most == 0 || len < reach || pos > len - reach ||
        white_space.of[in_buf[pos]] == 0) {
        return 0;
    }
    const std::size_t by_count = most - 1 < (len - reach - pos) / (2 * arity)
                                     ? pos + 2 * arity * (most - 1)
                                     : len - reach;
    const unsigned char* const last = in_buf + by_count;
    const unsigned char* p = in_buf + pos;
    const unsigned char* after_taken = p;
    std::size_t taken = 0;
    DigitString group[arity];
    while (p <= last) {
        const unsigned char* s = p + 1;
        std::size_t n = digit_string_at<width>(s);
        if (n == 0) [[unlikely]] {
            // More white space before a group is passed a byte at a time.
            if (white_space.of[*s] == 0) {
                break;
            }
            p = s;
            continue;
        }
        group[0] = {reinterpret_cast<const char*>(s), n};
        // Arity 1 or 2, each string found in a step of its own: a loop over
        // the strings costs the compiler the registers that hold the word
        // constants.
        if constexpr (arity == 2) {
            s += n + 1;
            n = digit_string_at<width>(s);
            if (n == 0) {
                break;
            }
            group[1] = {reinterpret_cast<const char*>(s), n};
        }
        if (!take(static_cast<const DigitString*>(group))) {
            break;
        }
        p = s + n;
        after_taken = p;
        ++taken;
    }
    state.in_pos = static_cast<std::size_t>(p - in_buf);
    // The last value taken lies on the line of its last digit, which its
    // line is counted to (no digit string holds a line break), not on that
    // of white space passed after it.
    if (taken != 0) {
        state.value_pos = static_cast<std::size_t>(after_taken - 1 - in_buf);
    }
    return taken;
}

inline bool read_failed()
{
    return detail::state.in_errno != 0;
}

inline std::int64_t value_line()
{
    using namespace detail;
    if (state.value_pos != no_pos) {
        count_lines_to(state.value_pos);
    }
    return state.value_line;
}

} // namespace io

#endif // FILTERS_COMMON_IO_INPUT_H
