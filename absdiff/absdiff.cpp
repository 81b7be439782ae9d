// absdiff: the distance between two real numbers, rounded to a whole number.
// Reads pairs of reals (anything the formatted input reads as a double) up to
// the end of input. Writes one line per pair: the larger minus the smaller.

#include "common/io.h"

#include <cmath>

namespace {

constexpr const char* usage =
    "Usage: absdiff [--help | --version] < input\n"
    "Reads pairs of real numbers up to the end of input. Writes per pair\n"
    "the larger minus the smaller, rounded to a whole number (ties to\n"
    "even).\n"
    "\n"
    "Example:\n"
    "  $ printf '10 12\\n1.25 3\\n1e15 0\\n' | absdiff\n"
    "  2\n"
    "  2\n"
    "  1000000000000000\n"
    "\n"
    "See man absdiff for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "absdiff", usage);
    double val1 = 0;
    double val2 = 0;
    for (std::int64_t pair = 1;; ++pair) {
        io::Got got = io::read_real(&val1);
        if (got == io::Got::value) {
            got = io::read_real(&val2);
        }
        // A pair cut short by the end of input (a lone sign included) is
        // left unanswered.
        if (got == io::Got::end) {
            break;
        }
        if (got == io::Got::overlong) {
            return io::fail_read(got, "number", "(pair %" PRId64 ")", pair);
        }
        if (got != io::Got::value) {
            return io::fail("pair is not two numbers (pair %" PRId64 ")", pair);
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
        io::put_fixed0(distance);
        io::put_char('\n');
    }
    return io::finish();
}
