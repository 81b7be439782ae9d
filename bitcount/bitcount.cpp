// bitcount: one-bits of a number and of its decimal digits.
// Reads a count, then that many decimal numbers of up to 15 digits.
// Writes per number the one-bits of its 16 lowest binary positions and the
// one-bits of its digits taken as 4-bit groups.

#include "common/decimal_words.h"
#include "common/io.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

// One-bits of each decimal digit.
constexpr std::int8_t hex[10] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2};

// Characters of a number, and the largest value it may have.
constexpr std::size_t max_length = 15;
constexpr std::uint64_t max_value = 2147483647;
// The binary positions counted: the 16 lowest.
constexpr std::uint32_t low_bits = 0xFFFF;

// The one-bits of the digits of each group of four digits 0000 to 9999,
// the sum of their hex entries: a number's digits add up four at a time.
constexpr auto group_ones = [] {
    std::array<std::int8_t, 10000> sums{};
    for (std::size_t group = 0; group < sums.size(); ++group) {
        sums[group] =
            static_cast<std::int8_t>(hex[group / 1000] + hex[group / 100 % 10] +
                                     hex[group / 10 % 10] + hex[group % 10]);
    }
    return sums;
}();

// The one-bits of each byte value: the 16 bits counted a byte at a time.
constexpr auto byte_ones = [] {
    std::array<std::int8_t, 256> counts{};
    for (std::size_t byte = 0; byte < counts.size(); ++byte) {
        counts[byte] = static_cast<std::int8_t>(std::popcount(byte));
    }
    return counts;
}();

// Most one-bits of the 16 low bits, and of the digits of a number (15
// sevens).
constexpr std::size_t max_binones = 16;
constexpr std::size_t max_digitones = 3 * max_length;

// The text of each line, "%d %d\n" with binones and digitones, indexed by
// them; its length stands in its last byte.
constexpr auto lines = [] {
    std::array<std::array<char[8], max_digitones + 1>, max_binones + 1> texts{};
    for (std::size_t b = 0; b <= max_binones; ++b) {
        for (std::size_t d = 0; d <= max_digitones; ++d) {
            char* const line = texts[b][d];
            std::size_t n = 0;
            for (const std::size_t count : {b, d}) {
                if (count >= 10) {
                    line[n++] = static_cast<char>('0' + count / 10);
                }
                line[n++] = static_cast<char>('0' + count % 10);
                line[n++] = ' ';
            }
            line[n - 1] = '\n';
            line[7] = static_cast<char>(n);
        }
    }
    return texts;
}();

// The value of the eight digits of word, one a byte (0 to 9), the first in
// the lowest byte; the one-bits of the digits are added to *digitones, four
// digits a lookup.
std::uint32_t eight(std::uint64_t word, std::int32_t* digitones)
{
    const words::FourDigitGroups fours = words::four_digit_groups(word);
    *digitones += group_ones[fours.first] + group_ones[fours.last];
    return fours.first * 10000 + fours.last;
}

// Takes the numbers ready in the input in their common shape, 1 to 15
// digits worth at most max_value, and writes their lines. Takes at most
// cases numbers and returns how many it took; it stops before a number of
// any other shape, which read_token then reads and judges.
[[gnu::noinline]] std::int32_t take_numbers(std::int32_t cases)
{
    if (cases <= 0) {
        return 0;
    }
    // The lines go out in one room, eight bytes copied each, for at most
    // batch numbers.
    constexpr std::size_t batch = 4096;
    const std::size_t most = static_cast<std::size_t>(cases) < batch
                                 ? static_cast<std::size_t>(cases)
                                 : batch;
    char* out = io::put_room(8 * batch);
    const std::size_t taken = io::take_digit_strings<1, max_length>(
        most, [&](const io::DigitString* number) {
            const char* const digits = number->text;
            const std::size_t length = number->length;
            const std::uint64_t low = words::digit_values(digits);
            std::int32_t digitones = 0;
            std::uint32_t value = 0;
            if (length < 8) {
                // Moved up so that the last digit stands in the highest
                // byte, after zeros (digits of no weight).
                value = eight(words::to_top(low, length), &digitones);
            } else {
                // 8 to 15 digits: the last eight as they stand, those
                // before them moved up as above; the 16 bytes read are the
                // string's span.
                static_assert(max_length + 1 <= io::digit_span);
                const std::uint64_t wide =
                    std::uint64_t{
                        eight(words::to_top(low, length - 8), &digitones)} *
                        100000000 +
                    eight(words::digit_values(digits + length - 8), &digitones);
                if (wide > max_value) {
                    return false;
                }
                value = static_cast<std::uint32_t>(wide);
            }
            // The bits 0 to 15 that are set, counted a byte at a time, as
            // for every other number.
            const std::uint32_t low16 = value & low_bits;
            const std::int32_t binones =
                byte_ones[low16 & 0xFF] + byte_ones[low16 >> 8];
            const auto& line = lines[static_cast<std::size_t>(binones)]
                                    [static_cast<std::size_t>(digitones)];
            __builtin_memcpy(out, line, sizeof line);
            out += line[7];
            return true;
        });
    io::put_written(out);
    return static_cast<std::int32_t>(taken);
}

