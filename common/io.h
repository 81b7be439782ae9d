// The input and output layer of the filters. Standard input is read in large
// blocks with read(2) and scanned exactly as the C library's formatted input
// scans it ("%ld", "%s"); answers gather in one buffer that write(2) sends
// out when it is full and before any read that may wait, so at a terminal
// each answer shows as soon as its case is complete. The command line, read
// and write errors and the form of diagnostics are the same in every
// program. Reals ("%lf", "%.0f") are in common/real.h.
//
// What a program calls; everything else is io::detail:
//   start(argc, argv, name, usage)  takes the command line (--help, --version)
//   read_int(&v)             one integer as "%ld" reads it, within 32 bits
//   read_ints(v, n, &done)   up to n integers, as n calls of read_int
//   read_ints_ready(v, n, &done, stop)  as many of them as the bytes held
//                            give, up to a value for which stop holds
//   read_token(s, width[, &n])  one token as "%Ns" reads it, N = width;
//                            n, its string length
//   put_prefix(text, n)      the first n bytes of an array, one fixed copy
//   put_room(n), put_written(end)  an answer formed in place in the output
//   form_int(at, v, c), form_uint(at, v, c)  a number and the byte c
//                            formed there, in form_room bytes
//   make_room(n)             room for n bytes of answers, written out first
//   read_block(&data)        the unread input as it stands, a block at a time
//   peek_held(&data), consume(n)  the bytes held, seen in place, then taken
//   read_failed()            whether a read error, not the end, ended input
//   white_space.of[c]        1 for the white space bytes of the C locale
//   Got                      what a read met: a value, the end, or a fault
//   value_line()             the input line where the last value read starts
//   put_char(c), put_str(s), put_bytes(p, n)  text, as "%c" and "%s" write it
//   put_int(v), put_uint(v)  a number, as "%lld" and "%llu" write it
//   put_int(v, c), put_uint(v, c)  a number and then the byte c
//   fail(format, ...)        bad input, reported at value_line(); status 1
//   fail_at(line, format, ...)  the same at an earlier value's line
//   fail_read(got, what, ...)   a read's fault in the words of every program
//   finish()                 writes out the answers, reports a read error;
//                            the exit status
//   in_capacity              the bytes of a block that read_block hands out
//   ones, first_low(p), first_high(p), store_first_high(p, w),
//   store_first_low(p, w)    eight bytes of text as one 64-bit word, the
//                            same on any byte order
//   not_digits(t), eight_digits(d), lead_value(t, flags), decimal_text(v),
//   powers_of_ten            digits eight at a time, in and out
#pragma once

#include "common/decimal_words.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

#ifndef FILTERS_VERSION
#define FILTERS_VERSION "0.0.0"
#endif

