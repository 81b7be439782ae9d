// Numbers formed as text, and the output calls.
// The declarations it defines, and the bodies it uses, come with the face,
// common/io.h, which includes the bodies in order, each after those it
// uses: included first, this file lets the face bring the bodies before it,
// then itself through the guard below.
#include "common/io.h"

#ifndef FILTERS_COMMON_IO_OUTPUT_H
#define FILTERS_COMMON_IO_OUTPUT_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace io {

namespace detail {

// Writes v, below 10^8, at at without leading zeros (0 as "0"); returns
// the end. Eight bytes are stored whatever its length.
inline char* put_head(char* at, std::uint32_t v)
{
    const std::uint64_t text = words::decimal_text(v);
    // The leading zeros are shifted out; the last digit stays.
    const unsigned zero_bits = 8 * words::leading_zeros(text);
    words::store_first_low(at, text >> zero_bits);
    return at + 8 - zero_bits / 8;
}

// Writes v, below 10^8, at at as exactly eight digits.
inline char* put_eight(char* at, std::uint32_t v)
{
    words::store_first_low(at, words::decimal_text(v));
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

// Forms v and the byte after it, as put_uint(v, after) writes them, at at,
// in room put_room gave, number_room bytes a number; returns the place
// after them.
inline char* form_uint(char* at, std::uint64_t v, char after)
{
    char* const end = put_decimal(at, v);
    *end = after;
    return end + 1;
}

// As form_uint, for v as put_int(v, after) writes it.
inline char* form_int(char* at, std::int64_t v, char after)
{
    char* const end = put_signed(at, v);
    *end = after;
    return end + 1;
}

inline void put_str(const char* s)
{
    put_bytes(s, std::strlen(s));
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

inline void put_int(std::int64_t v, char after)
{
    detail::room_for(detail::number_room);
    detail::append_int(v, after);
}

inline void put_uint(std::uint64_t v, char after)
{
    detail::room_for(detail::number_room);
    detail::append_uint(v, after);
}

template <std::size_t N>
inline void put_prefix(const char (&text)[N], std::size_t n)
{
    static_assert(N <= detail::out_capacity / 2);
    detail::room_for(N);
    __builtin_memcpy(detail::out_buf + detail::state.out_len, text, N);
    detail::state.out_len += n;
}

inline char* put_room(std::size_t n)
{
    detail::room_for(n);
    return detail::out_buf + detail::state.out_len;
}

inline void put_written(const char* end)
{
    detail::state.out_len = static_cast<std::size_t>(end - detail::out_buf);
}

} // namespace io

#endif // FILTERS_COMMON_IO_OUTPUT_H
