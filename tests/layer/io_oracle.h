// The C library as the oracle of the shared input/output layer: the same
// bytes fed to the layer as standard input (fd 0) and to fscanf on a stream,
// read in turn by both, and what each read gave, told and compared. Used by
// the layer's unit test and by its fuzzing target.
#pragma once

#include "common/io.h"
#include "common/real.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#ifdef __GLIBC__
#include <gnu/libc-version.h>
#endif

namespace io_oracle {

enum class Kind { integer, real, token };

// The width of "%15s", and a byte that no read writes on its own.
constexpr std::size_t token_width = 15;
constexpr char untouched = '\x5a';

// What one read gave: the verdict, the value and the input offset after it.
struct Outcome {
    io::Got got = io::Got::end;
    // Read as "%lld": 64 bits on every platform, so a value outside 32
    // bits shows as such (a 32-bit long would saturate at its own limits).
    long long integer = 0;
    double real = 0;
    char token[token_width + 1] = {};
    // The bytes of the token read; the layer may write anything after its
    // terminating zero, within the token's width.
    std::size_t token_length = 0;
    long offset = 0;
};

inline const char* got_name(io::Got got)
{
    switch (got) {
    case io::Got::value:
        return "value";
    case io::Got::end:
        return "end";
    case io::Got::text:
        return "text";
    case io::Got::range:
        return "range";
    case io::Got::overlong:
        return "overlong";
    }
    return "?";
}

inline const char* kind_name(Kind kind)
{
    return kind == Kind::integer ? "%ld" : kind == Kind::real ? "%lf" : "%15s";
}

// Bytes as a C string literal would spell them; long texts are cut short.
inline std::string escaped(const std::string& data, std::size_t limit = 300)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < data.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    out += '"';
    if (data.size() > limit) {
        out += "... (" + std::to_string(data.size()) + " bytes)";
    }
    return out;
}

inline std::string describe(const Outcome& o, Kind kind)
{
    std::ostringstream s;
    s << got_name(o.got);
    if (o.got == io::Got::value || o.got == io::Got::range ||
        o.got == io::Got::overlong) {
        if (kind == Kind::integer) {
            s << " " << o.integer;
        } else if (kind == Kind::real) {
            char text[64];
            std::snprintf(text, sizeof text, " %a (bits %016llx)", o.real,
                          static_cast<unsigned long long>(
                              std::bit_cast<std::uint64_t>(o.real)));
            s << text;
        } else {
            s << " " << escaped(std::string(o.token, sizeof o.token));
        }
    }
    s << ", offset " << o.offset;
    return s.str();
}

inline bool same(const Outcome& a, const Outcome& b, Kind kind)
{
    if (a.got != b.got || a.offset != b.offset) {
        return false;
    }
    if (a.got == io::Got::end || a.got == io::Got::text) {
        return true;
    }
    switch (kind) {
    case Kind::integer:
        return a.got == io::Got::range || a.integer == b.integer;
    case Kind::real:
        return std::bit_cast<std::uint64_t>(a.real) ==
               std::bit_cast<std::uint64_t>(b.real);
    case Kind::token: {
        const std::size_t n =
            std::max(a.token_length, b.token_length) + 1; // with the zero
        return std::memcmp(a.token, b.token, std::min(n, sizeof a.token)) == 0;
    }
    }
    return false;
}

// What is left of the input after the layer's reads: the bytes it holds
// and has not consumed, then what fd 0 still has.
inline std::string unread_rest()
{
    std::string rest(reinterpret_cast<char*>(io::detail::in_buf) +
                         io::detail::state.in_pos,
                     io::detail::state.in_len - io::detail::state.in_pos);
    char more[4096];
    ssize_t n = 0;
    while ((n = read(0, more, sizeof more)) > 0) {
        rest.append(more, static_cast<std::size_t>(n));
    }
    return rest;
}

// Where the layer stands in its input: the file offset less the bytes read
// ahead and not consumed.
inline long layer_offset()
{
    return static_cast<long>(lseek(0, 0, SEEK_CUR)) -
           static_cast<long>(io::detail::state.in_len -
                             io::detail::state.in_pos);
}

