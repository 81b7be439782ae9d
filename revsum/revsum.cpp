// revsum: reverse-and-add until a palindrome appears.
// Reads a case count, then one decimal number (a digit string) per case.
// Writes, per case, the number of additions made and the palindrome reached.

#include "common/io.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Every string held has at most 9999 characters plus its terminating zero.
constexpr std::size_t capacity = 10000;
// An operand leaves room in the sum for one more digit, from a final carry.
constexpr std::size_t max_operand = capacity - 2;

// Eight columns travel together in one 64-bit word, one column per byte and
// the rightmost column in the lowest byte, so that a carry moves from column
// to column as an ordinary binary carry.
using io::first_high;
using io::first_low;
using io::ones;
using io::store_first_high;
// Added to a column's digit, makes its byte overflow exactly when the column
// sum reaches 10: 246 + 10 = 256.
constexpr std::uint64_t bias = 246 * ones;

// The bytes of the n lowest columns of a word (n from 0 to 8).
constexpr std::uint64_t low_columns(std::size_t n)
{
    return n == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * n) - 1;
}

// Every string handed to the functions below starts an array of at least
// 16 bytes, all of them set: a string of up to eight characters is then
// read, reversed, added and compared as one word.

// strlen(s): the first zero among the first eight bytes is found at once
// (the lowest byte flagged is exactly the first zero); a longer string is
// measured by the library.
std::size_t length(const char* s)
{
    const std::uint64_t word = first_low(s);
    const std::uint64_t zeros = (word - ones) & ~word & 0x80 * ones;
    if (zeros != 0) {
        return static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
    }
    return std::strlen(s);
}

// The n characters (1 to 8) of s in reverse order, as a word to be stored
// with store_first_high, zeros after them.
std::uint64_t reversed_word(const char* s, std::size_t n)
{
    return first_low(s) << 8 * (8 - n);
}

// Adds the columns of x (each with the bias) and y and the carry in, and
// stores the eight digits so that the lowest column lands at last (the
// seven bytes before it take the others). Returns the digits and the carry
// out of the top column.
std::pair<std::uint64_t, std::uint64_t>
add_word(char* last, std::uint64_t x, std::uint64_t y, std::uint64_t carry)
{
    const std::uint64_t partial = x + y;
    const std::uint64_t total = partial + carry;
    const std::uint64_t out = (partial < x || total < partial) ? 1 : 0;
    // A 1 in the low bit of each byte whose column carried out; a column
    // that did not still holds its bias.
    const std::uint64_t carried =
        ((x ^ y ^ total) >> 8 & (ones >> 8)) | out << 56;
    const std::uint64_t digits = total - (carried ^ ones) * 246;
    store_first_high(last - 7, digits + '0' * ones);
    return {digits, out};
}

// Adds the first i columns of a (1 to 8) and the first j of b (0 to i)
// and the carry in, as one word read from the start of each and shifted
// down, into sum[1] to sum[i]; returns the carry out. The spare columns
// hold 0 plus the bias, so a final carry makes them 247 and goes no
// further.
std::uint64_t add_first(const char* a, std::size_t i, const char* b,
                        std::size_t j, std::uint64_t carry, char* sum)
{
    const std::uint64_t used = low_columns(i);
    const std::uint64_t x =
        (first_high(a) >> 8 * (8 - i)) - ('0' * ones & used) + bias;
    const std::uint64_t y =
        j == 0 ? 0
               : (first_high(b) >> 8 * (8 - j)) - ('0' * ones & low_columns(j));
    const auto [digits, out] = add_word(sum + i, x, y, carry);
    return i == 8 ? out : digits >> 8 * i & 1;
}

// The columns of a sum whose longer operand a has more than eight digits,
// into sum[1] to sum[la]: eight per word while b has them, then the first
// columns of both as one word, or one at a time when more than eight
// columns of a are left. Returns the carry out of the top column.
[[gnu::noinline]] std::uint64_t add_long(const char* a, std::size_t la,
                                         const char* b, std::size_t lb,
                                         char* sum)
{
    std::size_t i = la;
    std::size_t j = lb;
    std::uint64_t carry = 0;
    while (j >= 8) {
        i -= 8;
        j -= 8;
        const std::uint64_t x = first_high(a + i) - '0' * ones + bias;
        const std::uint64_t y = first_high(b + j) - '0' * ones;
        carry = add_word(sum + i + 8, x, y, carry).second;
    }
    if (i > 0 && i <= 8) {
        return add_first(a, i, b, j, carry, sum);
    }
    // A column's value is at most 19, so value / 10 is whether it reaches
    // 10 and value % 10 what remains.
    std::int32_t rest = static_cast<std::int32_t>(carry);
    while (j > 0) {
        --i;
        --j;
        std::int32_t value = (a[i] - '0') + (b[j] - '0') + rest;
        rest = value >= 10 ? 1 : 0;
        value -= rest * 10;
        sum[i + 1] = static_cast<char>('0' + value);
    }
    while (i > 0) {
        --i;
        std::int32_t value = (a[i] - '0') + rest;
        rest = value >= 10 ? 1 : 0;
        value -= rest * 10;
        sum[i + 1] = static_cast<char>('0' + value);
    }
    return static_cast<std::uint64_t>(rest);
}

