// mindist: the smallest total distance from one value of a list to all.
// Reads a case count; per case a value count and that many integers.
// Writes one line per case: the smallest total, capped at 150000000.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::int32_t max_values = 512;
// Every case starts from this best total, so it also caps every answer.
constexpr std::int32_t start_best = 150000000;
// Values this far apart or more have a difference outside the 32-bit signed
// range.
constexpr std::int64_t half_range = std::int64_t{1} << 31;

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

// Ascending order for qsort. Compares instead of subtracting: a difference
// overflows for values more than 2^31 apart and would misorder them.
int sort_function(const void* a, const void* b)
{
    const std::int32_t first = *static_cast<const std::int32_t*>(a);
    const std::int32_t second = *static_cast<const std::int32_t*>(b);
    return (first > second) - (first < second);
}

// Reports a count or value that cannot be read, with its case when it has
// one; returns the exit status.
int unreadable(Got got, const char* what, long case_no)
{
    std::fprintf(stderr, "mindist: %s %s", what,
                 got == got_text ? "is not a number" : "out of range");
    if (case_no > 0) {
        std::fprintf(stderr, " (case %ld)", case_no);
    }
    std::fputc('\n', stderr);
    return 1;
}

} // namespace

int main()
{
    std::int32_t cases = 0;
    Got got = readint(&cases);
    if (got == got_text || got == got_range) {
        return unreadable(got, "case count", 0);
    }
    std::int32_t values[max_values];
    // sums[k] is values[0] + ... + values[k - 1], wrapped to 32 bits.
    std::uint32_t sums[max_values + 1];
    for (long case_no = 1; got == got_number && cases > 0; ++case_no) {
        std::int32_t valcount = 0;
        got = readint(&valcount);
        if (got == got_end) {
            break; // the input ends early: every complete answer is out
        }
        if (got != got_number) {
            return unreadable(got, "value count", case_no);
        }
        if (valcount < 0 || valcount > max_values) {
            std::fprintf(stderr,
                         "mindist: value count %d outside 0 to %d "
                         "(case %ld)\n",
                         valcount, max_values, case_no);
            return 1;
        }
        std::int32_t i = 0;
        for (; i < valcount; ++i) {
            got = readint(&values[i]);
            if (got == got_end) {
                break;
            }
            if (got != got_number) {
                return unreadable(got, "value", case_no);
            }
        }
        if (got == got_end) {
            break; // a case cut short gets no answer
        }
        std::qsort(values, static_cast<std::size_t>(valcount), sizeof values[0],
                   sort_function);
        sums[0] = 0;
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
        std::printf("%d\n", best);
        --cases;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "mindist: cannot write standard output\n");
        return 1;
    }
    return 0;
}
