// bitcount: one-bits of a number and of its decimal digits.
// Reads a count, then that many decimal numbers of up to 15 digits.
// Writes per number the one-bits of its 16 lowest binary positions and the
// one-bits of its digits taken as 4-bit groups.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// One-bits of each decimal digit.
const std::int8_t hex[10] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2};

// What a read of one integer met.
enum Got { got_number, got_end, got_text, got_range };

// Reads one integer as "%d" reads it, but into a long, so that a number
// beyond the 32-bit range is reported instead of being cut to its low bits
// (a number beyond even a long reads as the long's limit, out of range too).
// A sign cut off by the end of input counts as the end of input.
Got readint(std::int32_t* value)
{
    long wide = 0;
    const int got = std::scanf("%ld", &wide);
    if (got != 1) {
        return got == EOF || std::feof(stdin) != 0 ? got_end : got_text;
    }
    if (wide < INT32_MIN || wide > INT32_MAX) {
        return got_range;
    }
    *value = static_cast<std::int32_t>(wide);
    return got_number;
}

// Why a token of up to 15 characters is no number of the format, or null
// when it is one: digits only, its value within the 32-bit signed range.
const char* fault(const char* token)
{
    const std::size_t length = std::strlen(token);
    if (std::strspn(token, "0123456789") != length) {
        return "number holds a character that is not a digit";
    }
    // Past the leading zeros, a value above 2147483647 has more than ten
    // digits, or ten that compare greater.
    const char* digits = token + std::strspn(token, "0");
    const std::size_t significant = std::strlen(digits);
    if (significant > 10 ||
        (significant == 10 && std::strcmp(digits, "2147483647") > 0)) {
        return "number out of range";
    }
    return nullptr;
}

} // namespace

int main()
{
    std::int32_t cases = 0;
    const Got got = readint(&cases);
    if (got == got_text || got == got_range) {
        std::fprintf(stderr, "bitcount: count %s\n",
                     got == got_text ? "is not a number" : "out of range");
        return 1;
    }
    // The count is counted down to 0, so a negative one would never end.
    if (got == got_number && cases < 0) {
        std::fprintf(stderr, "bitcount: count is negative (%d)\n", cases);
        return 1;
    }
    char token[16];
    for (long number = 1; cases != 0; ++number) {
        std::int32_t digitones = 0;
        std::int32_t binones = 0;
        std::uint32_t mask = 1;
        if (std::scanf("%15s", token) != 1) {
            break; // the input ends early: every answer so far is out
        }
        const int next = std::getchar();
        const char* wrong = next == EOF || std::isspace(next) != 0
                                ? fault(token)
                                : "number longer than 15 characters";
        if (wrong != nullptr) {
            std::fprintf(stderr, "bitcount: %s (number %ld)\n", wrong, number);
            return 1;
        }
        std::int32_t value = 0;
        std::sscanf(token, "%d", &value);
        for (std::uint32_t bit = 0; bit <= 15; ++bit) {
            if ((mask & static_cast<std::uint32_t>(value)) != 0) {
                ++binones;
            }
            mask <<= 1;
        }
        for (const char* c = token; *c != '\0'; ++c) {
            digitones += hex[*c - '0'];
        }
        std::printf("%d %d\n", binones, digitones);
        --cases;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "bitcount: cannot write standard output\n");
        return 1;
    }
    return 0;
}
