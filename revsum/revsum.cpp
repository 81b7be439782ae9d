// revsum: reverse-and-add until a palindrome appears.
// Reads a case count, then one decimal number (a digit string) per case.
// Writes, per case, the number of additions made and the palindrome reached.

#include "common/io.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Every string held has at most 9999 characters plus its terminating zero.
constexpr std::size_t capacity = 10000;
// An operand leaves room in the sum for one more digit, from a final carry.
constexpr std::size_t max_operand = capacity - 2;

// Eight columns travel together in one 64-bit word, one column per byte and
// the rightmost column in the lowest byte, so that a carry moves from column
// to column as an ordinary binary carry.
constexpr std::uint64_t ones = 0x0101010101010101U;
// Added to a column's digit, makes its byte overflow exactly when the column
// sum reaches 10: 246 + 10 = 256.
constexpr std::uint64_t bias = 246 * ones;

// The eight bytes of word in reverse order.
constexpr std::uint64_t reverse_bytes(std::uint64_t word)
{
    word = word << 32 | word >> 32;
    word =
        (word & 0x0000FFFF0000FFFFU) << 16 | (word >> 16 & 0x0000FFFF0000FFFFU);
    return (word & 0x00FF00FF00FF00FFU) << 8 |
           (word >> 8 & 0x00FF00FF00FF00FFU);
}

// Sum of two digit strings, aligned at the right. The longer operand must
// have at most max_operand digits. Leading zeros are kept; the sum is one
// digit longer than the longer operand only when the top column carries.
// One pass from the right, eight columns per word where both operands have
// them; the operands hold digits only (main checks every number it reads).
// The result lives in static storage until the next call.
char* add(char* a, char* b)
{
    static char sum[capacity];
    const std::size_t la = std::strlen(a);
    const std::size_t lb = std::strlen(b);
    if (lb > la) {
        return add(b, a);
    }
    // The eight digits that start at p as a word, the rightmost one in the
    // lowest byte, and back.
    const auto load = [](const char* p) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        if constexpr (std::endian::native == std::endian::little) {
            word = reverse_bytes(word);
        }
        return word - '0' * ones;
    };
    const auto store = [](char* p, std::uint64_t word) {
        word += '0' * ones;
        if constexpr (std::endian::native == std::endian::little) {
            word = reverse_bytes(word);
        }
        // Eight bytes inside sum by construction, copied inline: the
        // checked memcpy of _FORTIFY_SOURCE=3 would call the library for
        // every word.
        __builtin_memcpy(p, &word, 8);
    };
    // Column i of a lands at position i + 1 of sum; position 0 is kept for
    // a final carry.
    sum[la + 1] = '\0';
    std::size_t i = la;
    std::size_t j = lb;
    std::uint64_t carry = 0;
    while (j >= 8) {
        i -= 8;
        j -= 8;
        const std::uint64_t x = load(a + i) + bias;
        const std::uint64_t y = load(b + j);
        const std::uint64_t partial = x + y;
        const std::uint64_t total = partial + carry;
        const std::uint64_t out = (partial < x || total < partial) ? 1 : 0;
        // A 1 in the low bit of each byte whose column carried out; a column
        // that did not still holds its bias.
        const std::uint64_t carried =
            ((x ^ y ^ total) >> 8 & (ones >> 8)) | out << 56;
        store(sum + i + 1, total - (carried ^ ones) * 246);
        carry = out;
    }
    std::int32_t rest = static_cast<std::int32_t>(carry);
    while (j > 0) {
        --i;
        --j;
        const std::int32_t value = (a[i] - '0') + (b[j] - '0') + rest;
        sum[i + 1] = static_cast<char>('0' + value % 10);
        rest = value / 10;
    }
    while (i > 0) {
        --i;
        const std::int32_t value = (a[i] - '0') + rest;
        sum[i + 1] = static_cast<char>('0' + value % 10);
        rest = value / 10;
    }
    if (rest != 0) {
        sum[0] = static_cast<char>('0' + rest);
        return sum;
    }
    return sum + 1;
}

// The characters of s in reverse order, in static storage until the next
// call. Trailing zeros of a number become leading zeros of its reversal.
char* strevers(const char* s)
{
    static char reversal[capacity];
    const std::size_t n = std::strlen(s);
    std::size_t i = 0;
    // Eight characters at a time, then one by one.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, s + n - 8 - i, 8);
        word = reverse_bytes(word);
        __builtin_memcpy(reversal + i, &word, 8); // inline, as in add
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
    const std::size_t n = std::strlen(s);
    for (std::size_t i = 0; i < n / 2; ++i) {
        if (s[i] != s[n - 1 - i]) {
            return 0;
        }
    }
    return 1;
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
            std::memcpy(reversed, strevers(number), digits + 1);
            const char* sum = add(number, reversed);
            // The sum is as long as number, or one digit longer when the
            // top column carried.
            if (sum[digits] != '\0') {
                ++digits;
            }
            std::memcpy(number, sum, digits + 1);
        } while (isparan(number) == 0);
        io::put_int(steps);
        io::put_char(' ');
        io::put_bytes(number, digits);
        io::put_char('\n');
        --cases;
    }
    return io::finish();
}
