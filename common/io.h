// The input and output layer of the filters: what a program calls. Standard
// input is read in large blocks with read(2) and scanned exactly as the C
// library's formatted input scans it ("%ld", "%s"); answers gather in one
// buffer that write(2) sends out when it is full and before any read that
// may wait, so at a terminal each answer shows as soon as its case is
// complete. The command line, read and write errors and the form of
// diagnostics are the same in every program. Reals ("%lf", "%.0f") are in
// common/real.h.
//
// A run of a program: start, then reads and puts, then finish, or fail
// when the input is bad. The bodies are in common/io/, in the order they
// depend on each other (state, output, input, numbers, run); the word
// arithmetic on decimal text they use is common/decimal_words.h.
#pragma once

#include "common/decimal_words.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#ifndef FILTERS_VERSION
#define FILTERS_VERSION "0.0.0"
#endif

namespace io {

namespace detail {
struct NoStop;
} // namespace detail

// --- Starting and ending -------------------------------------------------

// Takes the command line, name being the program's: "--help" writes usage
// and where to report bugs, "--version" the version and licence, each to
// standard output, ending the run with status 0. "--" ends the options, as
// POSIX utilities take it: alone it is no argument, and an option after it
// is an operand. Any other argument is refused with status 2, a line on
// standard error and "Try 'NAME --help'."; no file is ever opened.
void start(int argc, char** argv, const char* name, const char* usage);

// Ends the run: writes out the answers, gives a seekable input (a file)
// back the bytes read ahead but not used, so that the next reader of the
// file starts after the last byte this run took, and reports a read error
// that cut the input short, or a give-back that failed. Returns the exit
// status, 0 or 1.
int finish();

// --- Reading -------------------------------------------------------------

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

// Reads one integer as "%ld" does (white space, a sign, digits up to the
// first other byte, which stays unread), within 32 bits: a longer number
// is read whole and is Got::range, and a lone sign at the end is Got::end.
[[gnu::always_inline]] Got read_int(std::int32_t* value);

// Reads up to count integers as count calls of read_int, stopping at the
// first that takes no value: *done tells how many were taken, and the
// result is what that read met (Got::value when all were).
[[gnu::always_inline]] Got read_ints(std::int32_t* values, std::size_t count,
                                     std::size_t* done);

// The integers ready in the input, read a run at a time (up to capacity),
// in groups of arity values (1, or 2 for pairs), each group answered by one
// number on a line: a loop reads a run, then answers it.
template <std::size_t arity, std::size_t capacity> class Groups {
    static_assert(capacity % arity == 0 && capacity > arity);

  public:
    // Reads the next run (only its first value may wait for input), after
    // room is made for all its answers, up to a value for which stop holds,
    // which ends it unanswered; Got::value, or what the read met.
    template <class Stop = detail::NoStop> Got read(Stop stop = Stop{});

    // Whether a value for which stop held ended the last run.
    bool stopped() const;

    // The number, from 1, of the last run's first group: the group a read
    // that met no value was reading.
    std::int64_t first() const;

    // Writes answer(group), given a pointer to its values, for each complete
    // group of the last run, as put_int(answer, '\n') writes it.
    template <class Answer> void answer_int(Answer answer) const;

    // As answer_int, written as an unsigned number.
    template <class Answer> void answer_uint(Answer answer) const;

  private:
    std::int32_t values_[capacity];
    std::size_t groups_ = 0; // complete groups in the last run
    std::size_t kept_ = 0;   // values of a group the run's end cut, after
    std::int64_t first_ = 1;
    bool stopped_ = false;
};

// Reads one token as "%Ns" does with N = width into token (width + 1
// bytes, its bytes after the terminating zero unspecified); Got::overlong
// when it goes on past width bytes, and its string length in *length when
// length is given.
Got read_token(char* token, std::size_t width, std::size_t* length = nullptr);

// The most bytes read_block hands out at once.
constexpr std::size_t in_capacity = 1 << 16;

// Points *data at the unread input, reading a block when none is held, and
// takes it all; returns its bytes, 0 at the end or at a read error (no line
// is named after it).
std::size_t read_block(const unsigned char** data);

// A digit string standing in the input, handed over in place: its first
// byte and its length. The digit_span bytes from text may be read, whatever
// the length: the string, the white space byte after it, then bytes of the
// input or of the layer, each set.
struct DigitString {
    const char* text;
    std::size_t length;
};
constexpr std::size_t digit_span = 16;

// Takes the groups of arity (1 or 2) digit strings of 1 to width digits
// (width 1 to 15) that stand ready in the bytes held, in their common shape:
// white space before a group, one white space byte between its strings and one
// after the last. Hands each group, in order, to take(group), a pointer to
// its arity strings, which returns false to leave that group unread and end
// the run; takes at most most groups, and returns how many it took. The
// strings are what arity calls of read_token with width would store. Reads
// no input: it stops before anything of another shape and near the end of
// the bytes held, where read_token reads on, so a run may take nothing.
template <std::size_t arity, std::size_t width, class Take>
std::size_t take_digit_strings(std::size_t most, Take take);

// Whether a read failed: the input was cut short, not ended.
bool read_failed();

// --- Writing -------------------------------------------------------------

// Writes n bytes, as "%s" writes a text of that length.
void put_bytes(const void* bytes, std::size_t n);

// Writes one byte, as "%c" writes it.
void put_char(char c);

// Writes v as "%lld" writes it, and then the byte after, unless that is
// '\0'.
void put_int(std::int64_t v, char after);

// Writes v as "%llu" writes it, and then the byte after, unless that is
// '\0'.
void put_uint(std::uint64_t v, char after);

// Writes the first n bytes of text (n at most N) by one copy of the whole
// array, so a short text of varying length costs no loop.
template <std::size_t N> void put_prefix(const char (&text)[N], std::size_t n);

// Room for up to n bytes (at most half the output buffer) formed in place
// at the end of the output: returns where they go, for put_written.
char* put_room(std::size_t n);

// Keeps what was formed after put_room, up to end; no other put may come
// between the two.
void put_written(const char* end);

// --- Bad input -----------------------------------------------------------

// The input line where the last value read starts.
std::int64_t value_line();

// Reports bad input after every answer before it, as "program: line N: "
// and the printf-formatted message, N the last value's line; returns the
// exit status 1.
[[gnu::format(printf, 1, 2)]] int fail(const char* format, ...);

// As fail, at a given line, that of a value read before the last.
[[gnu::format(printf, 2, 3)]] int fail_at(std::int64_t line, const char* format,
                                          ...);

// Reports, as fail does, a read that met Got::text or Got::range in the
// words of every program: "count is not a number", "count out of range".
int fail_read(Got got, const char* what);

// As fail_read, with a place, a printf format, after the words: "value out
// of range (case 3)".
[[gnu::format(printf, 3, 4)]] int fail_read(Got got, const char* what,
                                            const char* where, ...);

// As fail_read for a token or real read that had room for width
// characters, which may also be Got::overlong: "number longer than 15
// characters (case 3)".
[[gnu::format(printf, 4, 5)]] int
fail_read(Got got, const char* what, std::size_t width, const char* where, ...);

} // namespace io

// The bodies, each header after those it uses.
// clang-format off
#include "common/io/state.h"
#include "common/io/output.h"
#include "common/io/input.h"
#include "common/io/numbers.h"
#include "common/io/run.h"
// clang-format on
