// carrycount: counts the carries of schoolbook addition.
// Reads pairs of non-negative decimal numbers up to the pair "0 0" or the end
// of input. Writes one sentence per pair saying how many carries it makes.

#include "common/decimal_words.h"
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

// Number of carries when first and second are added column by column from
// the right, the carry out of the leftmost column included. A character's
// digit value is its code, a byte from 0 to 255, minus the code of '0';
// nothing is validated. first and second each hold at most width
// characters and start an array of width + 1 bytes, all of them set.
// Inline: the pairs taken in place call it for every pair.
[[gnu::always_inline]] inline std::int32_t add(const char* first,
                                               const char* second)
{
    // The length, as strlen gives it, when the first byte that is not a
    // digit is the terminating zero; that zero stands at width at the
    // latest.
    const std::size_t n1 = words::leading_digits(first);
    const std::size_t n2 = words::leading_digits(second);
    if ((first[n1] | second[n2]) == '\0') [[likely]] {
        // Two numbers of digits only: all columns are added at once, eight
        // to a word. The count does not depend on the order of the
        // numbers, so the longer need not come first here.
        return static_cast<std::int32_t>(
            words::carry_count(first, n1, second, n2));
    }
    // The lengths, as strlen gives them.
    auto len1 = static_cast<std::int32_t>(std::strlen(first));
    auto len2 = static_cast<std::int32_t>(std::strlen(second));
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

// Takes the pairs ready in the input in their common shape, two numbers of
// 1 to width digits, and writes their sentences; returns how many it took.
// Stops before the pair of two single zeros, which read_token then
// reads, as it does every pair of another shape.
[[gnu::noinline]] std::size_t take_pairs(char* digits1, char* digits2)
{
    // The sentences go out in one room, a whole array copied each, for at
    // most batch pairs.
    constexpr std::size_t batch = 1024;
    char* out = io::put_room(sizeof sentences[0] * batch);
    const std::size_t taken = io::take_digit_strings<2, width>(
        batch, [&](const io::DigitString* numbers) {
            const io::DigitString& a = numbers[0];
            const io::DigitString& b = numbers[1];
            if (a.length + b.length == 2 && a.text[0] == '0' &&
                b.text[0] == '0') {
                return false;
            }
            // Each number as read_token stores it: width + 1 bytes copied
            // (all of them may be read), then the terminating zero.
            static_assert(width + 1 <= io::digit_span);
            std::memcpy(digits1, a.text, width + 1);
            digits1[a.length] = '\0';
            std::memcpy(digits2, b.text, width + 1);
            digits2[b.length] = '\0';
            const auto which = static_cast<std::size_t>(add(digits1, digits2));
            __builtin_memcpy(out, sentences[which], sizeof sentences[which]);
            out += sentence_sizes[which];
            return true;
        });
    io::put_written(out);
    return taken;
}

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
        // The pairs in their common shape, then one pair of any shape.
        pair += static_cast<std::int64_t>(take_pairs(digits1, digits2));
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