inline Outcome layer_read(Kind kind, bool offset_known = true)
{
    Outcome o;
    std::memset(o.token, untouched, sizeof o.token);
    switch (kind) {
    case Kind::integer: {
        std::int32_t v = 0;
        o.got = io::read_int(&v);
        o.integer = v;
        break;
    }
    case Kind::real:
        o.got = io::read_real(&o.real);
        break;
    case Kind::token:
        o.got = io::read_token(o.token, token_width);
        break;
    }
    o.offset = offset_known ? layer_offset() : -1;
    return o;
}

// --- The C library's "%lf", as the C standard defines it ----------------
//
// The standard reads an input item as the longest run of bytes that is a
// number or the start of one, pushing back at most the one byte after it;
// an item that is only the start of a number is a matching failure after
// the bytes read. glibc deviates in these ways, and only these, which
// standard_real maps back:
// - before 2.41, "nan(chars)" is read as "nan", leaving "(chars)";
// - before 2.43, a number whose exponent or hexadecimal part breaks off
//   ("1e", "1e+", "1.5e+x", "0x1p", "0x1p+", "0x.") is read as the number
//   before the broken part (0 for "0x."), the bytes read staying consumed;
// - in every release up to 2.43 at least, a word that breaks off ("nax",
//   "infi ", "nan(1 ") consumes the byte that breaks it off, which the
//   standard leaves unread.

// The minor version of the glibc in use (2.MINOR), read at run time; a
// large number on another C library, taken to read as the standard says.
inline int glibc_minor()
{
#ifdef __GLIBC__
    static const int minor = [] {
        const char* const dot = std::strchr(gnu_get_libc_version(), '.');
        return dot != nullptr ? std::atoi(dot + 1) : 0;
    }();
    return minor;
#else
    return 1000;
#endif
}

// Whether a number read (its text, without white space) is only the start
// of one: its exponent has no digit, or its hexadecimal significand none.
inline bool broken_off(std::string text)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        text.erase(0, 1);
    }
    const bool hex = text.size() >= 2 && text[0] == '0' &&
                     (text[1] == 'x' || text[1] == 'X');
    if (text.empty() ||
        (!hex && std::isdigit(static_cast<unsigned char>(text[0])) == 0 &&
         text[0] != '.')) {
        return false; // "inf", "nan"
    }
    const auto last = static_cast<char>(
        std::tolower(static_cast<unsigned char>(text.back())));
    if (last == '+' || last == '-' || last == (hex ? 'p' : 'e')) {
        return true;
    }
    return hex && text.find_first_of("0123456789abcdefABCDEF", 2) >=
                      text.find_first_of("pP", 2);
}

// Where the standard's item ends for a word ("nan", "nan(chars)", "inf",
// "infinity", or the start of one) whose first letter is at at.
inline std::size_t word_end(const std::string& data, std::size_t at)
{
    const auto low = [&](std::size_t i) {
        return i < data.size()
                   ? std::tolower(static_cast<unsigned char>(data[i]))
                   : -1;
    };
    const std::string word = low(at) == 'n' ? "nan" : "infinity";
    std::size_t k = 0;
    while (k < word.size() && low(at + k) == word[k]) {
        ++k;
    }
    at += k;
    if (word == "nan" && k == 3 && low(at) == '(') {
        do {
            ++at;
        } while (std::isalnum(low(at)) != 0 || low(at) == '_');
        at += low(at) == ')' ? 1U : 0U;
    }
    return at;
}

