// Benchmark baseline, not part of the build: revsum with the straightforward
// step (reversal, addition, copy back, palindrome test on its own copy).

// revsum: reverse-and-add until a palindrome appears.
// Reads a case count, then one decimal number (a digit string) per case.
// Writes, per case, the number of additions made and the palindrome reached.

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Every string held has at most 9999 characters plus its terminating zero.
constexpr std::size_t capacity = 10000;
// An operand leaves room in the sum for one more digit, from a final carry.
constexpr std::size_t max_operand = capacity - 2;

// Sum of two digit strings, aligned at the right. The longer operand must
// have at most max_operand digits. Leading zeros are kept; the sum is one
// digit longer than the longer operand only when the top column carries.
// The result lives in static storage until the next call.
char* add(char* a, char* b)
{
    static char sum[capacity];
    const std::size_t la = std::strlen(a);
    const std::size_t lb = std::strlen(b);
    if (lb > la) {
        return add(b, a);
    }
    sum[la + 1] = '\0';
    std::size_t k = la;
    std::size_t i = la;
    std::int32_t carry = 0;
    for (std::size_t j = lb; j > 0; --j, --k) {
        --i;
        const std::int32_t value = a[i] + b[j - 1] + carry - 96;
        sum[k] = static_cast<char>(48 + value % 10);
        carry = value / 10;
    }
    for (; i > 0; --k) {
        --i;
        const std::int32_t value = a[i] + carry - 48;
        sum[k] = static_cast<char>(48 + value % 10);
        carry = value / 10;
    }
    if (carry != 0) {
        sum[0] = static_cast<char>(48 + carry);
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
    for (std::size_t i = 0; i < n; ++i) {
        reversal[i] = s[n - 1 - i];
    }
    reversal[n] = '\0';
    return reversal;
}

// 1 when s reads the same both ways, 0 otherwise.
int isparan(const char* s)
{
    char copy[capacity];
    std::strcpy(copy, strevers(s));
    return std::strcmp(s, copy) == 0 ? 1 : 0;
}

} // namespace

int main()
{
    std::int32_t cases = 0;
    const int got = std::scanf("%d", &cases);
    if (got == 0) {
        std::fprintf(stderr, "revsum: case count is not a number\n");
        return 1;
    }
    char number[capacity];
    char reversed[capacity];
    for (long case_no = 1; cases > 0; ++case_no) {
        std::int32_t steps = 0;
        // One character more than an operand may hold, to see an overlong
        // token without overrunning the buffer.
        if (std::scanf("%9999s", number) != 1) {
            break; // the input ends early: every answer so far is out
        }
        const std::size_t length = std::strlen(number);
        if (length > max_operand) {
            std::fprintf(stderr,
                         "revsum: number longer than 9998 digits (case %ld)\n",
                         case_no);
            return 1;
        }
        if (std::strspn(number, "0123456789") != length) {
            std::fprintf(stderr,
                         "revsum: number holds a character that is not a "
                         "digit (case %ld)\n",
                         case_no);
            return 1;
        }
        do {
            if (std::strlen(number) > max_operand) {
                std::fprintf(stderr,
                             "revsum: sum reached 9999 digits without a "
                             "palindrome after %d steps (case %ld)\n",
                             steps, case_no);
                return 1;
            }
            ++steps;
            std::strcpy(reversed, strevers(number));
            std::strcpy(number, add(number, reversed));
        } while (isparan(number) == 0);
        std::printf("%d %s\n", steps, number);
        --cases;
    }
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "revsum: cannot write standard output\n");
        return 1;
    }
    return 0;
}