namespace io {

// The word arithmetic on decimal text (common/decimal_words.h), by name.
using words::decimal_text;
using words::digit_values;
using words::eight_digits;
using words::first_low;
using words::lead_value;
using words::not_digits;
using words::ones;
using words::powers_of_ten;
using words::store_first_low;

// --- State ------------------------------------------------------------------

// What a read met. A value is taken only once the byte after it has been
// read or the input has truly ended: one that runs up to a failed read may
// go on in the bytes that could not be read, so it is Got::end, never a
// value cut short.
enum class Got {
    value,    // a value, or a token within its width
    end,      // the end of input before a value, or a read error
              // (read_failed()) before the value was whole
    text,     // text that is not a number of the format
    range,    // a number outside the 32-bit signed range
    overlong, // a token or real longer than the storage for it
};

// Bytes read at a time: the most read_block hands out at once.
constexpr std::size_t in_capacity = 1 << 16;

namespace detail {

// Bytes of output gathered before a write.
constexpr std::size_t out_capacity = 1 << 16;

inline const char* program = "filter";

// The buffers have internal linkage (each program is one translation unit),
// not the vague linkage of an inline variable: only then does the address
// sanitizer put guard zones around them and see a read or write one byte
// outside. They stand apart from the state object for the same reason.

// One byte more than a block: a zero after the bytes held ends every scan
// over them without a bounds check (a zero is neither a digit nor white
// space).
static unsigned char in_buf[in_capacity + 1];
static char out_buf[out_capacity];

// No offset in a block: value_pos when the last value's line is settled.
constexpr std::size_t no_pos = ~std::size_t{0};

// The rest of the layer's state, in one object, so that a run starts from
// State{} as a whole.
struct State {
    std::size_t in_pos = 0; // next unread byte of in_buf
    std::size_t in_len = 0; // bytes held in in_buf
    // Set at the end of input or at a read error; no read follows, so at a
    // terminal one Ctrl-D ends the run.
    bool in_ended = false;
    int in_errno = 0; // the read error met, 0 when none
    // A seekable input (a regular file) never makes a read wait, and gets
    // the bytes read ahead but not used back at exit.
    bool in_seekable = false;
    // Lines are counted when a diagnostic asks for one, and when a block is
    // passed, never byte by byte as values are read: line is the input line
    // at offset line_pos of the block held. Line numbers are 64-bit on every
    // platform: a long input passes 2^31 lines.
    std::int64_t line = 1;
    std::size_t line_pos = 0;
    // Where the last value read starts: at offset value_pos of the block
    // held, or, when that is no_pos, on line value_line (the value started
    // in a block passed since, or its line was asked for).
    std::size_t value_pos = no_pos;
    std::int64_t value_line = 1;
    std::size_t out_len = 0; // bytes gathered in out_buf
};

inline State state;

// --- Leaving ----------------------------------------------------------------

// Writes n bytes to descriptor fd, however many calls it takes; returns 0,
// or the error that stopped it. A write that would block a non-blocking
// descriptor (EAGAIN) is an error like any other, reported at once rather
// than tried again and again.
inline int write_all(int fd, const char* text, std::size_t n)
{
    while (n > 0) {
        const ssize_t put = ::write(fd, text, n);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return put < 0 ? errno : EIO;
        }
        text += put;
        n -= static_cast<std::size_t>(put);
    }
    return 0;
}

// Writes text to standard error as it is; errors there have nowhere to go.
inline void write_stderr(std::string_view text)
{
    write_all(2, text.data(), text.size());
}

// One diagnostic line, "program: " and the formatted message.
[[gnu::format(printf, 1, 0)]] inline void vreport(const char* format,
                                                  std::va_list args)
{
    char message[512];
    int n = std::snprintf(message, sizeof message, "%s: ", program);
    if (n < 0) {
        n = 0;
        message[0] = '\0';
    }
    std::size_t used = static_cast<std::size_t>(n);
    if (used < sizeof message &&
        std::vsnprintf(message + used, sizeof message - used, format, args) <
            0) {
        message[used] = '\0';
    }
    used = std::strlen(message);
    if (used > sizeof message - 2) {
        used = sizeof message - 2;
    }
    message[used] = '\n';
    write_stderr({message, used + 1});
}

// Variadic like printf, whose format the compiler checks at each call.
// NOLINTNEXTLINE(cert-dcl50-cpp)
[[gnu::format(printf, 1, 2)]] inline void report(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    vreport(format, args);
    va_end(args);
}

// Gives a seekable standard input back the bytes read ahead but not used,
// so that a program run after this one on the same file starts where this
// one stopped reading. A seek that fails is reported, since the next reader
// would start in the wrong place; returns false then.
inline bool give_back()
{
    if (!state.in_seekable || state.in_pos == state.in_len) {
        return true;
    }
    const off_t back = -static_cast<off_t>(state.in_len - state.in_pos);
    state.in_pos = state.in_len;
    if (::lseek(0, back, SEEK_CUR) < 0) {
        const int error = errno;
        report("cannot give back unread input to standard input: %s",
               std::strerror(error));
        return false;
    }
    return true;
}

// Writes n bytes to standard output. A failed write ends the program at
// once: nothing more is read or computed.
inline void write_out(const char* at, std::size_t n)
{
    const int error = write_all(1, at, n);
    if (error != 0) {
        report("cannot write standard output: %s", std::strerror(error));
        give_back();
        std::exit(1);
    }
}

} // namespace detail

// --- Output -----------------------------------------------------------------
// The texts of "%c", "%s", "%lld" and "%llu".

