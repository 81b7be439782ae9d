// doubleprod: twice the product of two integers, in 32-bit arithmetic.
// Reads pairs of decimal integers up to the end of input. Writes one line per
// pair: 2 x first x second reduced modulo 2^32, as a signed number.

#include "common/io.h"

#include <cstdint>

namespace {

constexpr const char* usage =
    "Usage: doubleprod [--help | --version] < input\n"
    "Reads pairs of 32-bit integers up to the end of input. Writes per pair\n"
    "twice their product, wrapped around to a signed 32-bit number.\n"
    "\n"
    "Example:\n"
    "  $ printf '3 4\\n-3 7\\n100000 100000\\n' | doubleprod\n"
    "  24\n"
    "  -42\n"
    "  -1474836480\n"
    "\n"
    "See man doubleprod for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "doubleprod", usage);
    // The factors ready in the input, read in runs and answered a pair at
    // a time.
    io::Groups<2, 128> pairs;
    for (;;) {
        const io::Got got = pairs.read();
        // A pair cut short by the end of input (a lone sign included) is
        // left unanswered.
        if (got == io::Got::end) {
            break;
        }
        if (got != io::Got::value) {
            return io::fail_read(got, "factor", "(pair %" PRId64 ")",
                                 pairs.first());
        }
        pairs.answer_int([](const std::int32_t* factors) {
            // Unsigned arithmetic wraps modulo 2^32 by definition; the
            // signed product would overflow.
            const auto factor1 = static_cast<std::uint32_t>(factors[0]);
            const auto factor2 = static_cast<std::uint32_t>(factors[1]);
            return static_cast<std::int32_t>(factor1 * (factor2 + factor2));
        });
    }
    return io::finish();
}
