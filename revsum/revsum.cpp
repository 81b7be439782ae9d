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
#include <utility>

namespace {

// Every string held has at most 9999 characters plus its terminating zero.
constexpr std::size_t capacity = 10000;
// An operand leaves room in the sum for one more digit, from a final carry.
constexpr std::size_t max_operand = capacity - 2;

using words::first_high;
using words::first_low;
using words::ones;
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

// Adds the digit characters of n columns (1 to 8) in the low bytes of da
// and db, the other bytes 0, and a carry, and stores the n digits so that
// the lowest column lands at last (the 7 bytes before it take the rest of
// the word: digits 0 and, in the column above the n, the carry out).
// Returns the carry out of the top column.
std::uint64_t add_columns(char* last, std::size_t n, std::uint64_t da,
                          std::uint64_t db, std::uint64_t carry)
{
    const words::Columns sum(da + db, 0x60 * ones & words::low_bytes[n], carry);
    store_first_high(last - 7, sum.digits() + '0' * ones);
    // Out of eight columns, the carry out is that of the word, taken
    // straight from the addition: the next word's columns wait for it.
    return n == 8 ? sum.out() : sum.carries_in() >> (8 * n) & 1;
}

// Adds two operands of n digits each (n from 1 to 8), each read as one
// word with its first digit highest and the bytes after its last masked
// off, into sum[1] to sum[8] (sum[1] to sum[n] the digits, the rest to be
// overwritten); returns the carry out of the top column.
std::uint64_t add_equal(const char* a, const char* b, std::size_t n, char* sum)
{
    const std::uint64_t used = words::high_bytes[n];
    const words::Columns columns((first_high(a) & used) +
                                     (first_high(b) & used),
                                 std::uint64_t{'0'} * 2 * ones & used, 0);
    store_first_high(sum + 1, columns.digits() + '0' * ones);
    return columns.out();
}

// The columns of two operands of la > 8 digits each into sum[1] to
// sum[la]: eight per word from the right, then the first columns of both
// as one word. Returns the carry out of the top column.
[[gnu::noinline]] std::uint64_t add_long(const char* a, const char* b,
                                         std::size_t la, char* sum)
{
    std::size_t i = la;
    std::uint64_t carry = 0;
    while (i >= 8) {
        i -= 8;
        carry = add_columns(sum + i + 8, 8, first_high(a + i),
                            first_high(b + i), carry);
    }
    if (i > 0) {
        carry = add_columns(sum + i, i, words::right_aligned(a, i),
                            words::right_aligned(b, i), carry);
    }
    return carry;
}

// The columns of operands of unequal lengths, la > lb, one at a time into
// sum[1] to sum[la]; returns the carry out of the top column.
std::uint64_t add_unequal(const char* a, std::size_t la, const char* b,
                          std::size_t lb, char* sum)
{
    std::int32_t carry = 0;
    for (std::size_t i = la; i-- > 0;) {
        const std::size_t right = la - i; // columns from the right
        const std::int32_t digit_b = right <= lb ? b[lb - right] - '0' : 0;
        const std::int32_t value = a[i] - '0' + digit_b + carry;
        carry = value >= 10 ? 1 : 0;
        sum[i + 1] = static_cast<char>('0' + value - 10 * carry);
    }
    return static_cast<std::uint64_t>(carry);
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
    std::size_t la = length(a);
    std::size_t lb = length(b);
    // Column i of a lands at position i + 1 of sum; position 0 is kept for
    // a final carry.
    std::uint64_t carry = 0;
    if (la == lb && la - 1 < 8) {
        carry = add_equal(a, b, la, sum);
    } else if (la == lb && la - 9 < 8) {
        // Two words: the last eight columns of both, then the first.
        const std::size_t i = la - 8;
        carry =
            add_columns(sum + la, 8, first_high(a + i), first_high(b + i), 0);
        carry = add_columns(sum + i, i, words::right_aligned(a, i),
                            words::right_aligned(b, i), carry);
    } else if (la == lb) {
        carry = add_long(a, b, la, sum);
    } else {
        // main only adds a number and its reversal, of equal lengths; the
        // general sum of unequal ones is kept plain, a column at a time.
        if (lb > la) {
            std::swap(a, b);
            std::swap(la, lb);
        }
        carry = add_unequal(a, la, b, lb, sum);
    }
    sum[la + 1] = '\0';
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
        store_first_high(reversal, first_low(s) << 1 << (63 - 8 * n));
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
        // above them shifted out. The empty string has nothing to compare.
        const std::uint64_t forwards = first_low(s);
        const std::uint64_t backwards = first_high(s) >> 1 >> (63 - 8 * n);
        return (forwards ^ backwards) << 1 << (63 - 8 * n) == 0 ? 1 : 0;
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
// or not_digits when a character before it is no digit. Sixteen bytes at a
// time as two words; a longer number is measured by the library.
constexpr std::size_t not_digits = ~std::size_t{0};

std::size_t digit_length(const char* s)
{
    const std::size_t n = words::leading_digits(s);
    if (n < 16) {
        return s[n] == '\0' ? n : not_digits;
    }
    const std::size_t all = std::strlen(s);
    return std::strspn(s, "0123456789") == all ? all : not_digits;
}

// Reads the next number into number as io::read_token(number, max_operand)
// does, and sets *digits to its digit_length. A token of up to 15
// characters, which read_token measures, is checked in two words.
io::Got read_number(char* number, std::size_t* digits)
{
    std::size_t n = 0;
    const io::Got got = io::read_token(number, max_operand, &n);
    if (got == io::Got::value) {
        *digits = n < 16 ? (words::leading_digits(number) >= n ? n : not_digits)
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
        if (digits == not_digits) {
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
