// Benchmark baseline, not part of the build: mindist with the direct
// candidate scan, each candidate's total summed over all values.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Reads a case count, then per case a value count of 0 to 512 and that many values, and prints the
// smallest total distance from one value to all of them. qsort orders the values with
// sort_function, then candidates are tried in ascending order; a missing or bad count or value
// ends the run with status 1.
int sort_function(const void* a, const void* b)
{
    const std::int32_t x = *static_cast<const std::int32_t*>(a);
    const std::int32_t y = *static_cast<const std::int32_t*>(b);
    return static_cast<int>(static_cast<std::uint32_t>(x) -
                            static_cast<std::uint32_t>(y));
}

} // namespace

int main()
{
    std::int32_t cases = 0;
    if (std::scanf("%d", &cases) != 1) {
        return 0;
    }
    std::int32_t values[512];
    while (cases > 0) {
        std::int32_t valcount = 0;
        if (std::scanf("%d", &valcount) != 1 || valcount < 0 ||
            valcount > 512) {
            return 1;
        }
        for (std::int32_t i = 0; i < valcount; ++i) {
            if (std::scanf("%d", &values[i]) != 1) {
                return 1;
            }
        }
        std::qsort(values, static_cast<std::size_t>(valcount), 4,
                   sort_function);
        std::int32_t best = 150000000;
        for (std::int32_t i = 0; i < valcount; ++i) {
            std::uint32_t total = 0;
            for (std::int32_t j = 0; j < valcount; ++j) {
                std::uint32_t d = static_cast<std::uint32_t>(values[j]) -
                                  static_cast<std::uint32_t>(values[i]);
                if (static_cast<std::int32_t>(d) < 0) {
                    d = 0U - d;
                }
                total += d;
            }
            // Over sorted values the totals fall and then rise, so the first total above best ends
            // the scan; for example, 1 2 10 gives 10, then 9, then 17, which stops the scan with
            // 9.
            if (static_cast<std::int32_t>(total) > best) {
                break;
            }
            best = static_cast<std::int32_t>(total);
        }
        std::printf("%d\n", best);
        --cases;
    }
    return 0;
}
