// bitcount: one-bits of a number and of its decimal digits.
// Reads a count, then that many decimal numbers of up to 15 digits.
// Writes per number the one-bits of its 16 lowest binary positions and the
// one-bits of its digits taken as 4-bit groups.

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

using io::ones;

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
        // digit value (0 to 9 for a digit) by taking away 0x30 bit by bit,
        // and shifted so that the last character stands in the highest
        // byte of the second word and zeros (digits of no weight) fill the
        // bytes before the first; the bytes from the terminating zero on
        // are shifted out.
        std::uint64_t first = io::first_low(token) ^ '0' * ones;
        std::uint64_t second = io::first_low(token + 8) ^ '0' * ones;
        // The value of the eight digits of a word, whose one-bits are added
        // to digitones: neighbouring digits join into numbers of two
        // (10 * d0 + d1 in bytes 0, 2, 4 and 6), then of four (in bits 0 to
        // 31 and 32 to 63), each step a multiplication and addition on all
        // of them at once.
        const auto eight = [&digitones](std::uint64_t word) {
            const std::uint64_t pairs = word * 10 + (word >> 8);
            constexpr std::uint64_t pair_bytes = 0x000000FF000000FF;
            const std::uint64_t fours =
                (pairs & pair_bytes) * 100 + ((pairs >> 16) & pair_bytes);
            const auto high = static_cast<std::size_t>(fours & 0xFFFFFFFF);
            const auto low = static_cast<std::size_t>(fours >> 32);
            digitones += group_ones[high] + group_ones[low];
            return std::uint64_t{high} * 10000 + low;
        };
        std::uint64_t bad = 0;
        std::uint64_t wide = 0;
        if (length <= 8) {
            // In two steps, a shift by 64 (an empty token) being undefined.
            const auto shift = static_cast<unsigned>(4 * (8 - length));
            second = first << shift << shift;
            bad = io::not_digits(second);
            if (bad == 0) {
                wide = eight(second);
            }
        } else {
            const auto shift = static_cast<unsigned>(8 * (16 - length)); // 8-56
            second = second << shift | first >> (64 - shift);
            first <<= shift;
            bad = io::not_digits(first) | io::not_digits(second);
            if (bad == 0) {
                wide = eight(first) * 100000000 + eight(second);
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
        const std::uint32_t value = static_cast<std::uint32_t>(wide);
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
