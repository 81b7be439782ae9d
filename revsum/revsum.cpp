// revsum: reverse-and-add until a palindrome appears.
// Reads a case count, then one decimal number (a digit string) per case.
// Writes, per case, the number of additions made and the palindrome reached.

#include "common/decimal_words.h"
#include "common/io.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Every string held has at most 9999 characters plus its terminating zero.
constexpr std::size_t capacity = 10000;
// An operand leaves room in the sum for one more digit, from a final carry.
constexpr std::size_t max_operand = capacity - 2;

using words::first_high;
using words::first_low;
using words::store_first_high;

// Every string handed to the functions below starts an array of at least
// 16 bytes, all of them set: a string of up to fifteen characters is then
// measured with two words, and one of up to eight read, reversed, added
// and compared as one word.

// strlen(s) for a digit string s, the only strings the functions below
// are handed.
std::size_t length(const char* s)
{
    return words::digit_string_length(s);
}

// Sum of two digit strings, aligned at the right, of any lengths up to
// max_operand digits (main only adds a number and its reversal, of equal
// lengths). Leading zeros are kept; the sum is one digit longer than the
// longer operand only when the top column carries. The operands hold
// digits only (main checks every number it reads). The result lives in
// static storage until the next call.
char* add(char* a, char* b)
{
    static char sum[capacity];
    const std::size_t la = length(a);
    const std::size_t lb = length(b);
    const std::size_t n = la > lb ? la : lb;
    // The digits from sum[1]; sum[0] is kept for a final carry.
    const std::uint64_t carry = words::add_digits(a, la, b, lb, sum + 1);
    sum[n + 1] = '\0';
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
    if (n < 8) {
        // The n characters of s, last one highest, moved to the top; for
        // n = 0 the terminator replaces what lands.
        store_first_high(reversal, words::to_top(first_low(s), n));
    } else {
        // Eight characters at a time from the end of s, the last word
        // overlapping the one before it.
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            store_first_high(reversal + i, first_low(s + n - 8 - i));
        }
        store_first_high(reversal + n - 8, first_low(s));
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
    if (n < 8) {
        // s and its reversal in the low n bytes of two words; the bytes
        // above them moved out. The empty string has nothing to compare.
        const std::uint64_t forwards = first_low(s);
        const std::uint64_t backwards = words::right_aligned(s, n);
        return words::to_top(forwards ^ backwards, n) == 0 ? 1 : 0;
    }
    // Eight characters from the front against the eight at the same
    // distance from the back, reversed; the last word ends at the middle
    // and may overlap the one before it.
    const std::size_t half = n / 2;
    std::size_t i = 0;
    for (; i + 8 < half; i += 8) {
        if (first_low(s + i) != first_high(s + n - 8 - i)) {
            return 0;
        }
    }
    i = half < 8 ? 0 : half - 8;
    return first_low(s + i) == first_high(s + n - 8 - i) ? 1 : 0;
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

// The length of the number s when it is digits up to its terminating zero,
// or not_all_digits when a character before it is no digit. Sixteen bytes at a
// time as two words; a longer number is measured by the library.
constexpr std::size_t not_all_digits = ~std::size_t{0};

std::size_t digit_length(const char* s)
{
    const std::size_t n = words::leading_digits(s);
    if (n < 16) {
        return s[n] == '\0' ? n : not_all_digits;
    }
    const std::size_t all = std::strlen(s);
    return std::strspn(s, "0123456789") == all ? all : not_all_digits;
}

// Reads the next number into number as io::read_token(number, max_operand)
// does, and sets *digits to its digit_length. A token of up to 15
// characters, which read_token measures, is checked in two words.
io::Got read_number(char* number, std::size_t* digits)
{
    std::size_t n = 0;
    const io::Got got = io::read_token(number, max_operand, &n);
    if (got == io::Got::value) {
        *digits =
            n < 16 ? (words::leading_digits(number) >= n ? n : not_all_digits)
                   : digit_length(number);
    }
    return got;
}

// Writes the answer line "steps number\n" for a number of digits
// characters (in an array of at least 16 bytes), formed whole in line
// (capacity + 16 bytes) and written with one call. A line that fits 32
// bytes is formed in the output buffer itself, the number copied as 16
// bytes at once.
void put_answer(std::int32_t steps, const char* number, std::size_t digits,
                char* line)
{
    constexpr std::size_t room = 32; // 10 digits, a blank, 16 bytes, spare
    if (digits < 16) {
        char* const at = io::put_room(room);
        char* const end = std::to_chars(at, at + 10, steps).ptr;
        *end = ' ';
        __builtin_memcpy(end + 1, number, 16);
        end[digits + 1] = '\n';
        io::put_written(end + digits + 2);
        return;
    }
    char* const end = std::to_chars(line, line + 10, steps).ptr;
    *end = ' ';
    std::memcpy(end + 1, number, digits);
    end[digits + 1] = '\n';
    io::put_bytes(line, static_cast<std::size_t>(end - line) + digits + 2);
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
        std::size_t digits = 0; // of number, kept up to date
        const io::Got token = read_number(number, &digits);
        if (token == io::Got::end) {
            break; // the input ends early: every answer so far is out
        }
        if (token == io::Got::overlong) {
            return io::fail_read(token, "number", max_operand,
                                 "(case %" PRId64 ")", case_no);
        }
        if (digits == not_all_digits) {
            return io::fail("number holds a character that is not a digit "
                            "(case %" PRId64 ")",
                            case_no);
        }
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
        put_answer(steps, number, digits, line);
        --cases;
    }
    return io::finish();
}
