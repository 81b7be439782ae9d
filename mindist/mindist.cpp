// mindist: the smallest total distance from one value of a list to all.
// Reads a case count; per case a value count and that many integers.
// Writes one line per case: the smallest total, capped at 150000000.

#include "common/io.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::int32_t max_values = 512;
// Every case starts from this best total, so it also caps every answer.
constexpr std::int32_t start_best = 150000000;
// Values this far apart or more have a difference outside the 32-bit signed
// range.
constexpr std::int64_t half_range = std::int64_t{1} << 31;

// Ascending order for qsort. Compares instead of subtracting: a difference
// overflows for values more than 2^31 apart and would misorder them.
int sort_function(const void* a, const void* b)
{
    const std::int32_t first = *static_cast<const std::int32_t*>(a);
    const std::int32_t second = *static_cast<const std::int32_t*>(b);
    return (first > second) - (first < second);
}

constexpr const char* usage =
    "Usage: mindist [--help | --version] < input\n"
    "Reads a case count, then per case a value count and that many\n"
    "integers. Writes per case the smallest total distance from one value\n"
    "to all values, capped at 150000000.\n"
    "\n"
    "Example:\n"
    "  $ printf '2\\n3 6 2 4\\n1 7\\n' | mindist\n"
    "  4\n"
    "  0\n"
    "\n"
    "See man mindist for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "mindist", usage);
    std::int32_t cases = 0;
    io::Got got = io::read_int(&cases);
    if (got == io::Got::text || got == io::Got::range) {
        return io::fail_read(got, "case count");
    }
    std::int32_t values[max_values];
    // sums[k] is values[0] + ... + values[k - 1], wrapped to 32 bits.
    std::uint32_t sums[max_values + 1];
    for (std::int64_t case_no = 1; got == io::Got::value && cases > 0;
         ++case_no) {
        std::int32_t valcount = 0;
        got = io::read_int(&valcount);
        if (got == io::Got::end) {
            break; // the input ends early: every complete answer is out
        }
        if (got != io::Got::value) {
            return io::fail_read(got, "value count", "(case %" PRId64 ")",
                                 case_no);
        }
        if (valcount < 0 || valcount > max_values) {
            return io::fail("value count %d outside 0 to %d (case %" PRId64 ")",
                            valcount, max_values, case_no);
        }
        std::size_t read = 0;
        got = io::read_ints(values, static_cast<std::size_t>(valcount), &read);
        if (got == io::Got::end) {
            break; // a case cut short gets no answer
        }
        if (got != io::Got::value) {
            return io::fail_read(got, "value", "(case %" PRId64 ")", case_no);
        }
        std::int32_t i = 0;
        std::qsort(values, static_cast<std::size_t>(valcount), sizeof values[0],
                   sort_function);
        sums[0] = 0;
#pragma GCC unroll 4
        for (i = 0; i < valcount; ++i) {
            sums[i + 1] = sums[i] + static_cast<std::uint32_t>(values[i]);
        }
        // Candidates from the smallest value up; the first total greater
        // than best ends the scan. A total is the 32-bit wrapped sum of
        // every |v - x|, where the distance itself is formed in 32 bits: a
        // true distance of 2^31 or more wraps to 2^32 minus itself, so it
        // counts as minus the distance. Those far values form a prefix
        // [0, low) and a suffix [high, valcount) of the sorted values, and
        // both bounds only move up as the candidate x grows, so each total
        // costs a few steps instead of a pass over the case.
        std::int32_t best = start_best;
        std::int32_t low = 0;
        std::int32_t high = 0;
        for (i = 0; i < valcount; ++i) {
            const std::int64_t x = values[i];
            while (low < i && values[low] <= x - half_range) {
                ++low;
            }
            while (high < valcount && values[high] < x + half_range) {
                ++high;
            }
            const std::uint32_t ux = static_cast<std::uint32_t>(x);
            // Below x: near values add x - v, far ones v - x; above x: near
            // values add v - x, far ones x - v. That is x taken this many
            // times, plus the signed sums of the values of each stretch.
            const std::int32_t times =
                (i - low) - low - (high - i) + (valcount - high);
            const std::uint32_t total = static_cast<std::uint32_t>(times) * ux +
                                        sums[low] - (sums[i] - sums[low]) +
                                        (sums[high] - sums[i]) -
                                        (sums[valcount] - sums[high]);
            if (static_cast<std::int32_t>(total) > best) {
                break;
            }
            best = static_cast<std::int32_t>(total);
        }
        io::put_int(best, '\n');
        --cases;
    }
    return io::finish();
}
