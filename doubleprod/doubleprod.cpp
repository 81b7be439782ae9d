// doubleprod: twice the product of two integers, in 32-bit arithmetic.
// Reads pairs of decimal integers up to the end of input. Writes one line per
// pair: 2 x first x second reduced modulo 2^32, as a signed number.

#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// The numbers are 32-bit values whatever the width of a long, which is what
// the "%ld" conversion stores. A number beyond even a long's range reads as
// the long's limit and so lands outside the 32-bit range too.
bool fits(long value)
{
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

int main()
{
    for (long pair = 1;; ++pair) {
        long read1 = 0;
        long read2 = 0;
        const int got = std::scanf("%ld%ld", &read1, &read2);
        if (got == EOF) {
            break;
        }
        if (got != 2) {
            // A pair cut short by the end of input (a lone sign included)
            // is left unanswered; anything else is text that is not a number.
            if (std::feof(stdin) != 0) {
                break;
            }
            std::fprintf(stderr,
                         "doubleprod: pair is not two numbers (pair %ld)\n",
                         pair);
            return 1;
        }
        if (!fits(read1) || !fits(read2)) {
            std::fprintf(stderr,
                         "doubleprod: number outside the 32-bit range "
                         "(pair %ld)\n",
                         pair);
            return 1;
        }
        const std::int32_t factor1 = static_cast<std::int32_t>(read1);
        const std::int32_t factor2 = static_cast<std::int32_t>(read2);
        // Unsigned arithmetic wraps modulo 2^32 by definition; the signed
        // product would overflow.
        const std::uint32_t twice = static_cast<std::uint32_t>(factor2) +
                                    static_cast<std::uint32_t>(factor2);
        const std::int32_t product = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(factor1) * twice);
        std::printf("%ld\n", static_cast<long>(product));
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "doubleprod: cannot write standard output\n");
        return 1;
    }
    return 0;
}
