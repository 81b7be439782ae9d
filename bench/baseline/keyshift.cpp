// Benchmark baseline, not part of the build: keyshift reading and writing
// one byte per library call (getchar, putchar).

#include <cstdio>
#include <cstring>

namespace {

char* strupper(const char* s)
{
    static char upper[272];
    std::size_t i = 0;
    for (; s[i] != '\0'; ++i) {
        upper[i] =
            s[i] >= 'a' && s[i] <= 'z' ? static_cast<char>(s[i] - 32) : s[i];
    }
    upper[i] = '\0';
    return upper;
}

} // namespace

int main()
{
    unsigned char keymap[256];
    for (int b = 0; b < 256; ++b) {
        keymap[b] = static_cast<unsigned char>(b);
    }
    const char* from = "1234567890-=WERTYUIOP[]\\SDFGHJKL;'XCVBNM,./";
    const char* to = "`1234567890-QWERTYUIOP[]ASDFGHJKL;ZXCVBNM,.";
    for (std::size_t k = 0; from[k] != '\0'; ++k) {
        keymap[static_cast<unsigned char>(from[k])] =
            static_cast<unsigned char>(to[k]);
    }
    char line[272];
    for (;;) {
        // A line as gets reads it: up to the newline, which is dropped.
        int c = std::getchar();
        if (c == EOF) {
            break;
        }
        std::size_t n = 0;
        while (c != EOF && c != '\n') {
            if (n == 271) {
                return 1; // longer than a line may be
            }
            line[n++] = static_cast<char>(c);
            c = std::getchar();
        }
        line[n] = '\0';
        std::strcpy(line, strupper(line));
        for (std::size_t i = 0; line[i] != '\0'; ++i) {
            std::putchar(keymap[static_cast<unsigned char>(line[i])]);
        }
        std::putchar('\n');
    }
    return 0;
}
