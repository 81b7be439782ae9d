// letterfreq: letter counts ranked, run as a real binary on exact bytes.

#include "check.h"

#include <cstdint>

// The worked texts: ranking by count, ties alphabetical, both cases added.
TEST(Answers, WorkedCases)
{
    const Case cases[] = {
        {"hello world", "1\nHello World\n",
         "L 3\nO 2\nD 1\nE 1\nH 1\nR 1\nW 1\n"},
        {"upper and lower case add up", "2\naA\nBb\n", "A 2\nB 2\n"},
        {"ties alphabetical", "1\nba\n", "A 1\nB 1\n"},
        {"most frequent first", "1\nzzz a\n", "Z 3\nA 1\n"},
        {"the integer does not limit the lines", "1\nab\ncd\n",
         "A 1\nB 1\nC 1\nD 1\n"},
        {"no leading integer", "xyz", "X 1\nY 1\nZ 1\n"},
        {"empty input", "", ""},
        {"only the integer", "5\n", ""},
        {"no letters", "3\n12 + 7 = 19?\n\t\n", ""},
    };
    check_cases(cases);
}

// Only white space, a sign and digits belong to the leading integer; every
// letter counts wherever it stands, on the integer's own line too.
TEST(Answers, LeadingInteger)
{
    const Case cases[] = {
        {"text on the integer's line", "2 ab\nb", "B 2\nA 1\n"},
        {"letter right after the digits", "12abc", "A 1\nB 1\nC 1\n"},
        {"hexadecimal prefix is text", "0x1F", "F 1\nX 1\n"},
        {"negative integer", "  -5q", "Q 1\n"},
        {"sign without digits", "-e", "E 1\n"},
        {"integer far beyond 64 bits",
         "123456789012345678901234567890123456789 k\n", "K 1\n"},
        {"exponent is text", "1e5", "E 1\n"},
    };
    check_cases(cases);
}

// Every byte value can arrive: only A-Z and a-z count. Bytes 0x80 to 0xFF
// are no letters, not even those whose low seven bits spell one.
TEST(Answers, BinaryInput)
{
    const Case cases[] = {
        {"NUL and letters after it", "1\nab\0ba\0\0c"s, "A 2\nB 2\nC 1\n"},
        {"high bytes count nothing", "\xc1\xe1\xda\xfa\x80\xff"s, ""},
        {"letters after high bytes", "\xc8\xe9h\xffI"s, "H 1\nI 1\n"},
        {"CR line ends, no final newline", "1\r\nm\rn\rM", "M 2\nN 1\n"},
        {"bytes next to the letter ranges", "@[`{", ""},
    };
    check_cases(cases);

    // All 256 byte values once: each letter twice, from its two forms.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    std::string expected;
    for (char c = 'A'; c <= 'Z'; ++c) {
        expected += std::string(1, c) + " 2\n";
    }
    check_case({"every byte value", all, expected});
}

// The full ranking: 26 distinct counts, given in the reverse of their
// ranking, and ties among groups of letters.
TEST(Answers, Ranking)
{
    std::string text = "0\n";
    std::string expected;
    for (int k = 0; k < 26; ++k) {
        text += std::string(static_cast<std::size_t>(k + 1),
                            static_cast<char>('a' + k));
        text += '\n';
    }
    for (int k = 25; k >= 0; --k) {
        expected += std::string(1, static_cast<char>('A' + k)) + " " +
                    std::to_string(k + 1) + "\n";
    }
    check_case({"counts 1 to 26", text, expected});
    check_case({"ties keep alphabetical order among equal counts",
                "9\nqqq yyy bb zz a m k kkk\n",
                "K 4\nQ 3\nY 3\nB 2\nZ 2\nA 1\nM 1\n"});
}

// Counts that pass 2^31 - 1 are printed in full, not wrapped. The input is
// streamed, never held in memory.
TEST(Answers, CountBeyond32Bits)
{
    const std::string chunk(1 << 20, 'a');
    const std::uint64_t total = 2100ULL << 20; // 2100 MiB, all one letter
    const RunResult r = run_program_repeated(PROG_PATH, chunk, total, 300.0);
    EXPECT_EQ(r.out, "A 2202009600\n");
    expect_diagnostic(r, 0, "");
}

// A write error is reported once, with status 1.
TEST(BadOutput, WriteError)
{
    const RunResult r = run_into_full_device("1\nabc\n");
    expect_diagnostic(
        r, 1, "cannot write standard output: No space left on device\n");
}
