// libFuzzer entry for the filters: runs a program's main, compiled in under
// the name filter_main (-Dmain=filter_main), on each input as its standard
// input, inside one process. The input goes into a memory file that is
// opened afresh as stdin before each run, so stdio and iostreams read it as
// they would a real stdin. Output goes to /dev/null, unless
// FUZZ_SHOW_OUTPUT is set (to see that each run reads its own input).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <sys/mman.h>
#include <unistd.h>

int filter_main();

namespace {
int input_fd = -1;
char input_path[64];
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    input_fd = memfd_create("fuzz-stdin", 0);
    std::snprintf(input_path, sizeof input_path, "/proc/self/fd/%d", input_fd);
    const bool show = std::getenv("FUZZ_SHOW_OUTPUT") != nullptr;
    const int null_fd = open("/dev/null", O_WRONLY);
    if (input_fd < 0 || null_fd < 0 || (!show && dup2(null_fd, 1) < 0)) {
        std::perror("stdin_harness");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size)
{
    if (ftruncate(input_fd, 0) != 0 ||
        pwrite(input_fd, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    // A fresh open of the memory file on fd 0: new offset, empty buffer,
    // no end-of-file flag. Rewinding the old one is not enough: stdio may
    // serve a seek back from the stale buffer.
    if (std::freopen(input_path, "r", stdin) == nullptr) {
        std::abort();
    }
    // An unsynced std::cin reads fd 0 through a buffer of its own.
    std::cin.clear();
    std::cin.rdbuf()->pubseekpos(0);
    filter_main();
    std::fflush(stdout);
    std::cout.clear();
    std::cout.flush();
    return 0;
}
