// diffcheck: are the differences of neighbours exactly 1 to n - 1?
// Reads cases to the end of input: a count n, then n integers.
// Writes "Jolly" or "Not jolly" per case.

#include <cstdint>
#include <cstdio>

namespace {

// A case holds at most 3005 values; their neighbours' differences are
// counted in as many counters, indexed by the difference.
constexpr std::int32_t capacity = 3005;

// What a read of one integer met.
enum Got { got_number, got_end, got_text, got_range };

// Reads one integer as "%d" reads it, but into a long, so that a number
// beyond the 32-bit range is reported instead of being cut to its low bits
// (a number beyond even a long reads as the long's limit, out of range too).
// A sign cut off by the end of input counts as the end of input.
Got readint(std::int32_t* value)
{
    long wide = 0;
    const int got = std::scanf("%ld", &wide);
    if (got != 1) {
        return got == EOF || std::feof(stdin) != 0 ? got_end : got_text;
    }
    if (wide < INT32_MIN || wide > INT32_MAX) {
        return got_range;
    }
    *value = static_cast<std::int32_t>(wide);
    return got_number;
}

} // namespace

int main()
{
    std::int32_t seqlen = 0;
    std::int32_t seq[capacity];
    std::int32_t diffcnt[capacity];
    for (long case_no = 1;; ++case_no) {
        Got got = readint(&seqlen);
        if (got == got_end) {
            break;
        }
        if (got != got_number) {
            std::fprintf(stderr, "diffcheck: count %s (case %ld)\n",
                         got == got_text ? "is not a number" : "out of range",
                         case_no);
            return 1;
        }
        if (seqlen > capacity) {
            std::fprintf(stderr,
                         "diffcheck: %d values exceed the capacity of %d "
                         "(case %ld)\n",
                         seqlen, capacity, case_no);
            return 1;
        }
        for (std::int32_t& count : diffcnt) {
            count = 1;
        }
        // A count of 0 or below is followed by no values.
        std::int32_t i = 0;
        for (; i < seqlen; ++i) {
            got = readint(&seq[i]);
            if (got == got_end) {
                break;
            }
            if (got != got_number) {
                std::fprintf(
                    stderr, "diffcheck: value %s (case %ld, value %d)\n",
                    got == got_text ? "is not a number" : "out of range",
                    case_no, i + 1);
                return 1;
            }
        }
        if (i < seqlen) {
            break; // a case cut short by the end of input gets no verdict
        }
        // The true difference always fits 64 bits; one of 3005 or more has
        // no counter and cannot change the verdict, which reads only the
        // counters 1 to n - 1.
        for (i = 0; i + 1 < seqlen; ++i) {
            std::int64_t d = std::int64_t{seq[i]} - seq[i + 1];
            if (d < 0) {
                d = -d;
            }
            if (d < capacity) {
                --diffcnt[d];
            }
        }
        std::int32_t isperm = 1;
        for (i = 1; i < seqlen && isperm == 1; ++i) {
            if (diffcnt[i] != 0) {
                isperm = 0;
            }
        }
        std::fputs(isperm == 1 && seqlen != 0 ? "Jolly\n" : "Not jolly\n",
                   stdout);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "diffcheck: cannot write standard output\n");
        return 1;
    }
    return 0;
}
