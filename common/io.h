// The input and output layer of the filters. Standard input is read in large
// blocks with read(2) and scanned exactly as the C library's formatted input
// scans it ("%ld", "%s", "%lf"); answers gather in one buffer that write(2)
// sends out when it is full and before any read that may wait, so at a
// terminal each answer shows as soon as its case is complete. The command
// line, read and write errors and the form of diagnostics are the same in
// every program.
#pragma once

#include <bit>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cinttypes>
#include <cmath>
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

// What a read met. A value is taken only once the byte after it has been
// read or the input has truly ended: one that runs up to a failed read may
// go on in the bytes that could not be read, so it is Got::end, never a
// value cut short.
enum class Got {
    value,    // a value, or a token within its width
    end,      // the end of input before a value, or a read error
              // (state.in_errno) before the value was whole
    text,     // text that is not a number of the format
    range,    // a number outside the 32-bit signed range
    overlong, // a token or real longer than the storage for it
};

// Bytes read at a time, and bytes of output gathered before a write.
constexpr std::size_t in_capacity = 1 << 16;
constexpr std::size_t out_capacity = 1 << 16;
// Characters of one real number held for conversion.
constexpr std::size_t real_capacity = 1024;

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
static char real_text[real_capacity + 1];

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
    std::int64_t token_line = 1; // input line where the last value starts
    // Characters the last token or real read had room for: what "longer
    // than" names when it did not fit.
    std::size_t room = 0;
    std::size_t out_len = 0; // bytes gathered in out_buf
};

inline State state;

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

// Writes out the gathered output.
inline void flush()
{
    const std::size_t n = state.out_len;
    state.out_len = 0;
    write_out(out_buf, n);
}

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
// or -1 at the end of input. The value read next starts on state.token_line.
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
            state.token_line = state.line;
            return *p;
        }
        if (!fill()) {
            return -1;
        }
    }
}

// Reads one integer as "%ld" does: white space, an optional sign, then
// decimal digits up to the first other byte, which stays unread. A sign
// followed by no digit stays consumed, as the C library leaves it. The
// value must fit 32 bits; a longer number is read whole and reported out of
// range, never cut to its low bits. A sign cut off by the end of input is
// the end of input.
inline Got read_int(std::int32_t* value)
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

// A byte repeated in every byte of a word is that byte times ones.
constexpr std::uint64_t ones = 0x0101010101010101U;

// The length of a token of at most 15 bytes that starts at p and ends at
// a white space byte, all within the 16 bytes from p; 16 when there is no
// such token. Two word-wide tests find the first byte at or below the
// blank, so the end of a short token costs no loop whose exit depends on
// the data.
inline std::size_t short_token(const unsigned char* p)
{
    if constexpr (std::endian::native != std::endian::little) {
        return 16;
    }
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, p, 8);
    std::memcpy(&high, p + 8, 8);
    // The lowest byte flagged is exactly the first below 0x21; bytes above
    // 0x7f are never flagged.
    const std::uint64_t low_ends = (low - 0x21 * ones) & ~low & 0x80 * ones;
    const std::uint64_t high_ends = (high - 0x21 * ones) & ~high & 0x80 * ones;
    const auto in_low =
        static_cast<std::size_t>(std::countr_zero(low_ends)) / 8;
    const auto in_high =
        static_cast<std::size_t>(std::countr_zero(high_ends)) / 8;
    const std::size_t n = in_low < 8 ? in_low : 8 + in_high;
    return n < 16 && is_space(p[n]) ? n : 16;
}

