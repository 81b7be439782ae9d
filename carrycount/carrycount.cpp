// carrycount: counts the carries of schoolbook addition.
// Reads pairs of non-negative decimal numbers up to the pair "0 0" or the end
// of input. Writes one sentence per pair saying how many carries it makes.

#include "common/io.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

// The longest number a pair may hold, in characters.
constexpr std::size_t width = 15;

using io::ones;

// The string length of the number in the 16 bytes lowest first in low and
// high (the bytes from s, as io::first_low loads them): the place of their
// first zero byte, which an array of width + 1 bytes holding a string has.
// The lowest byte flagged is exactly the first zero.
std::int32_t length(std::uint64_t low, std::uint64_t high)
{
    const std::uint64_t low_zeros = (low - ones) & ~low & 0x80 * ones;
    const std::uint64_t high_zeros = (high - ones) & ~high & 0x80 * ones;
    return low_zeros != 0 ? std::countr_zero(low_zeros) / 8
                          : 8 + std::countr_zero(high_zeros) / 8;
}

// Number of carries when first and second are added column by column from
// the right, the carry out of the leftmost column included. A character's
// digit value is its code, a byte from 0 to 255, minus the code of '0';
// nothing is validated. first and second each hold at most width
// characters and start an array of width + 1 bytes, all of them set.
std::int32_t add(const char* first, const char* second)
{
    // The lengths, as strlen gives them, from the sixteen bytes of each
    // array read as two words.
    const std::uint64_t a_low = io::first_low(first);
    const std::uint64_t a_high = io::first_low(first + 8);
    const std::uint64_t b_low = io::first_low(second);
    const std::uint64_t b_high = io::first_low(second + 8);
    std::int32_t len1 = length(a_low, a_high);
    std::int32_t len2 = length(b_low, b_high);
    // Two numbers of digits only: all columns are added at once, eight to a
    // word. The columns of a number of n characters (1 to 15) are its
    // sixteen bytes as one 128-bit number, its first character in the
    // highest byte (top holds bytes 0 to 7, bottom bytes 8 to 15), each
    // character's code turned into its digit value (0 to 9 for a digit) by
    // taking away 0x30 bit by bit, then shifted right by 16 - n bytes: the
    // rightmost column in the lowest byte, the bytes from the terminating
    // zero on shifted out, columns of 0 coming in where the number has
    // none. The sum does not depend on the order of the numbers, so the
    // longer need not come first here.
    struct Columns {
        std::uint64_t top;
        std::uint64_t bottom;
    };
    const auto columns = [](std::uint64_t low, std::uint64_t high,
                            std::int32_t n) {
        const std::uint64_t top = __builtin_bswap64(low) ^ '0' * ones;
        const std::uint64_t bottom = __builtin_bswap64(high) ^ '0' * ones;
        const auto shift = static_cast<unsigned>(8 * (16 - n)); // 8 to 120
        if (shift < 64) {
            return Columns{top >> shift, bottom >> shift | top << (64 - shift)};
        }
        return Columns{0, top >> (shift - 64)};
    };
    if (len1 > 0 && len2 > 0) {
        const Columns a = columns(a_low, a_high, len1);
        const Columns b = columns(b_low, b_high, len2);
        const std::uint64_t bad =
            io::not_digits(a.top) | io::not_digits(b.top) |
            io::not_digits(a.bottom) | io::not_digits(b.bottom);
        if (bad == 0) {
            // Each column of the first gets 246 more, so that its byte
            // carries out exactly when the column's sum reaches 10, as a
            // carry of 1 into the next byte; 246 + 9 + 9 + 1 stays below
            // 512, and a column past both numbers (0 + 0 + a carry) never
            // carries. A carry into a column, the one past the leftmost
            // included, shows in the lowest bit of its byte of
            // x ^ y ^ (x + y). The count is the same as the column walk
            // below makes on digits.
            constexpr std::uint64_t bias = 246 * ones;
            const std::uint64_t x_bottom = a.bottom + bias;
            const std::uint64_t sum_bottom = x_bottom + b.bottom;
            const std::uint64_t into_top = sum_bottom < x_bottom ? 1 : 0;
            const std::uint64_t x_top = a.top + bias;
            const std::uint64_t sum_top = x_top + b.top + into_top;
            const std::uint64_t carried =
                (x_bottom ^ b.bottom ^ sum_bottom) & ones;
            const std::uint64_t carried_top = (x_top ^ b.top ^ sum_top) & ones;
            // Each byte holds 0, 1 or 2, so the bytes add up in the top
            // byte.
            return static_cast<std::int32_t>((carried + carried_top) * ones >>
                                             56);
        }
    }
    // The column walk, for any bytes. The longer number first: the same
    // as calling add with the arguments swapped.
    if (len2 > len1) {
        std::swap(first, second);
        std::swap(len1, len2);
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

// The sentence for each count of carries, each in an array of the same
// size, so that it is written with one copy of fixed size. A column
// carries at most once, so two numbers of at most width characters make at
// most width carries.
constexpr char sentences[][24] = {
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

// The length of each sentence.
constexpr auto sentence_sizes = [] {
    std::array<std::size_t, std::size(sentences)> sizes{};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        sizes[i] = std::string_view(sentences[i]).size();
    }
    return sizes;
}();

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
        const auto which = static_cast<std::size_t>(carries);
        io::put_prefix(sentences[which], sentence_sizes[which]);
    }
    return io::finish();
}
