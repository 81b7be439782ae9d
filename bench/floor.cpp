// The floor the filters are measured against: a pass that reads its input
// with read(2) in blocks of 64 KiB and adds up every byte, the least work a
// program that looks at each byte once can do. Reads the files named, or
// standard input when none is; writes the sum, so that no byte goes unread.

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

unsigned char block[1 << 16];

// Adds every byte of descriptor fd to *sum; false on a read error.
bool add_bytes(int fd, std::uint64_t* sum)
{
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            return false;
        }
        std::uint64_t total = 0;
        for (ssize_t k = 0; k < got; ++k) {
            total += block[k];
        }
        *sum += total;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t sum = 0;
    bool ok = argc > 1 || add_bytes(0, &sum);
    for (int k = 1; k < argc; ++k) {
        const int fd = ::open(argv[k], O_RDONLY);
        ok = fd >= 0 && add_bytes(fd, &sum) && ok;
        if (fd >= 0) {
            ::close(fd);
        }
    }
    std::printf("%llu\n", static_cast<unsigned long long>(sum));
    return ok ? 0 : 1;
}
