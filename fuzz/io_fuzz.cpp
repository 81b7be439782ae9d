// libFuzzer entry for the shared input/output layer: each input is read
// through the layer as standard input (a memory file on fd 0) and through
// fscanf on fmemopen, as integers ("%ld", out of 32 bits being out of
// range), as reals ("%lf"), as tokens ("%15s") and mixed. Any difference in
// the verdict, the value, the bytes consumed or the line where a value
// starts aborts, after a description on stderr.
//
// The first byte steers: with bit 2 clear the rest of the input is a
// memory file, and the layer's offset and give_back are checked; with it
// set the rest arrives in packets of 1 + (byte >> 3) bytes, one a read(2),
// so that values straddle read boundaries everywhere, and what stays unread
// at the end is checked. The byte also picks the kinds of the mixed reads,
// and the length of the runs in which a memory file is also read as
// integers at once (read_ints), against the same read one by one.

#include "tests/layer/io_oracle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/mman.h>

namespace {

using namespace io_oracle;

constexpr std::size_t max_reads = 64;

int input_fd = -1;

// Reads data through the layer and the C library, read i of kind
// kind_of(i); aborts after a description on stderr when they differ. piece
// 0 feeds data as a memory file, else in packets of piece bytes.
void compare(const std::string& data, std::size_t piece,
             const std::function<Kind(std::size_t)>& kind_of)
{
    const bool fed = piece == 0 ? feed_file(input_fd, data)
                                : feed_packets(data, [piece] { return piece; });
    if (!fed) {
        std::perror("io_fuzz");
        std::abort();
    }
    const std::string diff =
        compare_layer(data, max_reads, kind_of, piece == 0);
    if (!diff.empty()) {
        std::fprintf(stderr, "io_fuzz: %s\n", diff.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    input_fd = memfd_create("io-fuzz-stdin", 0);
    if (input_fd < 0) {
        std::perror("io_fuzz");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const unsigned control = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // A socket holds a few hundred packets before a send would wait.
    std::size_t piece = 0;
    if ((control & 4) != 0) {
        piece =
            std::max<std::size_t>(1 + (control >> 3), text.size() / 200 + 1);
    }
    compare(text, piece, [](std::size_t) { return Kind::integer; });
    compare(text, piece, [](std::size_t) { return Kind::real; });
    compare(text, piece, [](std::size_t) { return Kind::token; });
    if (piece == 0) {
        const std::string diff = compare_integer_runs(
            text,
            [&] {
                if (!feed_file(input_fd, text)) {
                    std::perror("io_fuzz");
                    std::abort();
                }
            },
            [control] { return 1 + (control >> 3); });
        if (!diff.empty()) {
            std::fprintf(stderr, "io_fuzz: integers in runs: %s\n",
                         diff.c_str());
            std::abort();
        }
    }
    compare(text, piece, [control](std::size_t i) {
        const unsigned pick = (control * 2654435761U) >> ((i % 8) * 3);
        return pick % 3 == 0   ? Kind::integer
               : pick % 3 == 1 ? Kind::real
                               : Kind::token;
    });
    return 0;
}