// Sum of two digit strings, aligned at the right. The longer operand must
// have at most max_operand digits. Leading zeros are kept; the sum is one
// digit longer than the longer operand only when the top column carries.
// One pass from the right, eight columns per word; the operands hold digits
// only (main checks every number it reads). The result lives in static
// storage until the next call.
char* add(char* a, char* b)
{
    // Eight bytes before the sum take the spare columns of its first word.
    static char area[8 + capacity];
    char* const sum = area + 8;
    const std::size_t la = length(a);
    const std::size_t lb = length(b);
    if (lb > la) {
        return add(b, a);
    }
    // Column i of a lands at position i + 1 of sum; position 0 is kept for
    // a final carry.
    sum[la + 1] = '\0';
    const std::uint64_t carry = la == 0   ? 0
                                : la <= 8 ? add_first(a, la, b, lb, 0, sum)
                                          : add_long(a, la, b, lb, sum);
    if (carry != 0) {
        sum[0] = '1';
        return sum;
    }
    return sum + 1;
}

// The characters of s in reverse order, in static storage until the next
// call. Trailing zeros of a number become leading zeros of its reversal.
char* strevers(const char* s)
{
    static char reversal[capacity];
    const std::size_t n = length(s);
    if (n > 0 && n <= 8) {
        store_first_high(reversal, reversed_word(s, n));
        reversal[n] = '\0';
        return reversal;
    }
    std::size_t i = 0;
    // Eight characters at a time, then one by one.
    for (; i + 8 <= n; i += 8) {
        store_first_high(reversal + i, first_low(s + n - 8 - i));
    }
    for (; i < n; ++i) {
        reversal[i] = s[n - 1 - i];
    }
    reversal[n] = '\0';
    return reversal;
}

// 1 when s reads the same both ways, 0 otherwise. Comparing each character
// with its mirror is comparing s with its reversal, without making one; a
// sum that is no palindrome usually differs in its outermost digits.
int isparan(const char* s)
{
    const std::size_t n = length(s);
    if (n > 0 && n <= 8) {
        const std::uint64_t front = ~low_columns(8 - n);
        return (first_high(s) & front) == reversed_word(s, n) ? 1 : 0;
    }
    for (std::size_t i = 0; i < n / 2; ++i) {
        if (s[i] != s[n - 1 - i]) {
            return 0;
        }
    }
    return 1;
}

// Copies a string of n characters and its terminating zero from an array
// of at least 16 bytes: a short one as 16 bytes at once, without a call.
void copy(char* to, const char* from, std::size_t n)
{
    if (n < 16) {
        __builtin_memcpy(to, from, 16);
    } else {
        std::memcpy(to, from, n + 1);
    }
}

constexpr const char* usage =
    "Usage: revsum [--help | --version] < input\n"
    "Reads a case count, then one number of up to 9998 digits per case. Adds\n"
    "each number to its digit reversal until the sum is a palindrome, and\n"
    "writes the number of additions and the palindrome.\n"
    "\n"
    "Example:\n"
    "  $ printf '3\\n195\\n89\\n0010\\n' | revsum\n"
    "  4 9339\n"
    "  24 8813200023188\n"
    "  1 0110\n"
    "\n"
    "See man revsum for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "revsum", usage);
    // No count at all is no case; a count beyond 32 bits is reported
    // instead of being cut to its low bits.
    std::int32_t cases = 0;
    const io::Got got = io::read_int(&cases);
    if (got == io::Got::text || got == io::Got::range) {
        return io::fail_read(got, "case count");
    }
    // Zero-filled once, so that no byte of either is ever indeterminate.
    char number[capacity] = {};
    char reversed[capacity] = {};
    // An answer line: the step count, a blank, the palindrome, a line feed.
    char line[capacity + 16];
    for (std::int64_t case_no = 1; cases > 0; ++case_no) {
        std::int32_t steps = 0;
        const io::Got token = io::read_token(number, max_operand);
        if (token == io::Got::end) {
            break; // the input ends early: every answer so far is out
        }
        if (token == io::Got::overlong) {
            return io::fail_read(token, "number", max_operand,
                                 "(case %" PRId64 ")", case_no);
        }
        const std::size_t length = std::strlen(number);
        if (std::strspn(number, "0123456789") != length) {
            return io::fail("number holds a character that is not a digit "
                            "(case %" PRId64 ")",
                            case_no);
        }
        std::size_t digits = length; // of number, kept up to date
        do {
            if (digits > max_operand) {
                return io::fail("sum reached 9999 digits without a "
                                "palindrome after %d steps (case %" PRId64 ")",
                                steps, case_no);
            }
            ++steps;
            copy(reversed, strevers(number), digits);
            const char* sum = add(number, reversed);
            // The sum is as long as number, or one digit longer when the
            // top column carried.
            if (sum[digits] != '\0') {
                ++digits;
            }
            copy(number, sum, digits);
        } while (isparan(number) == 0);
        // The line is formed whole and written with one call.
        char* const end = std::to_chars(line, line + 12, steps).ptr;
        *end = ' ';
        std::memcpy(end + 1, number, digits);
        end[digits + 1] = '\n';
        io::put_bytes(line, static_cast<std::size_t>(end - line) + digits + 2);
        --cases;
    }
    return io::finish();
}
