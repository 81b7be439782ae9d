// longsum: adds pairs of very long numbers that arrive column by column.
// Reads a block count; per block a row count and that many rows of two
// digits, most significant column first. Writes each sum as a digit string,
// with an empty line between the sums of consecutive blocks.

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A block has at most 1000030 rows; its sum, one digit longer at most,
// fills an array exactly with its terminating zero.
constexpr std::int32_t max_rows = 1000030;
constexpr std::size_t capacity = max_rows + 2;

// The arrays are reused by every block and never cleared: each block
// overwrites the positions it uses and terminates its strings.
char num1[capacity];
char num2[capacity];
char _res[capacity];

// Writes the sum of digit strings a and b into res, aligned at the right,
// and returns where it starts: res[0] when the top column carried, res[1]
// otherwise. Leading zeros are kept. One right-to-left pass.
char* add(char* a, char* b, char* res)
{
    const std::size_t la = std::strlen(a);
    const std::size_t lb = std::strlen(b);
    if (lb > la) {
        return add(b, a, res);
    }
    res[la + 1] = '\0';
    std::size_t k = la;
    std::size_t i = la;
    std::int32_t carry = 0;
    for (std::size_t j = lb; j > 0; --j, --k) {
        --i;
        const std::int32_t value = a[i] + b[j - 1] + carry - 96;
        res[k] = static_cast<char>(48 + value % 10);
        carry = value / 10;
    }
    for (; i > 0; --k) {
        --i;
        const std::int32_t value = a[i] + carry - 48;
        res[k] = static_cast<char>(48 + value % 10);
        carry = value / 10;
    }
    if (carry != 0) {
        res[0] = static_cast<char>(48 + carry);
        return res;
    }
    return res + 1;
}

} // namespace

int main()
{
    // Counts and digits are read as long and range-checked, so a number
    // beyond 32 bits is reported instead of being cut to its low bits.
    long count = 0;
    int got = std::scanf("%ld", &count);
    if (got == 0 || count < INT32_MIN || count > INT32_MAX) {
        std::fprintf(stderr, "longsum: block count is not a 32-bit number\n");
        return 1;
    }
    std::int32_t blocks = got == 1 ? static_cast<std::int32_t>(count) : 0;
    for (long block = 1; blocks > 0; ++block) {
        got = std::scanf("%ld", &count);
        if (got == EOF) {
            break; // the input ends early: every complete sum is out
        }
        if (got == 0 || count < INT32_MIN || count > INT32_MAX) {
            std::fprintf(stderr,
                         "longsum: row count is not a 32-bit number "
                         "(block %ld)\n",
                         block);
            return 1;
        }
        const std::int32_t rows = static_cast<std::int32_t>(count);
        if (rows > max_rows) {
            std::fprintf(stderr,
                         "longsum: %d rows exceed the capacity of %d "
                         "(block %ld)\n",
                         rows, max_rows, block);
            return 1;
        }
        bool ended = false;
        std::int32_t i = 0;
        for (; i < rows; ++i) {
            long digit1 = 0;
            long digit2 = 0;
            got = std::scanf("%ld%ld", &digit1, &digit2);
            if (got != 2) {
                // Input that simply ends leaves the block unanswered;
                // anything else is text that is not a number.
                if (got == EOF || std::feof(stdin)) {
                    ended = true;
                    break;
                }
                std::fprintf(stderr,
                             "longsum: row is not two numbers "
                             "(block %ld, row %d)\n",
                             block, i + 1);
                return 1;
            }
            if (digit1 < 0 || digit1 > 9 || digit2 < 0 || digit2 > 9) {
                std::fprintf(stderr,
                             "longsum: digit outside 0 to 9 "
                             "(block %ld, row %d)\n",
                             block, i + 1);
                return 1;
            }
            num1[i] = static_cast<char>(digit1 + 48);
            num2[i] = static_cast<char>(digit2 + 48);
        }
        if (ended) {
            break;
        }
        num1[i] = '\0';
        num2[i] = '\0';
        std::strcpy(num1, add(num1, num2, _res));
        std::fputs(num1, stdout);
        std::putchar('\n');
        if (blocks != 1) {
            std::putchar('\n');
        }
        --blocks;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "longsum: cannot write standard output\n");
        return 1;
    }
    return 0;
}
