// keyshift: keys shifted one to the left, run as a real binary on exact
// bytes.

#include "check.h"

namespace {

// n copies of s.
std::string repeat(const std::string& s, std::size_t n)
{
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

} // namespace

// The worked lines, and the line structure: every line read gives one line
// written, the last one too.
TEST(Answers, WorkedLines)
{
    const Case cases[] = {
        {"letter rows and the semicolon key", "JR;;P\n", "HELLO\n"},
        {"lower case, no final newline", "jr;;p", "HELLO\n"},
        {"Q maps to itself", "qwerty\n", "QQWERT\n"},
        {"number row", "1234567890-=\n", "`1234567890-\n"},
        {"first keys and space", "QAZ `\n", "QAZ `\n"},
        {"empty input", "", ""},
        {"empty line", "\n", "\n"},
        {"empty lines kept", "\n\nO\n\n", "\n\nI\n\n"},
        {"several lines", "JR;;P\nE\bR\n", "HELLO\nW\bE\n"},
    };
    check_cases(cases);
}

// Every key of the four rows, and what maps to itself: the shifted
// symbols, control bytes and the bytes 0x80 to 0xFF.
TEST(Answers, WholeKeyboard)
{
    const Case cases[] = {
        {"number row", "`1234567890-=\n", "``1234567890-\n"},
        {"top row", "qwertyuiop[]\\\n", "QQWERTYUIOP[]\n"},
        {"top row upper case", "QWERTYUIOP[]\\\n", "QQWERTYUIOP[]\n"},
        {"middle row", "asdfghjkl;'\n", "AASDFGHJKL;\n"},
        {"bottom row", "zxcvbnm,./\n", "ZZXCVBNM,.\n"},
        {"shifted symbols", "~!@#$%^&*()_+{}|:\"<>?\n",
         "~!@#$%^&*()_+{}|:\"<>?\n"},
        {"control bytes", "\t\x01\x1b\x7f\v\f\n", "\t\x01\x1b\x7f\v\f\n"},
        {"CR stays", "w\r\ne\r", "Q\r\nW\r\n"},
        {"high bytes unchanged, not upper-cased", "\x80\xe1\xf7\xff\xc1w\xb2\n",
         "\x80\xe1\xf7\xff\xc1Q\xb2\n"},
    };
    check_cases(cases);
}

// A zero byte ends its line's text: the rest of that line is dropped, the
// newline is written, and the next line is whole.
TEST(Answers, ZeroByteEndsLine)
{
    const Case cases[] = {
        {"zero inside a line", "jr;;p\0xyz\nw\n"s, "HELLO\nQ\n"},
        {"zero first", "\0abc\nr\n"s, "\nE\n"},
        {"zero alone", "\0"s, "\n"},
        {"zero at the end, no newline", "ab\0"s, "AV\n"},
        {"zeros on several lines", "a\0\0b\n\0\nc\0d"s, "A\n\nX\n"},
        {"newline right after zero", "e\0\n\n"s, "W\n\n"},
    };
    check_cases(cases);
}

// Lines far beyond 271 bytes are mapped in full, at every length around 271
// bytes, the eight bytes mapped a turn and the block size, and the zero rule
// holds across blocks.
TEST(Answers, LongLines)
{
    for (std::size_t length :
         {270u, 271u, 272u, 542u, 543u, 65535u, 65536u, 65537u, 200001u}) {
        std::string in, out;
        for (std::size_t i = 0; i < length; ++i) {
            in += "jr;;p"[i % 5];
            out += "HELLO"[i % 5];
        }
        check_case({"one long line", in + "\nw\n", out + "\nQ\n"});
        check_case({"long line without newline", in, out + "\n"});
    }
    check_case({"a line of 1 MB", repeat("jr;;p1", 175000) + "\n",
                repeat("HELLO`", 175000) + "\n"});
    check_case(
        {"zero in a long line, rest spans blocks",
         std::string(70000, 'a') + '\0' + std::string(140000, 'b') + "\nx",
         std::string(70000, 'A') + "\nZ\n"});
    check_case({"zero just before a block boundary",
                std::string(65535, 'k') + '\0' + "kk\nk\n",
                std::string(65535, 'J') + "\nJ\n"});
    check_case({"newline at a block boundary after a zero",
                "s\0"s + std::string(65534, 's') + "\ns\n", "A\nA\n"});
}

// A write error is reported once, with status 1, whether it shows while
// writing or at the final flush.
TEST(BadOutput, WriteError)
{
    expect_diagnostic(
        run_into_full_device("abc\n"), 1,
        "cannot write standard output: No space left on device\n");
    expect_diagnostic(
        run_into_full_device(std::string(300000, 'q')), 1,
        "cannot write standard output: No space left on device\n");
}