// Turns what fscanf("%lf") returned (r, the value in o, the stream's
// position) into what the standard reads, on a glibc older than the one
// that reads so; returns the adjusted r. Bytes after a NaN's parenthesised
// part are consumed by moving the stream.
inline int standard_real(std::FILE* f, const std::string& data, long before,
                         int r, Outcome* o)
{
    auto start = static_cast<std::size_t>(before);
    while (start < data.size() &&
           std::isspace(static_cast<unsigned char>(data[start])) != 0) {
        ++start;
    }
    if (r == 0) {
        const std::size_t letter =
            start + (data[start] == '-' || data[start] == '+' ? 1 : 0);
        const int c =
            letter < data.size()
                ? std::tolower(static_cast<unsigned char>(data[letter]))
                : -1;
        if (c == 'n' || c == 'i') {
            const std::size_t end = word_end(data, letter);
            std::fseek(f, static_cast<long>(end), SEEK_SET);
            return end == data.size() ? EOF : 0;
        }
    }
    if (r != 1) {
        return r;
    }
    auto at = static_cast<std::size_t>(std::ftell(f));
    if (glibc_minor() < 41 && std::isnan(o->real) && at < data.size() &&
        data[at] == '(') {
        do {
            ++at;
        } while (at < data.size() &&
                 (std::isalnum(static_cast<unsigned char>(data[at])) != 0 ||
                  data[at] == '_'));
        const bool closed = at < data.size() && data[at] == ')';
        at += closed ? 1 : 0;
        std::fseek(f, static_cast<long>(at), SEEK_SET);
        if (!closed) {
            return at == data.size() ? EOF : 0;
        }
        o->real = std::strtod(data.substr(start, at - start).c_str(), nullptr);
        return 1;
    }
    if (glibc_minor() < 43 && broken_off(data.substr(start, at - start))) {
        return 0; // at the end of the stream, feof tells
    }
    return r;
}

// The C library's reading. "End" is fscanf's EOF, or no conversion with the
// end of the stream met; a long outside 32 bits is out of range; a token
// whose next byte is neither white space nor the end is overlong.
inline Outcome libc_read(std::FILE* f, Kind kind, const std::string& data)
{
    Outcome o;
    std::memset(o.token, untouched, sizeof o.token);
    const long before = std::ftell(f);
    int r = 0;
    switch (kind) {
    case Kind::integer:
        r = std::fscanf(f, "%lld", &o.integer);
        break;
    case Kind::real:
        r = std::fscanf(f, "%lf", &o.real);
        r = standard_real(f, data, before, r, &o);
        break;
    case Kind::token:
        r = std::fscanf(f, "%15s", o.token);
        break;
    }
    o.offset = std::ftell(f);
    if (kind == Kind::token && r == 1) {
        // The token is what was consumed after the white space.
        auto start = static_cast<std::size_t>(before);
        while (std::isspace(static_cast<unsigned char>(data[start])) != 0) {
            ++start;
        }
        o.token_length = static_cast<std::size_t>(o.offset) - start;
    }
    if (r == EOF || (r == 0 && std::feof(f))) {
        o.got = io::Got::end;
    } else if (r == 0) {
        o.got = io::Got::text;
    } else if (kind == Kind::integer &&
               (o.integer < INT32_MIN || o.integer > INT32_MAX)) {
        o.got = io::Got::range;
    } else if (kind == Kind::token &&
               static_cast<std::size_t>(o.offset) < data.size() &&
               !std::isspace(static_cast<unsigned char>(
                   data[static_cast<std::size_t>(o.offset)]))) {
        o.got = io::Got::overlong;
    } else {
        o.got = io::Got::value;
    }
    return o;
}

// The line, counted from 1, of the first byte at or after a position that
// is not white space; positions asked for never go back.
class Lines {
  public:
    explicit Lines(const std::string& data) : data_(data) {}

    std::int64_t of_next_value(std::size_t from)
    {
        while (from < data_.size() &&
               std::isspace(static_cast<unsigned char>(data_[from]))) {
            ++from;
        }
        for (; counted_ < from; ++counted_) {
            line_ += data_[counted_] == '\n' ? 1 : 0;
        }
        return line_;
    }

  private:
    const std::string& data_;
    std::size_t counted_ = 0;
    std::int64_t line_ = 1;
};

// Puts the layer back in its state at program start, reading a seekable
// standard input (a file) or not (a pipe, a socket).
inline void reset_layer(bool seekable)
{
    io::detail::reset();
    io::detail::state.in_seekable = seekable;
}