// Reads one token as "%Ns" does with N = width: white space, then up to
// width bytes that are not white space, into token (width + 1 bytes), with
// a terminating zero; the bytes of token after that zero are left
// unspecified. A zero byte inside the token is kept, so the string ends
// there. Got::overlong tells that the token goes on past width bytes;
// its next byte stays unread.
inline Got read_token(char* token, std::size_t width)
{
    state.room = width;
    const int first = skip_space();
    if (first < 0) {
        return Got::end;
    }
    // The common case: a short token followed by white space, whole in the
    // buffer, copied as sixteen bytes at once (token has room for them when
    // width is 15 or more); a copy of just its length would cost a branch on
    // it.
    if (width >= 15 && state.in_len - state.in_pos >= 16) {
        const std::size_t n = short_token(in_buf + state.in_pos);
        if (n < 16) {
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
    state.room = real_capacity;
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

// The bytes held and not yet consumed, reading a block when there are
// none: points *data at them and returns their count, 0 at the end of
// input or at a read error (read_failed tells which). They all count as
// consumed.
inline std::size_t read_block(const unsigned char** data)
{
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
    return state.in_errno != 0;
}

// Output: the texts of "%c", "%s", "%d"/"%ld", "%llu" and "%.0f".

// Room for the longest 64-bit number, sign included.
constexpr std::size_t number_room = 20;

// Makes room for n more bytes in the output buffer (n <= out_capacity).
inline void room_for(std::size_t n)
{
    if (out_capacity - state.out_len < n) {
        flush();
    }
}

inline void put_bytes(const void* bytes, std::size_t n)
{
    // Half a buffer or more goes straight out after what is gathered,
    // without a copy.
    if (n >= out_capacity / 2) {
        flush();
        write_out(static_cast<const char*>(bytes), n);
        return;
    }
    room_for(n);
    std::memcpy(out_buf + state.out_len, bytes, n);
    state.out_len += n;
}

inline void put_char(char c)
{
    room_for(1);
    out_buf[state.out_len++] = c;
}

inline void put_str(const char* s)
{
    put_bytes(s, std::strlen(s));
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

inline void put_uint(std::uint64_t v)
{
    room_for(number_room);
    append_decimal(v);
}

inline void put_int(std::int64_t v)
{
    room_for(number_room);
    if (v < 0) {
        out_buf[state.out_len++] = '-';
    }
    // The magnitude in unsigned arithmetic, where -INT64_MIN is defined.
    append_decimal(v < 0 ? 0 - static_cast<std::uint64_t>(v)
                         : static_cast<std::uint64_t>(v));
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

// As vfail_at, variadic like printf.
// NOLINTNEXTLINE(cert-dcl50-cpp): variadic like report
[[gnu::format(printf, 2, 3)]] inline int fail_at(std::int64_t line,
                                                 const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const int status = vfail_at(line, format, args);
    va_end(args);
    return status;
}

// The input line where the last value read starts, for a diagnostic about
// that value given after later reads.
inline std::int64_t value_line()
{
    return state.token_line;
}

// Reports bad input at the line where the last value read starts.
// NOLINTNEXTLINE(cert-dcl50-cpp): variadic like report
[[gnu::format(printf, 1, 2)]] inline int fail(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const int status = vfail_at(state.token_line, format, args);
    va_end(args);
    return status;
}

// The words of every program for a value that a read could not take:
// "WHAT is not a number" (Got::text), "WHAT out of range" (Got::range) or
// "WHAT longer than N characters" (Got::overlong, N the room the read had),
// then place. Reported at the line where the value starts; returns the exit
// status 1.
inline int fail_value(Got got, const char* what, const char* place)
{
    if (got == Got::overlong) {
        return fail("%s longer than %zu characters%s", what, state.room, place);
    }
    return fail("%s %s%s", what,
                got == Got::range ? "out of range" : "is not a number", place);
}

// As fail_value for a value with no place to name (a count at the start).
inline int fail_read(Got got, const char* what)
{
    return fail_value(got, what, "");
}

// As fail_value with a place, a printf format, written after the words:
// fail_read(got, "value", "(case %d)", 3) may say "value out of range (case
// 3)".
// NOLINTNEXTLINE(cert-dcl50-cpp): variadic like report
[[gnu::format(printf, 3, 4)]] inline int fail_read(Got got, const char* what,
                                                   const char* where, ...)
{
    char place[300] = " ";
    std::va_list args;
    va_start(args, where);
    if (std::vsnprintf(place + 1, sizeof place - 1, where, args) < 0) {
        place[0] = '\0';
    }
    va_end(args);
    return fail_value(got, what, place);
}

// Ends a run: writes out the output, then reports a read error if one cut
// the input short. Returns the exit status.
inline int finish()
{
    flush();
    const bool given_back = give_back();
    if (state.in_errno != 0) {
        report("cannot read standard input: %s", std::strerror(state.in_errno));
        return 1;
    }
    return given_back ? 0 : 1;
}

// Forgets all input and output state, as at the start of a program: for
// the tests and the fuzzing harness, which run a program's main many times
// in one process.
inline void reset()
{
    state = State{};
    in_buf[0] = 0;
}

// Takes the command line: "--help" writes usage to standard output and
// "--version" the version, each ending the run with status 0; any other
// argument is refused with status 2 ("--" ends the options). Nothing else is
// read from the command line, and no file is opened.
inline void start(int argc, char** argv, const char* name, const char* usage)
{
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
