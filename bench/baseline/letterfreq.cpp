// Benchmark baseline, not part of the build: letterfreq reading one byte per
// library call (getchar).

#include <cstdint>
#include <cstdio>

namespace {

// Counts the letters of standard input, case folded, after a leading number that scanf reads and
// discards, then prints each letter that occurs with its count, largest count first. The table his
// holds a Record (letter index, count) per letter; bbls sorts it in place before main prints it.
struct Record {
    std::int32_t letter;
    std::int32_t count;
};
Record his[32];

void bbls(std::int32_t n)
{
    bool exchanged = true;
    for (std::int32_t p = 0; p < n - 1 && exchanged; ++p) {
        exchanged = false;
        for (std::int32_t j = 0; j <= n - p - 2; ++j) {
            // Only a strictly smaller count swaps, so letters with equal counts stay in
            // alphabetical order.
            if (his[j].count < his[j + 1].count) {
                const Record t = his[j];
                his[j] = his[j + 1];
                his[j + 1] = t;
                exchanged = true;
            }
        }
    }
}

} // namespace

int main()
{
    for (std::int32_t i = 0; i < 26; ++i) {
        his[i].letter = i;
    }
    long ignored = 0;
    static_cast<void>(std::scanf("%ld", &ignored));
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c >= 'a' && c <= 'z') {
            c -= 32;
        }
        if (c >= 'A' && c <= 'Z') {
            ++his[c - 65].count;
        }
    }
    bbls(26);
    for (std::int32_t i = 0; i < 26; ++i) {
        if (his[i].count != 0) {
            std::printf("%c %d\n", 65 + his[i].letter, his[i].count);
        }
    }
    return 0;
}