// Makes data the layer's standard input: the memory file fd, holding data
// and read from its start. False when a call failed (errno tells).
inline bool feed_file(int fd, const std::string& data)
{
    if (ftruncate(fd, 0) != 0 ||
        pwrite(fd, data.data(), data.size(), 0) !=
            static_cast<ssize_t>(data.size()) ||
        lseek(fd, 0, SEEK_SET) != 0 || dup2(fd, 0) != 0) {
        return false;
    }
    reset_layer(true);
    return true;
}

// Makes data the layer's standard input in packets of a socket, one a
// read(2), of next_size() bytes each, so that values are cut at read
// boundaries. The socket holds a few hundred packets. False when a call
// failed (errno tells).
inline bool feed_packets(const std::string& data,
                         const std::function<std::size_t()>& next_size)
{
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sv) != 0) {
        return false;
    }
    bool sent = true;
    for (std::size_t at = 0; sent && at < data.size();) {
        const std::size_t n = std::min(next_size(), data.size() - at);
        sent = send(sv[1], data.data() + at, n, MSG_DONTWAIT) ==
               static_cast<ssize_t>(n);
        at += n;
    }
    close(sv[1]);
    const bool moved = sent && dup2(sv[0], 0) == 0;
    close(sv[0]);
    if (moved) {
        reset_layer(false);
    }
    return moved;
}

// Reads data, already fed to the layer, through the layer and through
// fscanf on a stream of the same bytes: read i of kind kind_of(i), until
// the end of input or reads reads. Checks each outcome and, while no read
// has failed, the line where each value starts; at the end, with
// offset_known (a file), that give_back leaves fd 0 where the C library
// stopped, else that the bytes the layer holds and fd 0 still has are the
// rest of the input. Returns "" when all agree, else what differed.
inline std::string
compare_layer(const std::string& data, std::size_t reads,
              const std::function<Kind(std::size_t)>& kind_of,
              bool offset_known)
{
    std::string copy = data;
    std::FILE* f = fmemopen(copy.data(), copy.size(), "r");
    if (f == nullptr) {
        return "fmemopen failed";
    }
    std::ostringstream diff;
    std::string kinds;
    long libc_offset = 0;
    Lines lines(data);
    for (std::size_t step = 0; step < reads; ++step) {
        const Kind kind = kind_of(step);
        kinds += kinds.empty() ? "" : " ";
        kinds += kind_name(kind);
        const auto before = static_cast<std::size_t>(libc_offset);
        const Outcome want = libc_read(f, kind, data);
        Outcome got = layer_read(kind, offset_known);
        if (!offset_known) {
            got.offset = want.offset; // a socket has no offset to compare
        }
        libc_offset = want.offset;
        if (!same(got, want, kind)) {
            diff << "read " << step + 1 << " (" << kind_name(kind)
                 << "): layer " << describe(got, kind) << "; C library "
                 << describe(want, kind);
            break;
        }
        if (want.got != io::Got::end &&
            io::value_line() != lines.of_next_value(before)) {
            diff << "read " << step + 1 << " (" << kind_name(kind)
                 << "): value_line " << io::value_line() << ", value starts on "
                 << lines.of_next_value(before);
            break;
        }
        if (want.got == io::Got::end) {
            break;
        }
    }
    std::fclose(f);
    const std::string libc_rest =
        data.substr(static_cast<std::size_t>(libc_offset));
    if (diff.str().empty() && offset_known) {
        io::detail::give_back();
        const auto at = static_cast<long>(lseek(0, 0, SEEK_CUR));
        if (at != libc_offset ||
            io::detail::state.in_pos != io::detail::state.in_len) {
            diff << "give_back left fd 0 at " << at << ", not " << libc_offset;
        }
    } else if (diff.str().empty()) {
        const std::string rest = unread_rest();
        if (rest != libc_rest) {
            diff << "unread rest " << escaped(rest) << ", C library left "
                 << escaped(libc_rest);
        }
    }
    if (!diff.str().empty()) {
        diff << "\n  input " << escaped(data) << "\n  reads " << kinds;
    }
    return diff.str();
}

// --- Runs of integers ------------------------------------------------------

