// longsum: adds pairs of very long numbers that arrive column by column.
// Reads a block count; per block a row count and that many rows of two
// digits, most significant column first. Writes each sum as a digit string,
// with an empty line between the sums of consecutive blocks.

#include "common/decimal_words.h"
#include "common/io.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A block has at most 1000030 rows; its sum, one digit longer at most,
// fills an array exactly with its terminating zero.
constexpr std::int32_t max_rows = 1000030;
constexpr std::size_t capacity = max_rows + 2;

// The arrays are reused by every block and never cleared: each block
// overwrites the positions it uses and terminates its strings.
char num1[capacity];
char num2[capacity];
char _res[capacity];

// Writes the sum of digit strings a and b into res, aligned at the right,
// and returns where it starts: res[0] when the top column carried, res[1]
// otherwise. Leading zeros are kept. The operands hold digits only (main
// checks every digit it reads) and, like res, fill arrays of capacity bytes,
// as many as the word addition reads and writes.
char* add(char* a, char* b, char* res)
{
    const std::size_t la = std::strlen(a);
    const std::size_t lb = std::strlen(b);
    const std::size_t n = la > lb ? la : lb;
    // Column i of the longer operand lands at res[i + 1].
    const std::uint64_t carry = words::add_digits(a, la, b, lb, res + 1);
    res[n + 1] = '\0';
    if (carry != 0) {
        res[0] = '1';
        return res;
    }
    return res + 1;
}

// Takes the rows from row i on that stand ready in the input in their
// common shape, two numbers of one digit each, as two reads of read_int
// would take them. Returns the next row to read, rows at the most.
std::int32_t take_rows(std::int32_t i, std::int32_t rows)
{
    // Each row taken moves i on.
    io::take_digit_strings<2, 1>(static_cast<std::size_t>(rows - i),
                                 [&](const io::DigitString* row) {
                                     num1[i] = row[0].text[0];
                                     num2[i] = row[1].text[0];
                                     ++i;
                                     return true;
                                 });
    return i;
}

constexpr const char* usage =
    "Usage: longsum [--help | --version] < input\n"
    "Reads a block count; per block a row count and that many rows of two\n"
    "digits, most significant column first. Writes the sum of each block's\n"
    "two numbers as a digit string, with an empty line between blocks.\n"
    "\n"
    "Example:\n"
    "  $ printf '1\\n2\\n9 9\\n5 7\\n' | longsum\n"
    "  192\n"
    "\n"
    "See man longsum for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "longsum", usage);
    // No count at all is no block; a count beyond 32 bits is reported
    // instead of being cut to its low bits.
    std::int32_t blocks = 0;
    io::Got got = io::read_int(&blocks);
    if (got == io::Got::text || got == io::Got::range) {
        return io::fail_read(got, "block count");
    }
    for (std::int64_t block = 1; blocks > 0; ++block) {
        std::int32_t rows = 0;
        got = io::read_int(&rows);
        if (got == io::Got::end) {
            break; // the input ends early: every complete sum is out
        }
        if (got != io::Got::value) {
            return io::fail_read(got, "row count", "(block %" PRId64 ")",
                                 block);
        }
        if (rows > max_rows) {
            return io::fail("%d rows exceed the capacity of %d (block %" PRId64
                            ")",
                            rows, max_rows, block);
        }
        // The line of a digit outside 0 to 9, which the diagnostic names.
        std::int64_t digit_line = 0;
        std::int32_t i = 0;
        for (;; ++i) {
            i = take_rows(i, rows);
            if (i >= rows) {
                break;
            }
            // Both values are read before either is judged, so a row that
            // holds text is "not two numbers" whatever its first value.
            std::int32_t digit1 = 0;
            std::int32_t digit2 = 0;
            const io::Got got1 = io::read_int(&digit1);
            if (got1 == io::Got::end || got1 == io::Got::text) {
                got = got1;
                break;
            }
            const std::int64_t line1 = io::value_line();
            got = io::read_int(&digit2);
            if (got == io::Got::end || got == io::Got::text) {
                break;
            }
            // A value beyond 32 bits is outside 0 to 9 as well.
            if (got1 != io::Got::value || digit1 < 0 || digit1 > 9) {
                digit_line = line1;
                got = io::Got::range;
                break;
            }
            if (got != io::Got::value || digit2 < 0 || digit2 > 9) {
                digit_line = io::value_line();
                got = io::Got::range;
                break;
            }
            num1[i] = static_cast<char>('0' + digit1);
            num2[i] = static_cast<char>('0' + digit2);
        }
        if (i < rows) {
            // Input that simply ends leaves the block unanswered.
            if (got == io::Got::end) {
                break;
            }
            if (got == io::Got::text) {
                return io::fail("row is not two numbers (block %" PRId64
                                ", row %d)",
                                block, i + 1);
            }
            return io::fail_at(
                digit_line, "digit outside 0 to 9 (block %" PRId64 ", row %d)",
                block, i + 1);
        }
        num1[i] = '\0';
        num2[i] = '\0';
        // The sum is as long as the rows, or one digit longer when the top
        // column carried; its line, and the empty line after every sum but
        // the last, go out with the digits.
        const char* const sum = add(num1, num2, _res);
        const auto digits = static_cast<std::size_t>(i) + (sum == _res ? 1 : 0);
        std::memcpy(num1, sum, digits + 1);
        io::put_bytes(num1, digits);
        io::put_bytes("\n\n", blocks != 1 ? 2 : 1);
        --blocks;
    }
    return io::finish();
}
