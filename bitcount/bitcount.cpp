// bitcount: one-bits of a number and of its decimal digits.
// Reads a count, then that many decimal numbers of up to 15 digits.
// Writes per number the one-bits of its 16 lowest binary positions and the
// one-bits of its digits taken as 4-bit groups.

#include "common/io.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

// One-bits of each decimal digit.
const std::int8_t hex[10] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2};

// Characters of a number, and the largest value it may have.
constexpr std::size_t max_length = 15;
constexpr std::uint64_t max_value = 2147483647;
// The binary positions counted: the 16 lowest.
constexpr std::uint32_t low_bits = 0xFFFF;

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
    std::int32_t cases = 0;
    const io::Got got = io::read_int(&cases);
    if (got == io::Got::text || got == io::Got::range) {
        return io::fail_read(got, "count");
    }
    // The count is counted down to 0, so a negative one would never end.
    if (got == io::Got::value && cases < 0) {
        return io::fail("count is negative (%d)", cases);
    }
    char token[max_length + 1];
    for (std::int64_t number = 1; cases != 0; ++number) {
        std::int32_t digitones = 0;
        std::int32_t binones = 0;
        const io::Got read = io::read_token(token, max_length);
        if (read == io::Got::end) {
            break; // the input ends early: every answer so far is out
        }
        if (read == io::Got::overlong) {
            return io::fail_read(read, "number", max_length,
                                 "(number %" PRId64 ")", number);
        }
        // One pass over the characters: each must be a digit, and adds to
        // the value and to the digits' one-bits. A character that is not a
        // digit is reported before a value out of range, wherever it
        // stands; 15 digits always fit 64 bits.
        std::uint64_t wide = 0;
        for (const char* c = token; *c != '\0'; ++c) {
            const unsigned digit =
                static_cast<unsigned char>(*c) - unsigned{'0'};
            if (digit > 9) {
                return io::fail("number holds a character that is not a "
                                "digit (number %" PRId64 ")",
                                number);
            }
            wide = wide * 10 + digit;
            digitones += hex[digit];
        }
        if (wide > max_value) {
            return io::fail_read(io::Got::range, "number",
                                 "(number %" PRId64 ")", number);
        }
        const std::uint32_t value = static_cast<std::uint32_t>(wide);
        // The bits 0 to 15 that are set, counted at once: the count that a
        // test of each of the 16 bits in turn adds up.
        binones = std::popcount(value & low_bits);
        // The line is formed whole and written with one call; both counts
        // are below 100.
        char line[8];
        char* at = line;
        const auto put_count = [&at](std::int32_t n) {
            if (n >= 10) {
                *at++ = static_cast<char>('0' + n / 10);
            }
            *at++ = static_cast<char>('0' + n % 10);
        };
        put_count(binones);
        *at++ = ' ';
        put_count(digitones);
        *at++ = '\n';
        io::put_bytes(line, static_cast<std::size_t>(at - line));
        --cases;
    }
    return io::finish();
}