namespace detail {

// Writes out the gathered output.
inline void flush()
{
    const std::size_t n = state.out_len;
    state.out_len = 0;
    write_out(out_buf, n);
}

// Room for the longest 64-bit number, sign included, and a byte after it.
constexpr std::size_t number_room = 21;

// Makes room for n more bytes in the output buffer (n <= out_capacity).
// The bytes gathered never pass out_capacity, so one comparison does.
inline void room_for(std::size_t n)
{
    if (state.out_len > out_capacity - n) {
        flush();
    }
}

// Writes v, below 10^8, at at without leading zeros (0 as "0"); returns
// the end. Eight bytes are stored whatever its length.
inline char* put_head(char* at, std::uint32_t v)
{
    const std::uint64_t text = decimal_text(v);
    // The leading zeros are the lowest bytes that are '0'; the last digit
    // stays. Their bits, a multiple of 8, shift them out.
    const unsigned zero_bits =
        static_cast<unsigned>(
            std::countr_zero((text ^ '0' * ones) | std::uint64_t{1} << 56)) &
        56;
    store_first_low(at, text >> zero_bits);
    return at + 8 - zero_bits / 8;
}

// Writes v, below 10^8, at at as exactly eight digits.
inline char* put_eight(char* at, std::uint32_t v)
{
    store_first_low(at, decimal_text(v));
    return at + 8;
}

constexpr std::uint64_t eight_digit_block = 100000000;

// put_decimal for v of 17 to 20 digits, out of the way of the shorter
// ones: a head of up to four digits and two blocks of eight.
[[gnu::cold, gnu::noinline]] inline char* put_long(char* at, std::uint64_t v)
{
    constexpr std::uint64_t block = eight_digit_block;
    const std::uint64_t high = v / block;
    const std::uint64_t top = high / block;
    at = put_head(at, static_cast<std::uint32_t>(top));
    at = put_eight(at, static_cast<std::uint32_t>(high - top * block));
    return put_eight(at, static_cast<std::uint32_t>(v - high * block));
}

// Writes v in decimal at at, which has room for 20 bytes; returns the end.
// A long number is cut into a head and blocks of eight digits.
inline char* put_decimal(char* at, std::uint64_t v)
{
    constexpr std::uint64_t block = eight_digit_block;
    if (v < block) {
        return put_head(at, static_cast<std::uint32_t>(v));
    }
    if (v >= block * block) {
        return put_long(at, v);
    }
    const std::uint64_t high = v / block;
    const auto low = static_cast<std::uint32_t>(v - high * block);
    return put_eight(put_head(at, static_cast<std::uint32_t>(high)), low);
}

// Writes v as "%lld" does at at, which has room for 21 bytes; returns the
// end. The sign takes no branch, as the signs of a series of answers seldom
// follow a pattern the processor could predict: a '-' is always stored and
// kept only before a negative number, and the magnitude is v or its two's
// complement ~v + 1, in unsigned arithmetic, where -INT64_MIN is defined.
inline char* put_signed(char* at, std::int64_t v)
{
    *at = '-';
    const auto u = static_cast<std::uint64_t>(v);
    const std::uint64_t negative = u >> 63;
    return put_decimal(at + negative, (u ^ (0 - negative)) + negative);
}

// Writes v as "%lld" does at the end of the output buffer, which has
// room for it and one byte more, and then after, unless it is zero.
inline void append_int(std::int64_t v, char after)
{
    const std::size_t len = state.out_len;
    char* const at = out_buf + len;
    const char* const end = put_signed(at, v);
    const auto n = static_cast<std::size_t>(end - at);
    at[n] = after;
    state.out_len = len + n + (after != '\0' ? 1 : 0);
}

// As append_int, for v as "%llu" writes it.
inline void append_uint(std::uint64_t v, char after)
{
    const std::size_t len = state.out_len;
    char* const at = out_buf + len;
    const auto n = static_cast<std::size_t>(put_decimal(at, v) - at);
    at[n] = after;
    state.out_len = len + n + (after != '\0' ? 1 : 0);
}

} // namespace detail

inline void put_bytes(const void* bytes, std::size_t n)
{
    // Half a buffer or more goes straight out after what is gathered,
    // without a copy.
    if (n >= detail::out_capacity / 2) {
        detail::flush();
        detail::write_out(static_cast<const char*>(bytes), n);
        return;
    }
    detail::room_for(n);
    std::memcpy(detail::out_buf + detail::state.out_len, bytes, n);
    detail::state.out_len += n;
}

inline void put_char(char c)
{
    detail::room_for(1);
    detail::out_buf[detail::state.out_len++] = c;
}

inline void put_str(const char* s)
{
    put_bytes(s, std::strlen(s));
}

inline void put_uint(std::uint64_t v)
{
    detail::room_for(detail::number_room);
    detail::append_uint(v, '\0');
}

inline void put_int(std::int64_t v)
{
    detail::room_for(detail::number_room);
    detail::append_int(v, '\0');
}

// A number and the byte after it, a line's end say, in one step: the same
// text as put_uint(v) or put_int(v) and then put_char(after).
inline void put_uint(std::uint64_t v, char after)
{
    detail::room_for(detail::number_room);
    detail::append_uint(v, after);
}

inline void put_int(std::int64_t v, char after)
{
    detail::room_for(detail::number_room);
    detail::append_int(v, after);
}

// --- Input ------------------------------------------------------------------

