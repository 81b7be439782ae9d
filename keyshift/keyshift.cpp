// keyshift: undoes typing with the hands one key too far to the right.
// Reads lines of any bytes to the end of input. Writes each line upper-cased,
// every key replaced by its left neighbour on a US keyboard; a zero byte ends
// its line's text, and every line, the last one too, ends with a newline.

#include "common/io.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A piece of text handled at once: 271 bytes and a terminating zero.
constexpr std::size_t line_size = 272;

// Copies the zero-terminated string s into upper, lower-case letters
// turned into upper-case ones; s must fit into line_size bytes. The copy
// stays in static storage until the next call.
const char* strupper(const char* s)
{
    static char upper[line_size];
    const std::size_t n = std::strlen(s);
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    upper[n] = '\0';
    return upper;
}

// The map for two bytes at once, built from keymap: entry v holds the mapped
// pair of the two bytes that v holds, each in its own place.
std::uint16_t pairmap[65536];

// Appends the mapped form of text[0, n) to out: each piece of up to 271
// bytes goes through line and strupper, then through the map. text holds no
// zero byte. Returns the end of what was written.
unsigned char* shift(const unsigned char* text, std::size_t n,
                     unsigned char* out, const unsigned char* keymap,
                     char* line)
{
    while (n > 0) {
        const std::size_t piece = n < line_size - 1 ? n : line_size - 1;
        std::memcpy(line, text, piece);
        line[piece] = '\0';
        const char* upper = strupper(line);
        // Eight bytes a turn, a pair a lookup; each pair goes back to the
        // place it came from, whatever the byte order of the machine.
        std::size_t i = 0;
        for (; i + 8 <= piece; i += 8) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, upper + i, 8);
            std::uint64_t mapped = 0;
            for (unsigned k = 0; k < 64; k += 16) {
                mapped |= std::uint64_t{pairmap[(bytes >> k) & 0xFFFF]} << k;
            }
            // Eight bytes inside out by construction, copied inline: the
            // checked memcpy of _FORTIFY_SOURCE=3 would call the library
            // for every word.
            __builtin_memcpy(out + i, &mapped, 8);
        }
        for (; i < piece; ++i) {
            out[i] = keymap[static_cast<unsigned char>(upper[i])];
        }
        out += piece;
        text += piece;
        n -= piece;
    }
    return out;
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
    // Each keyboard row from its first key on; a key types as its left
    // neighbour. Every byte not listed maps to itself.
    static const char* const rows[] = {"`1234567890-=", "QWERTYUIOP[]\\",
                                       "ASDFGHJKL;'", "ZXCVBNM,./"};
    unsigned char keymap[256];
    for (std::size_t b = 0; b < 256; ++b) {
        keymap[b] = static_cast<unsigned char>(b);
    }
    for (const char* row : rows) {
        for (std::size_t k = 1; row[k] != '\0'; ++k) {
            keymap[static_cast<unsigned char>(row[k])] =
                static_cast<unsigned char>(row[k - 1]);
        }
    }
    for (std::size_t first = 0; first < 256; ++first) {
        for (std::size_t second = 0; second < 256; ++second) {
            const unsigned char pair[2] = {static_cast<unsigned char>(first),
                                           static_cast<unsigned char>(second)};
            const unsigned char mapped[2] = {keymap[first], keymap[second]};
            std::uint16_t v = 0;
            std::memcpy(&v, pair, 2);
            std::memcpy(&pairmap[v], mapped, 2);
        }
    }

    // Newlines map to themselves, so text runs through the map across line
    // ends; only a zero byte needs the lines: from it to the next newline
    // nothing is written. The mapped form of a block never outgrows it.
    char line[line_size];
    const unsigned char* in = nullptr;
    static unsigned char out[io::in_capacity];
    bool skipping = false;   // inside a line, after its zero byte
    unsigned char last = 10; // the last byte read; a newline before any
    std::size_t got = 0;
    while ((got = io::read_block(&in)) > 0) {
        const unsigned char* at = in;
        const unsigned char* const end = in + got;
        unsigned char* put = out;
        while (at < end) {
            const std::size_t left = static_cast<std::size_t>(end - at);
            if (skipping) {
                const void* newline = std::memchr(at, 10, left);
                if (newline == nullptr) {
                    break;
                }
                at = static_cast<const unsigned char*>(newline);
                skipping = false;
                continue;
            }
            const void* zero = std::memchr(at, 0, left);
            const unsigned char* stop =
                zero == nullptr ? end : static_cast<const unsigned char*>(zero);
            put = shift(at, static_cast<std::size_t>(stop - at), put, keymap,
                        line);
            at = stop;
            if (zero != nullptr) {
                skipping = true;
            }
        }
        last = in[got - 1];
        io::put_bytes(out, static_cast<std::size_t>(put - out));
    }
    // A last line without a newline still gets one. A read error is
    // reported after every byte read before it, written as it came, as tr
    // would: a line cut short by it gets no newline, so it does not pass for
    // a whole one.
    if (last != 10 && !io::read_failed()) {
        io::put_char(10);
    }
    return io::finish();
}
