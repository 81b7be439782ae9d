// carrycount: counts the carries of schoolbook addition.
// Reads pairs of non-negative decimal numbers up to the pair "0 0" or the end
// of input. Writes one sentence per pair saying how many carries it makes.

#include "common/io.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// The longest number a pair may hold, in characters.
constexpr std::size_t width = 15;

using io::ones;

// The columns of a number: its digit values, one per byte, the rightmost
// column in the lowest byte of low, columns 8 to 15 in high, 0 where the
// number has no column.
struct Columns {
    std::uint64_t low;
    std::uint64_t high;
};

// A high word no number has: a column holds 0 to 9.
constexpr std::uint64_t not_digits = ~std::uint64_t{0};

// The columns of the n characters (1 to 15) at the start of the 16 bytes
// from s, or a high word of not_digits when one of them is not a digit. The
// 16 bytes are one number, shifted right until its last character stands
// in the lowest byte.
Columns columns(const char* s, std::size_t n)
{
    const std::uint64_t first = io::first_high(s);
    const std::uint64_t second = io::first_high(s + 8);
    const std::size_t shift = 8 * (16 - n); // 8 to 120
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    if (shift < 64) {
        low = second >> shift | first << (64 - shift);
        high = first >> shift;
    } else {
        low = first >> (shift - 64);
    }
    // The digits '0' to '9' are 0x30 to 0x39: with 0x30 taken away (only
    // where the number has a column), each byte must be 0 to 9.
    const std::uint64_t low_used =
        n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * n) - 1;
    const std::uint64_t high_used =
        n > 8 ? (std::uint64_t{1} << 8 * (n - 8)) - 1 : 0;
    low ^= '0' * ones & low_used;
    high ^= '0' * ones & high_used;
    // A byte above 15 shows in its high half; one from 10 to 15 reaches 16
    // when 6 is added.
    const std::uint64_t bad =
        ((low | high) & 0xF0 * ones) |
        (((low + 6 * ones) | (high + 6 * ones)) & 0x10 * ones);
    return {low, bad == 0 ? high : not_digits};
}

// Number of carries when first and second are added column by column from
// the right, the carry out of the leftmost column included. A character's
// digit value is its code, a byte from 0 to 255, minus the code of '0';
// nothing is validated. first and second each hold at most width
// characters and start an array of width + 1 bytes, all of them set.
std::int32_t add(const char* first, const char* second)
{
    const std::int32_t len1 = static_cast<std::int32_t>(std::strlen(first));
    const std::int32_t len2 = static_cast<std::int32_t>(std::strlen(second));
    if (len2 > len1) {
        return add(second, first);
    }
    // Two numbers of digits only: all columns are added at once, eight to a
    // word. Each column of the first gets 246 more, so that its byte carries
    // out exactly when the column's sum reaches 10, as a carry of 1 into the
    // next byte; 246 + 9 + 9 + 1 stays below 512, and a column past both
    // numbers (0 + 0 + a carry) never carries. The count is the same as the
    // column walk below makes on digits.
    // An empty number (never read, but add takes one) goes the byte way.
    const Columns none{0, not_digits};
    const Columns a =
        len2 > 0 ? columns(first, static_cast<std::size_t>(len1)) : none;
    const Columns b =
        len2 > 0 ? columns(second, static_cast<std::size_t>(len2)) : none;
    if (a.high != not_digits && b.high != not_digits) {
        constexpr std::uint64_t bias = 246 * ones;
        // A carry into column k shows in the lowest bit of byte k of
        // x ^ y ^ (x + y).
        const std::uint64_t x_low = a.low + bias;
        const std::uint64_t sum_low = x_low + b.low;
        const std::uint64_t out = sum_low < x_low ? 1 : 0;
        const std::uint64_t x_high = a.high + bias;
        const std::uint64_t sum_high = x_high + b.high + out;
        constexpr std::uint64_t into = ones << 8; // carries into columns 1-7
        const std::uint64_t carried = ((x_low ^ b.low ^ sum_low) & into) >> 8;
        const std::uint64_t carried_high =
            ((x_high ^ b.high ^ sum_high) & into) >> 8;
        // Each byte holds 0, 1 or 2, so the bytes add up in the top byte.
        return static_cast<std::int32_t>(
            ((carried + carried_high) * ones >> 56) + out);
    }
    // Bytes are read unsigned, whatever the signedness of char.
    const auto* const a_digits = reinterpret_cast<const unsigned char*>(first);
    const auto* const b_digits = reinterpret_cast<const unsigned char*>(second);
    std::int32_t carry = 0;
    std::int32_t count = 0;
    std::int32_t i = len1 - 1;
    for (std::int32_t j = len2 - 1; j >= 0; --i, --j) {
        carry = (a_digits[i] - '0' + b_digits[j] - '0' + carry) / 10;
        if (carry != 0) {
            ++count;
        }
    }
    for (; i >= 0; --i) {
        carry = (a_digits[i] - '0' + carry) / 10;
        if (carry != 0) {
            ++count;
        }
    }
    return count;
}

// The sentence for each count of carries. A column carries at most once, so
// two numbers of at most width characters make at most width carries.
constexpr std::string_view sentences[] = {
    "No carry operation.\n",  "1 carry operation.\n",
    "2 carry operations.\n",  "3 carry operations.\n",
    "4 carry operations.\n",  "5 carry operations.\n",
    "6 carry operations.\n",  "7 carry operations.\n",
    "8 carry operations.\n",  "9 carry operations.\n",
    "10 carry operations.\n", "11 carry operations.\n",
    "12 carry operations.\n", "13 carry operations.\n",
    "14 carry operations.\n", "15 carry operations.\n"};
static_assert(std::size(sentences) == width + 1,
              "one sentence for every count from 0 to width");

constexpr const char* usage =
    "Usage: carrycount [--help | --version] < input\n"
    "Reads pairs of numbers of up to 15 digits, up to the pair \"0 0\" or the\n"
    "end of input. Writes, per pair, how many carries their schoolbook\n"
    "addition makes.\n"
    "\n"
    "Example:\n"
    "  $ printf '123 456\\n555 555\\n5 5\\n0 0\\n' | carrycount\n"
    "  No carry operation.\n"
    "  3 carry operations.\n"
    "  1 carry operation.\n"
    "\n"
    "See man carrycount for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "carrycount", usage);
    // Set once, so that every byte add reads holds a defined value.
    char digits1[width + 1] = {};
    char digits2[width + 1] = {};
    for (std::int64_t pair = 1;; ++pair) {
        const io::Got got1 = io::read_token(digits1, width);
        const io::Got got2 =
            got1 == io::Got::value ? io::read_token(digits2, width) : got1;
        if (got2 == io::Got::overlong) {
            return io::fail_read(got2, "number", width, "(pair %" PRId64 ")",
                                 pair);
        }
        // The input ends (a pair cut short is left unanswered), or the
        // pair of two single zeros ends the run.
        if (got2 == io::Got::end || (std::strcmp(digits1, "0") == 0 &&
                                     std::strcmp(digits2, "0") == 0)) {
            break;
        }
        const std::int32_t carries = add(digits1, digits2);
        const std::string_view sentence =
            sentences[static_cast<std::size_t>(carries)];
        io::put_bytes(sentence.data(), sentence.size());
    }
    return io::finish();
}
