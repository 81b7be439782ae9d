// polycount: central polygonal numbers, n(n + 1)/2 + 1.
// Reads integers n up to the first negative one. Writes one line per n of 0
// or more: its central polygonal number as a 64-bit unsigned value.

#include "common/io.h"

#include <cstdint>
#include <iterator>

namespace {

constexpr const char* usage =
    "Usage: polycount [--help | --version] < input\n"
    "Reads integers n up to the first negative one. Writes one line per n\n"
    "of 0 or more: the central polygonal number n(n + 1)/2 + 1, a 64-bit\n"
    "unsigned value.\n"
    "\n"
    "Example:\n"
    "  $ printf '0 1 2 3 4\\n65536\\n-1 5\\n' | polycount\n"
    "  1\n"
    "  2\n"
    "  4\n"
    "  7\n"
    "  11\n"
    "  2147516417\n"
    "\n"
    "See man polycount for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "polycount", usage);
    std::int32_t num = 0;
    // The numbers ready in the input, read in one run up to the first
    // negative one, which ends the run and is the last read.
    std::int32_t ready[64];
    std::int64_t count = 1;
    for (;;) {
        // Room for every answer of the run first: a write that fails then
        // fails before the run is read, and the numbers it would not answer
        // stay unread, for the next reader of the same file.
        io::make_room(std::size(ready) * io::form_room);
        std::size_t taken = 0;
        const io::Got got =
            io::read_ints_ready(ready, std::size(ready), &taken,
                                [](std::int32_t n) { return n < 0; });
        // The input ends (also in the middle of a sign) before a negative
        // number came: every answer is out.
        if (got == io::Got::end) {
            break;
        }
        if (got != io::Got::value) {
            return io::fail_read(got, "value", "(number %" PRId64 ")", count);
        }
        // Only the last number of a run may be negative: it ends the run,
        // and the input.
        const bool last = ready[taken - 1] < 0;
        const std::size_t answers = taken - (last ? 1 : 0);
        // The run's answers are formed in the room made for them.
        char* at = io::put_room(answers * io::form_room);
        for (std::size_t k = 0; k < answers; ++k) {
            num = ready[k];
            // n + 1 is formed in 64 bits, so 2147483647 gets its true
            // answer.
            std::uint64_t answer = static_cast<std::uint64_t>(num);
            answer *= static_cast<std::uint64_t>(num) + 1;
            answer >>= 1;
            answer += 1;
            at = io::form_uint(at, answer, '\n');
        }
        io::put_written(at);
        count += static_cast<std::int64_t>(taken);
        if (last) {
            break;
        }
    }
    return io::finish();
}
