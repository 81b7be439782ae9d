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
    std::int32_t factor1 = 0;
    std::int32_t factor2 = 0;
    for (std::int64_t pair = 1;; ++pair) {
        io::Got got = io::read_int(&factor1);
        if (got == io::Got::value) {
            got = io::read_int(&factor2);
        }
        // A pair cut short by the end of input (a lone sign included) is
        // left unanswered.
        if (got == io::Got::end) {
            break;
        }
        if (got != io::Got::value) {
            return io::fail_read(got, "factor", "(pair %" PRId64 ")", pair);
        }
        // Unsigned arithmetic wraps modulo 2^32 by definition; the signed
        // product would overflow.
        const std::uint32_t twice = static_cast<std::uint32_t>(factor2) +
                                    static_cast<std::uint32_t>(factor2);
        const std::int32_t product = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(factor1) * twice);
        io::put_int(product);
        io::put_char('\n');
    }
    return io::finish();
}
