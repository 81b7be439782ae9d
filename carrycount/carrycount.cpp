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

// Takes, in place from the bytes held, the pairs that stand there in their
// common shape, and writes their sentences: white space, then a number of
// 1 to 15 digits, one white space byte, a second such number and the white
// space byte after it, the 16 bytes from each number's first digit on all
// held. Each number is copied into digits1 or digits2 as read_token would
// store it, and add counts their carries. Counts the pairs taken in *pair;
// stops before a pair of any other shape or the pair of two single zeros,
// which read_token then reads, as it does every pair near the end of the
// bytes held.
[[gnu::noinline]] void take_pairs(char* digits1, char* digits2,
                                  std::int64_t* pair)
{
    const unsigned char* held = nullptr;
    const std::size_t size = io::peek_held(&held);
    if (size < 33 || !io::white_space.of[held[0]]) {
        return;
    }
    // The sentences go out in one room, a whole array copied each, for at
    // most batch pairs.
    constexpr std::size_t batch = 1024;
    char* out = io::put_room(sizeof sentences[0] * batch);
    // The white space byte before a pair stands at or before last. A pair
    // takes four bytes or more, so at most batch pairs start at or before
    // held + 4 * (batch - 1).
    const unsigned char* const last =
        held + (size - 33 < 4 * (batch - 1) ? size - 33 : 4 * (batch - 1));
    // The length of the number of 1 to 15 digits at s and the white space
    // byte after it, or 0 when s holds no such number.
    const auto digits_at = [](const unsigned char* s) -> std::size_t {
        const std::size_t n = words::leading_digits(s);
        if (n - 1 >= width) {
            return 0; // no digit, or 16
        }
        return io::white_space.of[s[n]] ? n : 0;
    };
    const unsigned char* p = held;
    std::int64_t taken = 0;
    while (p <= last) {
        const unsigned char* const a = p + 1;
        const std::size_t len1 = digits_at(a);
        if (len1 == 0) {
            break;
        }
        const unsigned char* const b = a + len1 + 1;
        const std::size_t len2 = digits_at(b);
        if (len2 == 0 || (len1 + len2 == 2 && a[0] == '0' && b[0] == '0')) {
            break;
        }
        std::memcpy(digits1, a, width + 1);
        digits1[len1] = '\0';
        std::memcpy(digits2, b, width + 1);
        digits2[len2] = '\0';
        const auto which = static_cast<std::size_t>(add(digits1, digits2));
        __builtin_memcpy(out, sentences[which], sizeof sentences[which]);
        out += sentence_sizes[which];
        p = b + len2;
        ++taken;
    }
    io::put_written(out);
    io::consume(static_cast<std::size_t>(p - held));
    *pair += taken;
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
        take_pairs(digits1, digits2, &pair);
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
