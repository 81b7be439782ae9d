// carrycount: counts the carries of schoolbook addition.
// Reads pairs of non-negative decimal numbers up to the pair "0 0" or the end
// of input. Writes one sentence per pair saying how many carries it makes.

#include "common/io.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// Number of carries when first and second are added column by column from
// the right, the carry out of the leftmost column included. A character's
// digit value is its code, a byte from 0 to 255, minus the code of '0';
// nothing is validated.
std::int32_t add(const char* first, const char* second)
{
    const std::int32_t len1 = static_cast<std::int32_t>(std::strlen(first));
    const std::int32_t len2 = static_cast<std::int32_t>(std::strlen(second));
    if (len2 > len1) {
        return add(second, first);
    }
    // Bytes are read unsigned, whatever the signedness of char.
    const auto* const a = reinterpret_cast<const unsigned char*>(first);
    const auto* const b = reinterpret_cast<const unsigned char*>(second);
    std::int32_t carry = 0;
    std::int32_t count = 0;
    std::int32_t i = len1 - 1;
    for (std::int32_t j = len2 - 1; j >= 0; --i, --j) {
        carry = (a[i] - '0' + b[j] - '0' + carry) / 10;
        if (carry != 0) {
            ++count;
        }
    }
    for (; i >= 0; --i) {
        carry = (a[i] - '0' + carry) / 10;
        if (carry != 0) {
            ++count;
        }
    }
    return count;
}

// The longest number a pair may hold, in characters.
constexpr std::size_t width = 15;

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
    char digits1[width + 1];
    char digits2[width + 1];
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