// What the layer, fed, gives when read in runs of integers (read_ints, or
// read_ints_ready when ready), run after run until one stops early: every
// value taken, the offset after each value for which stop holds (a run
// ends there, and the next starts), then the last run's verdict and the
// offset, line and value line it leaves; a line that is not 1 + the line
// breaks before the offset is a problem of its own, as is a value taken
// after one that stops in the same run. sizes gives each run's length.
struct IntegerRuns {
    std::vector<std::int32_t> values;
    std::vector<long> stops;
    std::string end;
    std::string problem;
};

inline IntegerRuns integer_runs(const std::string& data,
                                const std::function<std::size_t()>& sizes,
                                bool ready,
                                const std::function<bool(std::int32_t)>& stop)
{
    IntegerRuns runs;
    std::vector<std::int32_t> run;
    for (;;) {
        run.assign(sizes(), 0);
        std::size_t done = run.size() + 1;
        const auto stops = [&](std::int32_t v) { return stop && stop(v); };
        const io::Got got =
            ready ? io::detail::read_ints_ready(run.data(), run.size(), &done,
                                                stops)
                  : io::read_ints(run.data(), run.size(), &done);
        if (done > run.size()) {
            runs.problem = "done beyond the run";
            return runs;
        }
        if (ready && got == io::Got::value && done == 0) {
            runs.problem = "a ready run took nothing";
            return runs;
        }
        bool stopped = false;
        for (std::size_t i = 0; i < done; ++i) {
            if (stopped) {
                runs.problem = "a value taken after one that stops";
                return runs;
            }
            runs.values.push_back(run[i]);
            stopped = stops(run[i]);
        }
        if (stopped) {
            runs.stops.push_back(layer_offset());
        }
        if (got != io::Got::value ||
            (!ready && !stopped && done != run.size())) {
            const long offset = layer_offset();
            const auto breaks = std::count(
                data.begin(),
                data.begin() +
                    std::min<std::ptrdiff_t>(
                        offset, static_cast<std::ptrdiff_t>(data.size())),
                '\n');
            if (io::detail::next_line() != 1 + breaks) {
                runs.problem =
                    "line " + std::to_string(io::detail::next_line()) +
                    " at offset " + std::to_string(offset) + ", after " +
                    std::to_string(breaks) + " line breaks";
            }
            runs.end = std::string(got_name(got)) +
                       (" @" + std::to_string(offset)) + " line " +
                       std::to_string(io::detail::next_line()) +
                       " value line " + std::to_string(io::value_line());
            return runs;
        }
    }
}

// Reads data, given to the layer as a file by feed, in runs of sizes()
// integers (read_ints_ready when ready, ending at a value for which stop
// holds) and one by one (each of which the C library's reads check
// elsewhere); "" when both take the same values and stop alike, else what
// differed.
inline std::string
compare_integer_runs(const std::string& data, const std::function<void()>& feed,
                     const std::function<std::size_t()>& sizes,
                     bool ready = false,
                     const std::function<bool(std::int32_t)>& stop = {})
{
    feed();
    const IntegerRuns singles = integer_runs(
        data, [] { return 1; }, false, stop);
    feed();
    const IntegerRuns runs = integer_runs(data, sizes, ready, stop);
    std::string diff;
    if (!singles.problem.empty() || !runs.problem.empty()) {
        diff = "one by one: " + singles.problem + "; in runs: " + runs.problem;
    } else if (runs.values != singles.values) {
        diff = "in runs " + std::to_string(runs.values.size()) +
               " values, one by one " + std::to_string(singles.values.size()) +
               (runs.values.size() == singles.values.size() ? ", others" : "");
    } else if (runs.stops != singles.stops) {
        diff = "in runs " + std::to_string(runs.stops.size()) +
               " stops, one by one " + std::to_string(singles.stops.size()) +
               (runs.stops.size() == singles.stops.size() ? ", elsewhere" : "");
    } else if (runs.end != singles.end) {
        diff = "in runs ended " + runs.end + ", one by one " + singles.end;
    }
    return diff.empty() ? diff : diff + "\n  input " + escaped(data);
}

} // namespace io_oracle
