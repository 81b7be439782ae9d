// The C library as the oracle of the shared input/output layer: one read of
// each kind through the layer (standard input, fd 0) and through fscanf on
// a stream of the same bytes, and what each gave, told and compared. Used
// by the layer's unit test and by its fuzzing target.
#pragma once

#include "common/io.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <unistd.h>

namespace io_oracle {

enum class Kind { integer, real, token };

// The width of "%15s", and a byte that no read writes on its own.
constexpr std::size_t token_width = 15;
constexpr char untouched = '\x5a';

// What one read gave: the verdict, the value and the input offset after it.
struct Outcome {
    io::Got got = io::got_end;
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
    case io::got_value:
        return "value";
    case io::got_end:
        return "end";
    case io::got_text:
        return "text";
    case io::got_range:
        return "range";
    case io::got_overlong:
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
    if (o.got == io::got_value || o.got == io::got_range ||
        o.got == io::got_overlong) {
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
    if (a.got == io::got_end || a.got == io::got_text) {
        return true;
    }
    switch (kind) {
    case Kind::integer:
        return a.got == io::got_range || a.integer == b.integer;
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
    std::string rest(reinterpret_cast<char*>(io::in_buf) + io::in_pos,
                     io::in_len - io::in_pos);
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
           static_cast<long>(io::in_len - io::in_pos);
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
        o.got = io::got_end;
    } else if (r == 0) {
        o.got = io::got_text;
    } else if (kind == Kind::integer &&
               (o.integer < INT32_MIN || o.integer > INT32_MAX)) {
        o.got = io::got_range;
    } else if (kind == Kind::token &&
               static_cast<std::size_t>(o.offset) < data.size() &&
               !std::isspace(static_cast<unsigned char>(
                   data[static_cast<std::size_t>(o.offset)]))) {
        o.got = io::got_overlong;
    } else {
        o.got = io::got_value;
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

} // namespace io_oracle
