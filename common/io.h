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
//   read_token(s, width[, &n])  one token as "%Ns" reads it, N = width;
//                            n, its string length
//   put_prefix(text, n)      the first n bytes of an array, one fixed copy
//   read_block(&data)        the unread input as it stands, a block at a time
//   read_failed()            whether a read error, not the end, ended input
//   Got                      what a read met: a value, the end, or a fault
//   value_line()             the input line where the last value read starts
//   put_char(c), put_str(s), put_bytes(p, n)  text, as "%c" and "%s" write it
//   put_int(v), put_uint(v)  a number, as "%lld" and "%llu" write it
//   fail(format, ...)        bad input, reported at value_line(); status 1
//   fail_at(line, format, ...)  the same at an earlier value's line
//   fail_read(got, what, ...)   a read's fault in the words of every program
//   finish()                 writes out the answers, reports a read error;
//                            the exit status
//   in_capacity              the bytes of a block that read_block hands out
//   ones, first_low(p), first_high(p), store_first_high(p, w)
//                            eight bytes of text as one 64-bit word, the
//                            same on any byte order
#pragma once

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

// --- Words ------------------------------------------------------------------

// Eight bytes of text as one 64-bit word, so that a scan or a sum handles
// eight bytes a step; the same on any byte order.

// A byte repeated in every byte of a word is that byte times ones.
constexpr std::uint64_t ones = 0x0101010101010101U;

// The eight bytes from p as a word whose lowest byte is p[0].
inline std::uint64_t first_low(const void* p)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// The eight bytes from p as a word whose highest byte is p[0].
inline std::uint64_t first_high(const void* p)
{
    return __builtin_bswap64(first_low(p));
}

// Stores word at p, its highest byte first: the inverse of first_high.
inline void store_first_high(void* p, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little) {
        word = __builtin_bswap64(word);
    }
    // Copied inline: the checked memcpy of _FORTIFY_SOURCE=3 would call the
    // library for every word.
    __builtin_memcpy(p, &word, 8);
}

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
    // Line numbers are 64-bit on every platform: a long input passes 2^31
    // lines.
    std::int64_t line = 1;       // input line of the next unread byte
    std::int64_t value_line = 1; // input line where the last value starts
    std::size_t out_len = 0;     // bytes gathered in out_buf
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

// Room for the longest 64-bit number, sign included.
constexpr std::size_t number_room = 20;

// Makes room for n more bytes in the output buffer (n <= out_capacity).
inline void room_for(std::size_t n)
{
    if (out_capacity - state.out_len < n) {
        flush();
    }
}

// The decimal digits of 0 to 99, two characters each.
constexpr char digit_pairs[201] = "00010203040506070809"
                                  "10111213141516171819"
                                  "20212223242526272829"
                                  "30313233343536373839"
                                  "40414243444546474849"
                                  "50515253545556575859"
                                  "60616263646566676869"
                                  "70717273747576777879"
                                  "80818283848586878889"
                                  "90919293949596979899";

// Writes v, below 10^8, as exactly eight digits (leading zeros included).
inline void eight_digits(char* at, std::uint32_t v)
{
    for (std::size_t k = 8; k > 0; k -= 2) {
        std::memcpy(at + k - 2, digit_pairs + std::size_t{2} * (v % 100), 2);
        v /= 100;
    }
}

// Writes v in decimal at the end of the output buffer, which has room. A
// long number is cut into a head and blocks of eight digits, converted
// side by side in 32-bit arithmetic instead of digit after digit in 64.
inline void append_decimal(std::uint64_t v)
{
    constexpr std::uint64_t block = 100000000;
    char* at = out_buf + state.out_len;
    if (v < block) {
        at = std::to_chars(at, at + number_room, static_cast<std::uint32_t>(v))
                 .ptr;
    } else if (v < block * block) {
        at = std::to_chars(at, at + number_room,
                           static_cast<std::uint32_t>(v / block))
                 .ptr;
        eight_digits(at, static_cast<std::uint32_t>(v % block));
        at += 8;
    } else {
        const std::uint64_t high = v / block;
        at = std::to_chars(at, at + number_room,
                           static_cast<std::uint32_t>(high / block))
                 .ptr;
        eight_digits(at, static_cast<std::uint32_t>(high % block));
        eight_digits(at + 8, static_cast<std::uint32_t>(v % block));
        at += 16;
    }
    state.out_len = static_cast<std::size_t>(at - out_buf);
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
    detail::append_decimal(v);
}

inline void put_int(std::int64_t v)
{
    detail::room_for(detail::number_room);
    if (v < 0) {
        detail::out_buf[detail::state.out_len++] = '-';
    }
    // The magnitude in unsigned arithmetic, where -INT64_MIN is defined.
    detail::append_decimal(v < 0 ? 0 - static_cast<std::uint64_t>(v)
                                 : static_cast<std::uint64_t>(v));
}

// --- Input ------------------------------------------------------------------

namespace detail {

// Reads the next block once every byte held has been consumed. Returns
// false at the end of input or on a read error (kept in state.in_errno);
// from then on it never reads again. A non-blocking input with nothing
// ready (EAGAIN) is a read error too: taking it for the end would drop the
// rest. Output waiting in the buffer goes out first when the read may wait
// for more input (a terminal or a pipe).
inline bool fill()
{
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

// White space as the C locale defines it: blank, \t, \n, \v, \f, \r.
constexpr bool is_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

constexpr int lower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Skips white space, counting lines; returns the first other byte, unread,
// or -1 at the end of input. The value read next starts on
// state.value_line.
inline int skip_space()
{
    for (;;) {
        // The zero after the held bytes stops the scan.
        const unsigned char* p = in_buf + state.in_pos;
        while (is_space(*p)) {
            state.line += *p == '\n';
            ++p;
        }
        state.in_pos = static_cast<std::size_t>(p - in_buf);
        if (state.in_pos < state.in_len) {
            state.value_line = state.line;
            return *p;
        }
        if (!fill()) {
            return -1;
        }
    }
}

// The white space bytes of the C locale, all below 0x21, as the bits of a
// word: bit c is set for each white space byte c.
constexpr std::uint64_t space_bits = std::uint64_t{1} << ' ' | 0x3E00;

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

// Reads one integer as "%ld" does: white space, an optional sign, then
// decimal digits up to the first other byte, which stays unread. A sign
// followed by no digit stays consumed, as the C library leaves it. The
// value must fit 32 bits; a longer number is read whole and reported out of
// range, never cut to its low bits. A sign cut off by the end of input is
// the end of input.
inline Got read_int(std::int32_t* value)
{
    using namespace detail;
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
            state.line += c == '\n';
            state.value_line = state.line;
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

// The bytes held and not yet consumed, reading a block when there are
// none: points *data at them and returns their count, 0 at the end of
// input or at a read error (read_failed tells which). They all count as
// consumed.
inline std::size_t read_block(const unsigned char** data)
{
    using namespace detail;
    if (state.in_pos == state.in_len && !fill()) {
        return 0;
    }
    *data = in_buf + state.in_pos;
    const std::size_t n = state.in_len - state.in_pos;
    state.in_pos = state.in_len;
    return n;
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
    return detail::state.value_line;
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

// Takes the command line: "--help" writes usage to standard output and
// "--version" the version, each ending the run with status 0; any other
// argument is refused with status 2 ("--" ends the options). Nothing else is
// read from the command line, and no file is opened.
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
            flush();
            std::exit(0);
        }
        if (options && std::strcmp(arg, "--version") == 0) {
            put_str(name);
            put_str(" (eleven-filters) " FILTERS_VERSION "\n");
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
