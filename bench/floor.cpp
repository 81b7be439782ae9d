// The floor the filters are measured against: a pass that reads standard
// input with read(2) in blocks of 64 KiB and adds up every byte, the least
// work a program that looks at each byte once can do. It is fed as the
// program it is compared with is fed (a file or a pipe on standard input).
// With --write N it also writes N bytes to standard output, a block after
// each block read and the rest at the end, as a filter that answers about
// as much as it reads writes its answers. The sum goes last, so that no
// byte goes unread.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

unsigned char block[1 << 16];
const unsigned char blank[1 << 16] = {};

// Writes up to most of the *left bytes still to write, a block a call;
// false on a write error.
bool write_some(std::uint64_t* left, std::uint64_t most)
{
    std::uint64_t size = *left < most ? *left : most;
    while (size > 0) {
        const ssize_t put =
            ::write(1, blank, size < sizeof blank ? size : sizeof blank);
        if (put <= 0) {
            return false;
        }
        size -= static_cast<std::uint64_t>(put);
        *left -= static_cast<std::uint64_t>(put);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t left = 0;
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        left = std::strtoull(argv[2], nullptr, 10);
    } else if (argc != 1) {
        std::fputs("usage: floor [--write N] < INPUT\n", stderr);
        return 2;
    }
    std::uint64_t sum = 0;
    for (;;) {
        const ssize_t got = ::read(0, block, sizeof block);
        if (got < 0) {
            std::perror("floor: read");
            return 1;
        }
        if (got == 0) {
            break;
        }
        std::uint64_t total = 0;
        for (ssize_t k = 0; k < got; ++k) {
            total += block[k];
        }
        sum += total;
        if (!write_some(&left, sizeof blank)) {
            std::perror("floor: write");
            return 1;
        }
    }
    if (!write_some(&left, left)) {
        std::perror("floor: write");
        return 1;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(sum));
    return 0;
}
