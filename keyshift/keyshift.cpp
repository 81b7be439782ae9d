// keyshift: undoes typing with the hands one key too far to the right.
// Reads lines of any bytes to the end of input. Writes each line upper-cased,
// every key replaced by its left neighbour on a US keyboard; a zero byte ends
// its line's text, and every line, the last one too, ends with a newline.

#include "common/io.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The byte written for each byte of an upper-cased line: byte[b] is the key
// to the left of b. Every byte no row lists maps to itself, the newline
// included.
struct Keymap {
    unsigned char byte[256];
};

constexpr Keymap make_keymap()
{
    // Each keyboard row from its first key on; a key types as its left
    // neighbour.
    constexpr const char* rows[] = {"`1234567890-=", "QWERTYUIOP[]\\",
                                    "ASDFGHJKL;'", "ZXCVBNM,./"};
    Keymap map{};
    for (std::size_t b = 0; b < 256; ++b) {
        map.byte[b] = static_cast<unsigned char>(b);
    }
    for (const char* row : rows) {
        for (std::size_t k = 1; row[k] != '\0'; ++k) {
            map.byte[static_cast<unsigned char>(row[k])] =
                static_cast<unsigned char>(row[k - 1]);
        }
    }
    return map;
}

// Returns upper, which holds text[0, n) with its letters a to z upper-cased
// and a zero after it; text holds no zero byte. Lines are not limited in
// length, so a block of input, not a line, is what upper must hold.
const unsigned char* strupper(const unsigned char* text, std::size_t n)
{
    static unsigned char upper[io::in_capacity + 1];
    // Without a branch, so that the loop runs on many bytes at once.
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = text[i];
        upper[i] = static_cast<unsigned char>(
            c - (static_cast<unsigned char>(c - 'a') < 26 ? 32 : 0));
    }
    upper[n] = '\0';
    return upper;
}

// keymap for two bytes at once: the entry of two bytes as they stand in
// memory holds their two mapped bytes in the same order. Filling it costs
// about what it saves on 300 KiB of input, so main fills it once 256 KiB
// have come.
std::uint16_t pair_map[1 << 16];

void fill_pair_map(const Keymap& keymap)
{
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const unsigned char in[2] = {static_cast<unsigned char>(first),
                                         static_cast<unsigned char>(second)};
            const unsigned char mapped[2] = {keymap.byte[first],
                                             keymap.byte[second]};
            std::uint16_t key = 0;
            std::memcpy(&key, in, 2);
            std::memcpy(&pair_map[key], mapped, 2);
        }
    }
}

constexpr const char* usage =
    "Usage: keyshift [--help | --version] < input\n"
    "Reads lines of any bytes to the end of input. Writes each line\n"
    "upper-cased, every key replaced by its left neighbour on a US keyboard;\n"
    "a zero byte ends its line's text.\n"
    "\n"
    "Example:\n"
    "  $ printf 'JR;;P EPT;F\\nqwerty\\n' | keyshift\n"
    "  HELLO WORLD\n"
    "  QQWERT\n"
    "\n"
    "See man keyshift for the format, limits and diagnostics.\n";

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "keyshift", usage);
    static constexpr Keymap keymap = make_keymap();
    // Newlines map to themselves, so text runs through the map across line
    // ends; only a zero byte needs the lines: from it to the next newline
    // nothing is written. The mapped form of a block never outgrows it.
    const unsigned char* in = nullptr;
    static unsigned char out[io::in_capacity];
    bool skipping = false;     // inside a line, after its zero byte
    unsigned char last = '\n'; // the last byte read; a newline before any
    std::size_t got = 0;
    std::size_t read = 0; // bytes of input so far
    bool pairs = false;   // whether pair_map is filled
    while ((got = io::read_block(&in)) > 0) {
        read += got;
        if (!pairs && read >= std::size_t{256} << 10) {
            fill_pair_map(keymap);
            pairs = true;
        }
        const unsigned char* at = in;
        const unsigned char* const end = in + got;
        unsigned char* put = out;
        while (at < end) {
            const std::size_t left = static_cast<std::size_t>(end - at);
            if (skipping) {
                const void* newline = std::memchr(at, '\n', left);
                if (newline == nullptr) {
                    break;
                }
                at = static_cast<const unsigned char*>(newline);
                skipping = false;
                continue;
            }
            const void* zero = std::memchr(at, '\0', left);
            const unsigned char* stop =
                zero == nullptr ? end : static_cast<const unsigned char*>(zero);
            const std::size_t n = static_cast<std::size_t>(stop - at);
            const unsigned char* const upper = strupper(at, n);
            std::size_t i = 0;
            // Two bytes a lookup, eight bytes a turn.
            for (; pairs && i + 8 <= n; i += 8) {
                for (std::size_t k = 0; k < 8; k += 2) {
                    std::uint16_t two = 0;
                    std::memcpy(&two, upper + i + k, 2);
                    __builtin_memcpy(put + i + k, &pair_map[two], 2);
                }
            }
            for (; i < n; ++i) {
                put[i] = keymap.byte[upper[i]];
            }
            put += n;
            at = stop;
            skipping = zero != nullptr;
        }
        last = in[got - 1];
        io::put_bytes(out, static_cast<std::size_t>(put - out));
    }
    // A last line without a newline still gets one. A read error is
    // reported after every byte read before it, written as it came, as tr
    // would: a line cut short by it gets no newline, so it does not pass for
    // a whole one.
    if (last != '\n' && !io::read_failed()) {
        io::put_char('\n');
    }
    return io::finish();
}
