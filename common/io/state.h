// The layer's state, its buffers, leaving with a diagnostic, and the
// output buffer written out.
// The declarations it defines, and the bodies it uses, come with the face,
// common/io.h, which includes the bodies in order, each after those it
// uses: included first, this file lets the face bring the bodies before it,
// then itself through the guard below.
#include "common/io.h"

#ifndef FILTERS_COMMON_IO_STATE_H
#define FILTERS_COMMON_IO_STATE_H

#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace io {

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

} // namespace detail

} // namespace io

#endif // FILTERS_COMMON_IO_STATE_H
