// doubleprod: twice the product of two integers, in 32-bit arithmetic.
// Reads pairs of decimal integers up to the end of input. Writes one line per
// pair: 2 x first x second reduced modulo 2^32, as a signed number.

#include "common/io.h"

#include <cstdint>
#include <iterator>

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
    // The factors ready in the input, read in one run: the pairs complete
    // in it are answered together, and the first factor of a pair cut by
    // the run's end is kept at the front for the next run.
    std::int32_t ready[128];
    std::size_t kept = 0;
    std::int64_t pair = 1;
    for (;;) {
        // Room for every answer of the run first: a write that fails then
        // fails before the run is read.
        io::make_room(std::size(ready) / 2 * io::form_room);
        std::size_t taken = 0;
        const io::Got got =
            io::read_ints_ready(ready + kept, std::size(ready) - kept, &taken,
                                [](std::int32_t /*factor*/) { return false; });
        // A pair cut short by the end of input (a lone sign included) is
        // left unanswered.
        if (got == io::Got::end) {
            break;
        }
        if (got != io::Got::value) {
            return io::fail_read(got, "factor", "(pair %" PRId64 ")", pair);
        }
        taken += kept;
        const std::size_t pairs = taken / 2;
        // The run's answers are formed in the room made for them.
        char* at = io::put_room(pairs * io::form_room);
        for (std::size_t k = 0; k < pairs; ++k) {
            const std::int32_t factor1 = ready[2 * k];
            const std::int32_t factor2 = ready[2 * k + 1];
            // Unsigned arithmetic wraps modulo 2^32 by definition; the
            // signed product would overflow.
            const std::uint32_t twice = static_cast<std::uint32_t>(factor2) +
                                        static_cast<std::uint32_t>(factor2);
            const std::int32_t product = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(factor1) * twice);
            at = io::form_int(at, product, '\n');
        }
        io::put_written(at);
        pair += static_cast<std::int64_t>(pairs);
        kept = taken % 2;
        if (kept != 0) {
            ready[0] = ready[taken - 1];
        }
    }
    return io::finish();
}
