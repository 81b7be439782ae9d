// letterfreq: ranks the letters of a text by how often they occur.
// Reads a leading integer (its value is not used), then any bytes to the end
// of input. Writes "L count" for every letter that occurs, upper and lower
// case together, by falling count and alphabetically among equal counts.

#include "common/io.h"

#include <cstddef>
#include <cstdint>

namespace {

// A letter's record. The count is 64 bits wide so that a letter met more
// than 2^31 - 1 times (an input of over 2 GiB) is still counted truly.
struct record {
    std::int32_t letter; // 0 for A up to 25 for Z
    std::int64_t count;
};

// Records 0 to 25 are the letters'; the rest are spare room, never used.
record his[32];

// Sorts records 0 to n - 1 of his by falling count: a bubble sort that stops
// after the first pass without an exchange. Equal counts are never exchanged,
// so records that start in alphabetical order stay so among equal counts.
void bbls(std::int32_t n)
{
    bool exchanged = true;
    for (std::int32_t p = 0; p < n - 1 && exchanged; ++p) {
        exchanged = false;
        for (std::int32_t j = 0; j <= n - p - 2; ++j) {
            if (his[j].count < his[j + 1].count) {
                const record held = his[j];
                his[j] = his[j + 1];
                his[j + 1] = held;
                exchanged = true;
            }
        }
    }
}

constexpr const char* usage =
    "Usage: letterfreq [--help | --version] < input\n"
    "Reads a leading integer (its value is not used), then any text to the\n"
    "end of input. Writes \"L count\" for every letter that occurs, upper\n"
    "and lower case together, by falling count and alphabetically among\n"
    "equal counts.\n"
    "\n"
    "Example:\n"
    "  $ printf '1\\nzzz aA Bb\\n' | letterfreq\n"
    "  Z 3\n"
    "  A 2\n"
    "  B 2\n"
    "\n"
    "See man letterfreq for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "letterfreq", usage);
    for (std::int32_t i = 0; i < 26; ++i) {
        his[i].letter = i;
    }
    // The leading integer is read and dropped, whatever the read met: it
    // takes only white space, a sign and decimal digits, never a letter, a
    // number of any length included, and takes nothing more when the input
    // does not start with a number.
    std::int32_t lines = 0;
    io::read_int(&lines);

    // Every byte value is tallied; the letters are picked out afterwards.
    // Four tables, used in turn, keep runs of one byte from queueing on a
    // single counter. Per-byte counts of one block fit in 32 bits.
    static_assert(io::in_capacity <= UINT32_MAX);
    const unsigned char* text = nullptr;
    std::int64_t total[256] = {};
    std::size_t got = 0;
    while ((got = io::read_block(&text)) > 0) {
        std::uint32_t tally[4][256] = {};
        std::size_t i = 0;
        for (; i + 4 <= got; i += 4) {
            ++tally[0][text[i]];
            ++tally[1][text[i + 1]];
            ++tally[2][text[i + 2]];
            ++tally[3][text[i + 3]];
        }
        for (; i < got; ++i) {
            ++tally[0][text[i]];
        }
        for (std::size_t b = 0; b < 256; ++b) {
            total[b] += tally[0][b] + tally[1][b] + tally[2][b] + tally[3][b];
        }
    }
    // Counts over text cut short by a read error are not the text's: no
    // table, only the error.
    if (io::read_failed()) {
        return io::finish();
    }

    for (std::int32_t i = 0; i < 26; ++i) {
        his[i].count = total['A' + i] + total['a' + i];
    }
    bbls(26);
    for (std::int32_t i = 0; i < 26; ++i) {
        if (his[i].count != 0) {
            io::put_char(static_cast<char>('A' + his[i].letter));
            io::put_char(' ');
            io::put_int(his[i].count, '\n');
        }
    }
    return io::finish();
}
