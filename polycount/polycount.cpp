// polycount: central polygonal numbers, n(n + 1)/2 + 1.
// Reads integers n up to the first negative one. Writes one line per n of 0
// or more: its central polygonal number as a 64-bit unsigned value.

#include <cctype>
#include <cstdint>
#include <iostream>
#include <limits>

namespace {

// Answers wait in the output buffer while more input is already at hand, and
// are flushed just before a read would have to wait for more: piped input
// costs no write per line, yet an answer to a number typed at a terminal
// shows before the program waits for the next. White space in hand is
// skipped first (the extraction would skip it anyway), so a line break
// left after the last number does not count as input at hand.
void flush_before_wait()
{
    std::streambuf* in = std::cin.rdbuf();
    while (in->in_avail() > 0 &&
           std::isspace(static_cast<unsigned char>(in->sgetc())) != 0) {
        in->sbumpc();
    }
    if (in->in_avail() <= 0) {
        std::cout.flush();
    }
}

} // namespace

int main()
{
    // Nothing here uses C stdio, and the streams need not wait on each other.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);

    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    std::int32_t num = 0;
    for (long count = 1;; ++count) {
        flush_before_wait();
        // A failed extraction stores 0, or the nearer limit when the number
        // is out of range; one that finds no number at all stores nothing.
        num = 0;
        std::cin >> num;
        if (std::cin.fail()) {
            if (num == lowest || num == highest) {
                std::cout.flush();
                std::cerr << "polycount: number outside the 32-bit range "
                          << "(number " << count << ")\n";
                return 1;
            }
            // The input ends (also in the middle of a sign) before a
            // negative number came: every answer is out.
            if (std::cin.eof()) {
                break;
            }
            std::cout.flush();
            std::cerr << "polycount: input is not a number (number " << count
                      << ")\n";
            return 1;
        }
        if (num < 0) {
            break;
        }
        // n + 1 is formed in 64 bits, so 2147483647 gets its true answer.
        std::uint64_t answer = static_cast<std::uint64_t>(num);
        answer *= static_cast<std::uint64_t>(num) + 1;
        answer >>= 1;
        answer += 1;
        std::cout << answer << '\n';
    }
    if (!std::cout.flush()) {
        std::cerr << "polycount: cannot write standard output\n";
        return 1;
    }
    return 0;
}
