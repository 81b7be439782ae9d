// absdiff: the distance between two real numbers, rounded to a whole number.
// Reads pairs of reals (anything the formatted input reads as a double) up to
// the end of input. Writes one line per pair: the larger minus the smaller.

#include <cmath>
#include <cstdio>

int main()
{
    double val1 = 0;
    double val2 = 0;
    for (long pair = 1;; ++pair) {
        const int got = std::scanf("%lf%lf", &val1, &val2);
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
                         "absdiff: pair is not two numbers (pair %ld)\n", pair);
            return 1;
        }
        // Subtracted with the 64-bit significand of long double, then
        // rounded to a double: for far-apart operands that can differ from
        // a subtraction in double. Operands that cannot be compared (a NaN)
        // take the second branch.
        const long double wide = val1 > val2
                                     ? static_cast<long double>(val1) - val2
                                     : static_cast<long double>(val2) - val1;
        // A distance is never negative: this clears the sign that (-0) - 0
        // leaves and the sign a NaN may carry ("-0", "-nan").
        const double distance = std::fabs(static_cast<double>(wide));
        std::printf("%.0f\n", distance);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "absdiff: cannot write standard output\n");
        return 1;
    }
    return 0;
}