namespace detail {

// The sum of the eight bytes of x, at most 8 x 255: the bytes summed in
// pairs, then the four pairs in the top sixteen bits.
constexpr std::uint64_t byte_sum(std::uint64_t x)
{
    constexpr std::uint64_t even = 0x00ff00ff00ff00ffU;
    const std::uint64_t pairs = (x & even) + (x >> 8 & even);
    return pairs * 0x0001000100010001U >> 48;
}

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
        breaks += byte_sum(halves[0]) + byte_sum(halves[1]);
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

// 1 for each white space byte, 0 for every other: a byte tested by one
// load.
struct ByteTable {
    unsigned char of[256];
};
constexpr ByteTable white_space = [] {
    ByteTable table{};
    for (int c = 0; c < 256; ++c) {
        table.of[c] = is_space(c) ? 1 : 0;
    }
    return table;
}();

// The length of a token of 1 to 15 bytes that starts at p and ends at a
// white space byte, all within the 16 bytes from p; 0 when there is no
// such token (p[0] is white space, the token is longer, or a byte below
// the blank that is not white space belongs to it). Two word-wide tests
// find the first byte at or below the blank, so the end of a short token
// costs no loop whose exit depends on the data.
inline std::size_t short_token(const unsigned char* p)
{
    const std::uint64_t low = first_low(p);
    const std::uint64_t high = first_low(p + 8);
    // The lowest byte flagged is exactly the first below 0x21; bytes above
    // 0x7f are never flagged.
    const std::uint64_t low_ends = (low - 0x21 * ones) & ~low & 0x80 * ones;
    const std::uint64_t high_ends = (high - 0x21 * ones) & ~high & 0x80 * ones;
    std::size_t n = 0;
    if (low_ends != 0) {
        n = static_cast<unsigned>(std::countr_zero(low_ends)) / 8;
    } else if (high_ends != 0) {
        n = 8 + static_cast<unsigned>(std::countr_zero(high_ends)) / 8;
    } else {
        return 0;
    }
    return ((space_bits >> p[n]) & 1) != 0 ? n : 0;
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
    // A short token followed by white space, whole in the buffer, copied
    // as sixteen bytes at once (token has room for them when width is 15
    // or more).
    if (width >= 15 && state.in_len - state.in_pos >= 16) {
        const std::size_t n = short_token(in_buf + state.in_pos);
        if (n != 0) {
            std::memcpy(token, in_buf + state.in_pos, 16);
            token[n] = '\0';
            state.in_pos += n;
            return Got::value;
        }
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

} // namespace detail

// white_space.of[c]: 1 when the byte c is white space in the C locale (the
// bytes that end a number or a token), 0 otherwise.
using detail::white_space;

namespace detail {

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

// Reads one integer as "%ld" does: white space, an optional sign, then
// decimal digits up to the first other byte, which stays unread. A sign
// followed by no digit stays consumed, as the C library leaves it. The
// value must fit 32 bits; a longer number is read whole and reported out of
// range, never cut to its low bits. A sign cut off by the end of input is
// the end of input.
namespace detail {

// The length of a number of up to 7 digits is the place of its first flag.
// Taken from the flags, it would make the place of the next number wait
// for this one's bytes; so when the flag is where the last number's was,
// the length comes from a test the processor predicts in a run of numbers
// of one length, and it reads on ahead. Without a LastLength (nullptr),
// the length comes from the flags.
struct LastLength {
    std::uint64_t flag = 0; // the last number's first flag, 0 at first
    unsigned digits = 0;    // and its digits
    unsigned shift = 0;     // 64 - 8 x digits, which moves them to the top
};

// The digits at p, whose first word less '0' * ones is head and whose
// flags are ends, with at least the first byte a digit and 16 bytes held
// from p: 1 to 15 digits and the byte after them, found and converted a
// word at a time. Stores the number and returns the byte after its digits,
// or returns nullptr when it is longer or out of range.
[[gnu::always_inline]] inline const unsigned char*
word_digits(const unsigned char* p, std::uint64_t head, std::uint64_t ends,
            bool negative, std::int32_t* value, LastLength* last)
{
    std::uint64_t magnitude = 0;
    if (ends != 0) [[likely]] {
        // 1 to 7 digits, always within range.
        if (last == nullptr) {
            const int lowest = std::countr_zero(ends);
            p += lowest / 8;
            magnitude = eight_digits((head << (63 - lowest)) << 8);
        } else {
            const std::uint64_t first = ends & (0 - ends);
            if (first != last->flag) {
                last->flag = first;
                last->digits =
                    static_cast<unsigned>(std::countr_zero(first)) / 8;
                last->shift = 64 - 8 * last->digits;
            }
            p += last->digits;
            magnitude = eight_digits(head << last->shift);
        }
    } else {
        // 8 to 15 digits; 16 or more take the byte path. Eight, within
        // range whatever they are, take no second conversion.
        const std::uint64_t tail = first_low(p + 8) - '0' * ones;
        const std::uint64_t tail_ends = not_digits(tail);
        if ((tail_ends & 0x80) != 0) {
            *value = static_cast<std::int32_t>(static_cast<std::uint32_t>(
                negative ? 0 - eight_digits(head) : eight_digits(head)));
            return p + 8;
        }
        if (tail_ends == 0) {
            return nullptr;
        }
        const auto more =
            static_cast<unsigned>(std::countr_zero(tail_ends)) / 8;
        p += 8 + more;
        magnitude = eight_digits(head) * powers_of_ten[more] +
                    lead_value(tail, tail_ends);
        constexpr std::uint64_t beyond = std::uint64_t{1} << 31;
        if (magnitude > beyond - 1 + negative) {
            return nullptr;
        }
    }
    *value = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude));
    return p;
}

// The digits after a sign at p - 1, as word_digits takes them, or nullptr
// when none follows it.
[[gnu::always_inline]] inline const unsigned char*
signed_digits(const unsigned char* p, bool negative, std::int32_t* value,
              LastLength* last)
{
    const std::uint64_t head = first_low(p) - '0' * ones;
    const std::uint64_t ends = not_digits(head);
    if ((ends & 0x80) != 0) {
        return nullptr;
    }
    return word_digits(p, head, ends, negative, value, last);
}

// The integer at p in its common shape, a sign or not, then 1 to 15 digits
// and the byte after them, with 17 bytes held from p. Stores it and
// returns the byte after its digits, or returns nullptr when it has
// another shape or is out of range, which the byte path then reads and
// judges. Each sign, and no sign, takes a path of its own, so that none
// tests for a sign it does not have.
inline const unsigned char* word_int(const unsigned char* p,
                                     std::int32_t* value, LastLength* last)
{
    const std::uint64_t head = first_low(p) - '0' * ones;
    const std::uint64_t ends = not_digits(head);
    if ((ends & 0x80) == 0) {
        return word_digits(p, head, ends, false, value, last);
    }
    if (*p == '-') {
        return signed_digits(p + 1, true, value, last);
    }
    if (*p == '+') {
        return signed_digits(p + 1, false, value, last);
    }
    return nullptr;
}

} // namespace detail

namespace detail {

// No value ends a run early.
struct NoStop {
    constexpr bool operator()(std::int32_t /*value*/) const
    {
        return false;
    }
};

// read_ints, and read_ints_ready when ready: see them. A value for which
// stop holds ends the run after it.
template <bool ready, class Stop>
[[gnu::always_inline]] inline Got
read_run(std::int32_t* values, std::size_t count, std::size_t* done, Stop stop)
{
    std::size_t i = 0;
    for (;;) {
        const unsigned char* p = in_buf + state.in_pos;
        // A number may start up to last, 17 bytes before the end of the
        // bytes held, or nowhere when fewer are held.
        const unsigned char* const last =
            in_buf + (state.in_len >= 17 ? state.in_len - 17 : 0);
        const std::size_t first_value = i;
        // Numbers read in runs, the values of a case, tend to share a
        // length, which the last one predicts. The values ready to answer
        // one by one are as likely of any length, where a prediction would
        // fail more often than it holds, and a read of one or two numbers
        // (a count known where it is called) has no earlier one to predict
        // from: those take their lengths from the flags.
        LastLength run;
        LastLength* const lengths =
            ready || (__builtin_constant_p(count) && count <= 2) ? nullptr
                                                                 : &run;
        bool refused = false;
        bool stopped = false;
        // Takes the number at first into values[i]: false when word_int
        // refuses it, or when it stops the run (i then counts it).
        const auto take = [&](const unsigned char* first) {
            const unsigned char* const after =
                word_int(first, values + i, lengths);
            if (after == nullptr) {
                refused = true;
                return false;
            }
            p = after;
            if (stop(values[i])) {
                stopped = true;
                ++i;
                return false;
            }
            return true;
        };
        // A long run goes in batches: a number takes at most 17 bytes (one
        // white space byte, a sign and 15 digits), so every number of a
        // batch of (last - p) / 17 starts before last, untested.
        constexpr std::size_t batch = 32;
        while (count >= batch && !refused && !stopped && count - i >= batch &&
               p < last && static_cast<std::size_t>(last - p) >= 17 * batch) {
            const std::size_t room = static_cast<std::size_t>(last - p) / 17;
            const std::size_t end = count - i < room ? count : i + room;
            for (; i < end && take(p + white_space.of[*p]); ++i) {
            }
        }
        // The rest, each number's place tested.
        const std::size_t words =
            !refused && !stopped && state.in_len >= 17 ? count : i;
        for (; i < words; ++i) {
            // One white space byte before a number, the common case, is
            // passed here; any more make word_int refuse it.
            const unsigned char* const first = p + white_space.of[*p];
            if (first > last || !take(first)) {
                break;
            }
        }
        state.in_pos = static_cast<std::size_t>(p - in_buf);
        // The last value taken here lies on the line of its last digit,
        // which the value's line is counted to: no number holds a line
        // break.
        if (i != first_value) {
            state.value_pos = static_cast<std::size_t>(p - 1 - in_buf);
        }
        if (i == count || stopped || (ready && i != 0)) {
            *done = i;
            return Got::value;
        }
        // The byte path takes the next number, then the words go on.
        const Got got = read_int_bytes(values + i);
        if (got != Got::value) {
            *done = i;
            return got;
        }
        ++i;
        if (ready || stop(values[i - 1])) {
            *done = i;
            return Got::value;
        }
    }
}

} // namespace detail

// Reads up to count integers into values, each as read_int reads it, and
// stops at the first read that does not take a value: stores in *done how
// many were taken and returns what that read met (Got::value when all
// were taken). Numbers whose bytes are held are read one after another
// without going through the layer's state.
[[gnu::always_inline]] inline Got
read_ints(std::int32_t* values, std::size_t count, std::size_t* done)
{
    return detail::read_run<false>(values, count, done, detail::NoStop{});
}

// As read_ints, for a filter that answers each value before it reads on:
// up to count integers, but no more than are ready in the bytes held once
// one is taken, so that only a first value ever waits for input. A value
// for which stop(value) holds ends the run after it, and nothing past it
// is read. Got::value with *done from 1 to count when values were taken.
template <class Stop>
[[gnu::always_inline]] inline Got read_ints_ready(std::int32_t* values,
                                                  std::size_t count,
                                                  std::size_t* done, Stop stop)
{
    return detail::read_run<true>(values, count, done, stop);
}

[[gnu::always_inline]] inline Got read_int(std::int32_t* value)
{
    std::size_t done = 0;
    return read_ints(value, 1, &done);
}

// The integers ready in the input read a run at a time, up to capacity of
// them, in groups of arity values (1 for single values, 2 for pairs), each
// group answered by one number on a line of its own. A filter that answers
// each group before it reads on reads its runs with read and answers them
// with answer_int or answer_uint; only a run's first value ever waits for
// input, and the value of a group cut by the end of a run is kept for the
// next.
template <std::size_t arity, std::size_t capacity> class Groups {
    static_assert(capacity % arity == 0 && capacity > arity);

  public:
    // Reads the next run, as read_ints_ready does, after room is made for
    // all its answers: a write that fails then fails before the run is
    // read, and the values it would not answer stay unread for the next
    // reader of the same file. A value for which stop holds ends the run
    // unanswered, and stopped() tells it. Got::value when a run was read,
    // else what the read met.
    template <class Stop = detail::NoStop> Got read(Stop stop = Stop{})
    {
        // The values of a group cut by the last run's end, to the front.
        const std::size_t used = groups_ * arity;
        for (std::size_t k = 0; k < kept_; ++k) {
            values_[k] = values_[used + k];
        }
        first_ += static_cast<std::int64_t>(groups_);
        groups_ = 0;
        detail::room_for(capacity / arity * detail::number_room);
        std::size_t taken = 0;
        const Got got = detail::read_run<true>(values_ + kept_,
                                               capacity - kept_, &taken, stop);
        if (got != Got::value) {
            return got;
        }
        taken += kept_;
        stopped_ = stop(values_[taken - 1]);
        taken -= stopped_ ? 1 : 0;
        groups_ = taken / arity;
        kept_ = taken % arity;
        return got;
    }

    // Whether a value for which stop held ended the last run.
    bool stopped() const
    {
        return stopped_;
    }

    // The number of the first group of the last run, counted from 1: the
    // group a read that met no value would have read.
    std::int64_t first() const
    {
        return first_;
    }

    // Writes, for each complete group of the last run, answer(group), a
    // pointer to its arity values, as put_int(v, '\n') writes it.
    template <class Answer> void answer_int(Answer answer) const
    {
        char* at = detail::out_buf + detail::state.out_len;
        for (std::size_t k = 0; k < groups_; ++k) {
            const std::int64_t v = answer(values_ + k * arity);
            at = detail::put_signed(at, v);
            *at++ = '\n';
        }
        detail::state.out_len = static_cast<std::size_t>(at - detail::out_buf);
    }

    // As answer_int, for answers put_uint(v, '\n') writes.
    template <class Answer> void answer_uint(Answer answer) const
    {
        char* at = detail::out_buf + detail::state.out_len;
        for (std::size_t k = 0; k < groups_; ++k) {
            const std::uint64_t v = answer(values_ + k * arity);
            at = detail::put_decimal(at, v);
            *at++ = '\n';
        }
        detail::state.out_len = static_cast<std::size_t>(at - detail::out_buf);
    }

  private:
    std::int32_t values_[capacity];
    std::size_t groups_ = 0; // complete groups in the last run
    std::size_t kept_ = 0;   // values of a cut group, at its end
    std::int64_t first_ = 1;
    bool stopped_ = false;
};

// Reads one token as "%Ns" does with N = width: white space, then up to
// width bytes that are not white space, into token (width + 1 bytes), with
// a terminating zero; the bytes of token after that zero are left
// unspecified. A zero byte inside the token is kept, so the string ends
// there. Got::overlong tells that the token goes on past width bytes;
// its next byte stays unread. Given length, a value's string length
// (strlen(token)) is stored there.
inline Got read_token(char* token, std::size_t width,
                      std::size_t* length = nullptr)
{
    using namespace detail;
    // The common case: at most one white space byte, then a token of at
    // most 15 bytes followed by white space, whole in the buffer (the zero
    // after the bytes held may be the sixteenth byte read, and ends no
    // token). It is copied as sixteen bytes at once (token has room for
    // them when width is 15 or more); a copy of just its length would cost
    // a branch on it.
    const std::size_t pos = state.in_pos;
    if (width >= 15 && state.in_len - pos >= 16) {
        const unsigned char* const p = in_buf + pos;
        const unsigned c = p[0];
        const std::size_t skip = white_space.of[c];
        const std::size_t n = short_token(p + skip);
        if (n != 0) {
            state.value_pos = pos + skip;
            std::memcpy(token, p + skip, 16);
            token[n] = '\0';
            state.in_pos = pos + skip + n;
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

// Writes the first n bytes of text (n at most N) as put_bytes does. The
// whole array is copied, a copy of fixed size, and only n bytes count: a
// short text of varying length costs no call and no loop.
template <std::size_t N>
inline void put_prefix(const char (&text)[N], std::size_t n)
{
    static_assert(N <= detail::out_capacity / 2);
    detail::room_for(N);
    __builtin_memcpy(detail::out_buf + detail::state.out_len, text, N);
    detail::state.out_len += n;
}

// Room for n bytes of output (n at most half the output buffer): what is
// gathered is written out now when less is left. A filter that reads a
// run of values before it answers them makes room for their answers
// first, so that a write that fails, which ends the run at once, does so
// before values it would not answer are read.
inline void make_room(std::size_t n)
{
    detail::room_for(n);
}

// Room for up to n bytes (n at most half the output buffer) formed in
// place at the end of the output: returns where they go. put_written
// keeps them; no other put may come between.
inline char* put_room(std::size_t n)
{
    detail::room_for(n);
    return detail::out_buf + detail::state.out_len;
}

// The room a number and the byte after it take when formed in place: the
// longest, UINT64_MAX's 20 digits or INT64_MIN's sign and 19, and a byte.
constexpr std::size_t form_room = detail::number_room;
static_assert(form_room == 20 + 1);

// Forms v and the byte after it, as put_uint(v, after) writes them, at
// at, in room that put_room gave, form_room bytes a number; returns the
// place after them. An answer formed in place takes no room check of its
// own.
inline char* form_uint(char* at, std::uint64_t v, char after)
{
    char* const end = detail::put_decimal(at, v);
    *end = after;
    return end + 1;
}

// As form_uint, for v as put_int(v, after) writes it.
inline char* form_int(char* at, std::int64_t v, char after)
{
    char* const end = detail::put_signed(at, v);
    *end = after;
    return end + 1;
}

// Keeps what was formed after put_room, up to end.
inline void put_written(const char* end)
{
    detail::state.out_len = static_cast<std::size_t>(end - detail::out_buf);
}

// The bytes held and not yet consumed, reading a block when there are
// none: points *data at them and returns their count, 0 at the end of
// input or at a read error (read_failed tells which). They all count as
// consumed. Their line breaks are not counted, which would cost a pass
// over text its readers take whole: a program that reads blocks names no
// line after them.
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

// The bytes held and not yet consumed, without reading more: points *data
// at them and returns their count, 0 when none are held. They stay unread
// until consume takes them, so that a program can match a common shape of
// its input in place and leave any other to the reads above.
inline std::size_t peek_held(const unsigned char** data)
{
    using namespace detail;
    *data = in_buf + state.in_pos;
    return state.in_len - state.in_pos;
}

// Consumes the next n bytes held (at most peek_held's count).
inline void consume(std::size_t n)
{
    detail::state.in_pos += n;
}

// Whether a read failed: the input was cut short, not ended.
inline bool read_failed()
{
    return detail::state.in_errno != 0;
}

// The input line where the last value read starts, for a diagnostic about
// that value given after later reads.
inline std::int64_t value_line()
{
    using namespace detail;
    if (state.value_pos != no_pos) {
        count_lines_to(state.value_pos);
    }
    return state.value_line;
}

// --- Run --------------------------------------------------------------------

namespace detail {

// Reports bad input on standard error after every answer before it, with
// the input line it is on: "program: line N: message". Returns the exit
// status 1.
[[gnu::format(printf, 2, 0)]] inline int
vfail_at(std::int64_t line, const char* format, std::va_list args)
{
    flush();
    char message[400];
    if (std::vsnprintf(message, sizeof message, format, args) < 0) {
        message[0] = '\0';
    }
    report("line %" PRId64 ": %s", line, message);
    give_back();
    return 1;
}

} // namespace detail

// Reports bad input at a given line, for a value read before the last one:
// "program: line N: " and the formatted message, after every answer before
// it. Returns the exit status 1.
// NOLINTNEXTLINE(cert-dcl50-cpp): variadic like printf
[[gnu::format(printf, 2, 3)]] inline int fail_at(std::int64_t line,
                                                 const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const int status = detail::vfail_at(line, format, args);
    va_end(args);
    return status;
}

// As fail_at, at the line where the last value read starts.
// NOLINTNEXTLINE(cert-dcl50-cpp): variadic like printf
[[gnu::format(printf, 1, 2)]] inline int fail(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const int status = detail::vfail_at(value_line(), format, args);
    va_end(args);
    return status;
}

namespace detail {

// The words of every program for a read that could not take a value, then
// place: "WHAT is not a number" (Got::text), "WHAT out of range"
// (Got::range) or "WHAT longer than WIDTH characters" (Got::overlong, WIDTH
// the characters the read had room for). A read that took a value or met
// the end has no words, nor has an overlong one without its width: given
// one, the program is wrong, and stops at once.
inline int fail_words(Got got, const char* what, std::size_t width,
                      const char* place)
{
    switch (got) {
    case Got::text:
        return fail("%s is not a number%s", what, place);
    case Got::range:
        return fail("%s out of range%s", what, place);
    case Got::overlong:
        if (width > 0) {
            return fail("%s longer than %zu characters%s", what, width, place);
        }
        break;
    case Got::value:
    case Got::end:
        break;
    }
    flush();
    report("internal error: no words for this read of %s", what);
    std::abort();
}

// " " and the place a printf format names, into place (size bytes).
[[gnu::format(printf, 3, 0)]] inline void format_place(char* place,
                                                       std::size_t size,
                                                       const char* where,
                                                       std::va_list args)
{
    place[0] = ' ';
    if (std::vsnprintf(place + 1, size - 1, where, args) < 0) {
        place[0] = '\0';
    }
}

} // namespace detail

// Reports what a read of an integer met (Got::text or Got::range) in the
// words of every program, at the line where the value starts: "count is not
// a number", "count out of range". Returns the exit status 1.
inline int fail_read(Got got, const char* what)
{
    return detail::fail_words(got, what, 0, "");
}

// As fail_read, with a place, a printf format, written after the words:
// fail_read(got, "value", "(case %d)", 3) may say "value out of range (case
// 3)".
// NOLINTNEXTLINE(cert-dcl50-cpp): variadic like printf
[[gnu::format(printf, 3, 4)]] inline int fail_read(Got got, const char* what,
                                                   const char* where, ...)
{
    char place[300];
    std::va_list args;
    va_start(args, where);
    detail::format_place(place, sizeof place, where, args);
    va_end(args);
    return detail::fail_words(got, what, 0, place);
}

// As fail_read after a read of a token or real that had room for width
// characters, which may also be Got::overlong: "number longer than 15
// characters (case 3)".
// Variadic like printf.
// NOLINTBEGIN(cert-dcl50-cpp)
[[gnu::format(printf, 4, 5)]] inline int
fail_read(Got got, const char* what, std::size_t width, const char* where, ...)
{
    char place[300];
    std::va_list args;
    va_start(args, where);
    detail::format_place(place, sizeof place, where, args);
    va_end(args);
    return detail::fail_words(got, what, width, place);
}
// NOLINTEND(cert-dcl50-cpp)

// Ends a run: writes out the output, then reports a read error if one cut
// the input short. Returns the exit status.
inline int finish()
{
    detail::flush();
    const bool given_back = detail::give_back();
    if (read_failed()) {
        detail::report("cannot read standard input: %s",
                       std::strerror(detail::state.in_errno));
        return 1;
    }
    return given_back ? 0 : 1;
}

namespace detail {

// Forgets all input and output state, as at the start of a program: for
// the tests and the fuzzing harness, which run a program's main many times
// in one process.
inline void reset()
{
    state = State{};
    in_buf[0] = 0;
}

} // namespace detail

// Takes the command line: "--help" writes usage and where to report bugs
// to standard output and "--version" the version and licence, each ending
// the run with status 0; any other argument is refused with status 2. "--"
// ends the options, as POSIX utilities take it: alone it is no argument,
// and an option after it is refused as an operand. Nothing else is read
// from the command line, and no file is opened.
inline void start(int argc, char** argv, const char* name, const char* usage)
{
    using namespace detail;
    program = name;
    state.in_seekable = ::lseek(0, 0, SEEK_CUR) >= 0;
    bool options = true; // until a "--"
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
            continue;
        }
        if (options && std::strcmp(arg, "--help") == 0) {
            put_str(usage);
            put_str("\nReport bugs to the maintainers: see the README's "
                    "\"More\" section.\n");
            flush();
            std::exit(0);
        }
        if (options && std::strcmp(arg, "--version") == 0) {
            put_str(name);
            put_str(" (eleven-filters) " FILTERS_VERSION "\n"
                    "Copyright (C) 2026 The eleven-filters authors.\n"
                    "License MIT: <https://opensource.org/license/mit>.\n"
                    "This is free software: you are free to change and "
                    "redistribute it.\n"
                    "There is NO WARRANTY, to the extent permitted by law.\n");
            flush();
            std::exit(0);
        }
        if (options && arg[0] == '-' && arg[1] != '\0') {
            report("unrecognized option '%s'", arg);
        } else {
            report("extra operand '%s' (input comes from standard input "
                   "only)",
                   arg);
        }
        write_stderr("Try '");
        write_stderr(name);
        write_stderr(" --help'.\n");
        std::exit(2);
    }
}

} // namespace io
