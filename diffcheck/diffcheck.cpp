// diffcheck: are the differences of neighbours exactly 1 to n - 1?
// Reads cases to the end of input: a count n, then n integers.
// Writes "Jolly" or "Not jolly" per case.

#include "common/io.h"

#include <cstdint>

namespace {

// A case holds at most 3005 values; their neighbours' differences are
// counted in as many counters, indexed by the difference.
constexpr std::int32_t capacity = 3005;

constexpr const char* usage =
    "Usage: diffcheck [--help | --version] < input\n"
    "Reads cases to the end of input: a count n, then n integers. Writes\n"
    "\"Jolly\" when the differences of neighbours are exactly 1 to n - 1,\n"
    "\"Not jolly\" otherwise.\n"
    "\n"
    "Example:\n"
    "  $ printf '4 1 4 2 3\\n5 1 4 2 -1 6\\n' | diffcheck\n"
    "  Jolly\n"
    "  Not jolly\n"
    "\n"
    "See man diffcheck for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "diffcheck", usage);
    std::int32_t seqlen = 0;
    std::int32_t seq[capacity];
    std::int32_t diffcnt[capacity];
    for (std::int64_t case_no = 1;; ++case_no) {
        io::Got got = io::read_int(&seqlen);
        if (got == io::Got::end) {
            break;
        }
        if (got != io::Got::value) {
            return io::fail_read(got, "count", "(case %" PRId64 ")", case_no);
        }
        if (seqlen > capacity) {
            return io::fail("%d values exceed the capacity of %d (case %" PRId64
                            ")",
                            seqlen, capacity, case_no);
        }
        // Only the counters 0 to n - 1 are used by this case: a difference
        // of n or more is never read, so it is left unrecorded, and the
        // reset costs the case's length, not the capacity.
        for (std::int32_t k = 0; k < seqlen; ++k) {
            diffcnt[k] = 1;
        }
        // A count of 0 or below is followed by no values.
        std::size_t values = 0;
        got = io::read_ints(seq, seqlen > 0 ? std::size_t(seqlen) : 0, &values);
        if (got == io::Got::end) {
            break; // a case cut short by the end of input gets no verdict
        }
        if (got != io::Got::value) {
            return io::fail_read(got, "value", "(case %" PRId64 ", value %zu)",
                                 case_no, values + 1);
        }
        std::int32_t i = 0;
        // The true difference always fits 64 bits; one of n or more cannot
        // change the verdict, which reads only the counters 1 to n - 1.
#pragma GCC unroll 4
        for (i = 0; i + 1 < seqlen; ++i) {
            std::int64_t d = std::int64_t{seq[i]} - seq[i + 1];
            if (d < 0) {
                d = -d;
            }
            if (d < seqlen) {
                --diffcnt[d];
            }
        }
        // Every counter 1 to n - 1 is looked at, with no stop at the first
        // that is not 0: the verdict is the same, and their OR is taken
        // several counters a step.
        std::int32_t isperm = 1;
        std::int32_t others = 0;
        for (i = 1; i < seqlen; ++i) {
            others |= diffcnt[i];
        }
        if (others != 0) {
            isperm = 0;
        }
        if (isperm == 1 && seqlen != 0) {
            io::put_bytes("Jolly\n", 6);
        } else {
            io::put_bytes("Not jolly\n", 10);
        }
    }
    return io::finish();
}
