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
// at the end is checked. The byte also picks the kinds of the mixed reads.

#include "tests/io_oracle.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace io_oracle;

constexpr std::size_t max_reads = 64;

int input_fd = -1;

[[noreturn]] void differ(const std::string& data, std::size_t step, Kind kind,
                         const char* what, const Outcome& layer,
                         const Outcome& libc)
{
    std::fprintf(stderr,
                 "io_fuzz: read %zu (%s) of %s: %s differs\n"
                 "  layer: %s, token_line %" PRId64 "\n"
                 "  libc:  %s\n",
                 step + 1, kind_name(kind), escaped(data).c_str(), what,
                 describe(layer, kind).c_str(), io::token_line,
                 describe(libc, kind).c_str());
    std::abort();
}

void reset_layer(bool seekable)
{
    io::reset();
    io::in_seekable = seekable;
}

void fail_setup()
{
    std::perror("io_fuzz");
    std::abort();
}

// data as the layer's standard input: a memory file read from its start,
// or, when piece is not 0, a packet socket that gives piece bytes a read.
void feed(const std::string& data, std::size_t piece)
{
    if (piece == 0) {
        if (ftruncate(input_fd, 0) != 0 ||
            pwrite(input_fd, data.data(), data.size(), 0) !=
                static_cast<ssize_t>(data.size()) ||
            lseek(input_fd, 0, SEEK_SET) != 0 || dup2(input_fd, 0) != 0) {
            fail_setup();
        }
        reset_layer(true);
        return;
    }
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sv) != 0) {
        fail_setup();
    }
    for (std::size_t at = 0; at < data.size(); at += piece) {
        const std::size_t n = std::min(piece, data.size() - at);
        if (send(sv[1], data.data() + at, n, MSG_DONTWAIT) !=
            static_cast<ssize_t>(n)) {
            fail_setup();
        }
    }
    close(sv[1]);
    if (dup2(sv[0], 0) != 0) {
        fail_setup();
    }
    close(sv[0]);
    reset_layer(false);
}

// Reads data through both until the end of input or max_reads reads; the
// kind of read i is kind_of(i). piece as for feed.
template <typename KindOf>
void compare(const std::string& data, std::size_t piece, KindOf kind_of)
{
    feed(data, piece);
    std::string copy = data;
    std::FILE* f = fmemopen(copy.data(), copy.size(), "r");
    if (f == nullptr) {
        std::abort();
    }
    Lines lines(data);
    for (std::size_t step = 0; step < max_reads; ++step) {
        const Kind kind = kind_of(step);
        const long before = std::ftell(f);
        Outcome want = libc_read(f, kind, data);
        const Outcome got = layer_read(kind, piece == 0);
        if (piece != 0) {
            want.offset = got.offset; // a socket has no offset to compare
        }
        if (!same(got, want, kind)) {
            differ(data, step, kind, "the read", got, want);
        }
        if (want.got != io::got_end &&
            io::token_line !=
                lines.of_next_value(static_cast<std::size_t>(before))) {
            differ(data, step, kind, "token_line", got, want);
        }
        if (want.got == io::got_end) {
            break;
        }
    }
    const long stop = std::ftell(f);
    if (piece == 0) {
        io::give_back();
        if (lseek(0, 0, SEEK_CUR) != stop) {
            std::fprintf(stderr,
                         "io_fuzz: give_back left fd 0 at %ld, not %ld\n",
                         static_cast<long>(lseek(0, 0, SEEK_CUR)), stop);
            std::abort();
        }
    } else {
        // What the layer holds and what the socket still has is the rest.
        const std::string rest = unread_rest();
        if (rest != data.substr(static_cast<std::size_t>(stop))) {
            std::fprintf(stderr, "io_fuzz: %zu bytes left unread, not %zu\n",
                         rest.size(),
                         data.size() - static_cast<std::size_t>(stop));
            std::abort();
        }
    }
    std::fclose(f);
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
    compare(text, piece, [control](std::size_t i) {
        const unsigned pick = (control * 2654435761U) >> ((i % 8) * 3);
        return pick % 3 == 0   ? Kind::integer
               : pick % 3 == 1 ? Kind::real
                               : Kind::token;
    });
    return 0;
}