constexpr const char* usage =
    "Usage: bitcount [--help | --version] < input\n"
    "Reads a count, then that many decimal numbers of up to 15 digits.\n"
    "Writes per number the one-bits of its 16 lowest binary positions and\n"
    "the one-bits of its decimal digits taken as 4-bit groups.\n"
    "\n"
    "Example:\n"
    "  $ printf '3\\n9\\n265\\n65536\\n' | bitcount\n"
    "  2 2\n"
    "  3 5\n"
    "  0 10\n"
    "\n"
    "See man bitcount for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "bitcount", usage);
    std::int32_t count = 0;
    const io::Got got = io::read_int(&count);
    if (got == io::Got::text || got == io::Got::range) {
        return io::fail_read(got, "count");
    }
    // The count is counted down to 0, so a negative one would never end.
    if (got == io::Got::value && count < 0) {
        return io::fail("count is negative (%d)", count);
    }
    // Set once, so that every byte of the token read as words holds a
    // defined value.
    char token[max_length + 1] = {};
    std::size_t length = 0;
    // Counted down in a variable of its own, which the read never sees.
    std::int32_t cases = count;
    for (std::int64_t number = 1; cases != 0; ++number) {
        // The numbers in their common shape, then one number of any shape.
        const std::int32_t taken = take_numbers(cases);
        cases -= taken;
        number += taken;
        if (cases == 0) {
            break;
        }
        std::int32_t digitones = 0;
        std::int32_t binones = 0;
        const io::Got read = io::read_token(token, max_length, &length);
        if (read == io::Got::end) {
            break; // the input ends early: every answer so far is out
        }
        if (read == io::Got::overlong) {
            return io::fail_read(read, "number", max_length,
                                 "(number %" PRId64 ")", number);
        }
        // Each character must be a digit, and adds to the value and to the
        // digits' one-bits. A character that is not a digit is reported
        // before a value out of range, wherever it stands; 15 digits always
        // fit 64 bits. The characters are taken eight to a word: the
        // token's bytes (its 16 bytes are all set), each turned into its
        // digit value (0 to 9 for a digit), and moved up so that the last
        // character stands in the highest byte of the second word and
        // zeros (digits of no weight) fill the bytes before the first; the
        // bytes from the terminating zero on are moved out.
        std::uint64_t first = words::digit_values(token);
        std::uint64_t second = words::digit_values(token + 8);
        std::uint64_t bad = 0;
        std::uint64_t wide = 0;
        if (length <= 8) {
            second = words::to_top(first, length);
            bad = words::not_digits(second);
            if (bad == 0) {
                wide = eight(second, &digitones);
            }
        } else {
            const words::WordPair top = words::to_top({first, second}, length);
            first = top.low;
            second = top.high;
            bad = words::not_digits(first) | words::not_digits(second);
            if (bad == 0) {
                wide = std::uint64_t{eight(first, &digitones)} * 100000000 +
                       eight(second, &digitones);
            }
        }
        if (bad != 0) {
            return io::fail("number holds a character that is not a "
                            "digit (number %" PRId64 ")",
                            number);
        }
        if (wide > max_value) {
            return io::fail_read(io::Got::range, "number",
                                 "(number %" PRId64 ")", number);
        }
        const auto value = static_cast<std::uint32_t>(wide);
        // The bits 0 to 15 that are set, counted a byte at a time: the
        // count that a test of each of the 16 bits in turn adds up.
        const std::uint32_t low = value & low_bits;
        binones = byte_ones[low & 0xFF] + byte_ones[low >> 8];
        // The line is written with one copy of fixed size.
        const auto& line = lines[static_cast<std::size_t>(binones)]
                                [static_cast<std::size_t>(digitones)];
        io::put_prefix(line, static_cast<std::size_t>(line[7]));
        --cases;
    }
    return io::finish();
}
