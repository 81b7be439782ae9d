// libFuzzer entry for the filters: runs a program's main, compiled in under
// the name filter_main (-Dmain=filter_main), on each input as its standard
// input, inside one process. The program's source, FILTER_SOURCE, is
// included here, so that program and harness are one translation unit, as a
// program is on its own: the layer's buffers have internal linkage, and a
// second unit would get buffers of its own. The input goes into a memory file
// that is opened afresh on fd 0 before each run, and the input/output layer
// starts from scratch, so the program reads it as it would a real stdin. Output
// goes to /dev/null, unless FUZZ_SHOW_OUTPUT is set (to see that each run
// reads its own input).

#include "common/io.h"

#define FILTER_QUOTED(path) #path
#define FILTER_INCLUDE(path) FILTER_QUOTED(path)
#include FILTER_INCLUDE(FILTER_SOURCE)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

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
    // A fresh open of the memory file on fd 0, at offset 0.
    if (std::freopen(input_path, "r", stdin) == nullptr) {
        std::abort();
    }
    io::detail::reset();
    static char name[] = "filter";
    char* argv[] = {name, nullptr};
    filter_main(1, argv);
    return 0;
}
