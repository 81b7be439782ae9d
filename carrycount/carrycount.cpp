// carrycount: counts the carries of schoolbook addition.
// Reads pairs of non-negative decimal numbers up to the pair "0 0" or the end
// of input. Writes one sentence per pair saying how many carries it makes.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Number of carries when first and second are added column by column from
// the right, the carry out of the leftmost column included. A character's
// digit value is its code minus the code of '0'; nothing is validated.
std::int32_t add(const char* first, const char* second)
{
    const std::int32_t len1 = static_cast<std::int32_t>(std::strlen(first));
    const std::int32_t len2 = static_cast<std::int32_t>(std::strlen(second));
    if (len2 > len1) {
        return add(second, first);
    }
    std::int32_t carry = 0;
    std::int32_t count = 0;
    std::int32_t i = len1 - 1;
    for (std::int32_t j = len2 - 1; j >= 0; --i, --j) {
        carry = (first[i] - '0' + second[j] - '0' + carry) / 10;
        if (carry != 0) {
            ++count;
        }
    }
    for (; i >= 0; --i) {
        carry = (first[i] - '0' + carry) / 10;
        if (carry != 0) {
            ++count;
        }
    }
    return count;
}

// Reads the next whitespace-delimited token into number, which holds 15
// characters and the terminator. Returns 1 for a token, 0 at the end of
// input, -1 for a token that goes on past 15 characters.
int token(char* number)
{
    if (std::scanf("%15s", number) != 1) {
        return 0;
    }
    const int next = std::getchar();
    return next == EOF || std::isspace(next) != 0 ? 1 : -1;
}

} // namespace

int main()
{
    char digits1[16];
    char digits2[16];
    for (long pair = 1;; ++pair) {
        const int got1 = token(digits1);
        const int got2 = got1 == 1 ? token(digits2) : got1;
        if (got2 < 0) {
            std::fprintf(stderr,
                         "carrycount: number longer than 15 characters "
                         "(pair %ld)\n",
                         pair);
            return 1;
        }
        // The input ends (a pair cut short is left unanswered), or the
        // pair of two single zeros ends the run.
        if (got2 == 0 || (std::strcmp(digits1, "0") == 0 &&
                          std::strcmp(digits2, "0") == 0)) {
            break;
        }
        const std::int32_t carries = add(digits1, digits2);
        if (carries == 0) {
            std::printf("No carry operation");
        } else {
            std::printf("%d carry operation", carries);
        }
        if (carries > 1) {
            std::printf("s");
        }
        std::printf(".\n");
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "carrycount: cannot write standard output\n");
        return 1;
    }
    return 0;
}
