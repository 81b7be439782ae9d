// polycount: central polygonal numbers, n(n + 1)/2 + 1.
// Reads integers n up to the first negative one. Writes one line per n of 0
// or more: its central polygonal number as a 64-bit unsigned value.

#include "common/io.h"

#include <cstdint>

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
    // The numbers ready in the input, read in runs up to the first
    // negative one, which ends the input.
    io::Groups<1, 64> numbers;
    for (;;) {
        const io::Got got = numbers.read([](std::int32_t n) { return n < 0; });
        // The input ends (also in the middle of a sign) before a negative
        // number came: every answer is out.
        if (got == io::Got::end) {
            break;
        }
        if (got != io::Got::value) {
            return io::fail_read(got, "value", "(number %" PRId64 ")",
                                 numbers.first());
        }
        numbers.answer_uint([](const std::int32_t* n) {
            const std::int32_t num = *n;
            // n + 1 is formed in 64 bits, so 2147483647 gets its true
            // answer.
            std::uint64_t answer = static_cast<std::uint64_t>(num);
            answer *= static_cast<std::uint64_t>(num) + 1;
            answer >>= 1;
            answer += 1;
            return answer;
        });
        if (numbers.stopped()) {
            break;
        }
    }
    return io::finish();
}
