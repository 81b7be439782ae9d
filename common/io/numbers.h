// Integers read a word at a time from the block held, in runs.
// The declarations it defines, and the bodies it uses, come with the face,
// common/io.h, which includes the bodies in order, each after those it
// uses: included first, this file lets the face bring the bodies before it,
// then itself through the guard below.
#include "common/io.h"

#ifndef FILTERS_COMMON_IO_NUMBERS_H
#define FILTERS_COMMON_IO_NUMBERS_H

#include <bit>
#include <cstddef>
#include <cstdint>

namespace io {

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

// The digits at p, whose first word's digit_values are head and whose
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
            p += words::flagged_byte(ends);
            magnitude = words::lead_value(head, ends);
        } else {
            const std::uint64_t first = ends & (0 - ends);
            if (first != last->flag) {
                last->flag = first;
                last->digits =
                    static_cast<unsigned>(words::flagged_byte(first));
                last->shift = 64 - 8 * last->digits;
            }
            p += last->digits;
            magnitude = words::eight_digits(head << last->shift);
        }
    } else {
        // 8 to 15 digits; 16 or more take the byte path. Eight, within
        // range whatever they are, take no second conversion.
        const std::uint64_t tail = words::digit_values(p + 8);
        const std::uint64_t tail_ends = words::not_digits(tail);
        if ((tail_ends & 0x80) != 0) {
            *value = static_cast<std::int32_t>(static_cast<std::uint32_t>(
                negative ? 0 - words::eight_digits(head)
                         : words::eight_digits(head)));
            return p + 8;
        }
        if (tail_ends == 0) {
            return nullptr;
        }
        const std::size_t more = words::flagged_byte(tail_ends);
        p += 8 + more;
        magnitude = words::eight_digits(head) * words::powers_of_ten[more] +
                    words::lead_value(tail, tail_ends);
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
    const std::uint64_t head = words::digit_values(p);
    const std::uint64_t ends = words::not_digits(head);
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
    const std::uint64_t head = words::digit_values(p);
    const std::uint64_t ends = words::not_digits(head);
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
    return read_run<true>(values, count, done, stop);
}

} // namespace detail

[[gnu::always_inline]] inline Got
read_ints(std::int32_t* values, std::size_t count, std::size_t* done)
{
    return detail::read_run<false>(values, count, done, detail::NoStop{});
}

[[gnu::always_inline]] inline Got read_int(std::int32_t* value)
{
    std::size_t done = 0;
    return read_ints(value, 1, &done);
}

template <std::size_t arity, std::size_t capacity>
template <class Stop>
Got Groups<arity, capacity>::read(Stop stop)
{
    // The values of a group cut by the last run's end, to the front.
    const std::size_t used = groups_ * arity;
    for (std::size_t k = 0; k < kept_; ++k) {
        values_[k] = values_[used + k];
    }
    first_ += static_cast<std::int64_t>(groups_);
    groups_ = 0;
    // Room for every answer of the run first: a write that fails then
    // fails before the run is read, and the values it would not answer
    // stay unread, for the next reader of the same file.
    detail::room_for(capacity / arity * detail::number_room);
    std::size_t taken = 0;
    const Got got = detail::read_ints_ready(values_ + kept_, capacity - kept_,
                                            &taken, stop);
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

template <std::size_t arity, std::size_t capacity>
bool Groups<arity, capacity>::stopped() const
{
    return stopped_;
}

template <std::size_t arity, std::size_t capacity>
std::int64_t Groups<arity, capacity>::first() const
{
    return first_;
}

// The answers are formed in the room read made for them, each with no
// room check of its own.
template <std::size_t arity, std::size_t capacity>
template <class Answer>
void Groups<arity, capacity>::answer_int(Answer answer) const
{
    char* at = detail::out_buf + detail::state.out_len;
    for (std::size_t k = 0; k < groups_; ++k) {
        at = detail::form_int(at, answer(values_ + k * arity), '\n');
    }
    put_written(at);
}

template <std::size_t arity, std::size_t capacity>
template <class Answer>
void Groups<arity, capacity>::answer_uint(Answer answer) const
{
    char* at = detail::out_buf + detail::state.out_len;
    for (std::size_t k = 0; k < groups_; ++k) {
        at = detail::form_uint(at, answer(values_ + k * arity), '\n');
    }
    put_written(at);
}

} // namespace io

#endif // FILTERS_COMMON_IO_NUMBERS_H
