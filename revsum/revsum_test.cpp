// revsum: reverse-and-add, run as a real binary on exact stdin bytes.

#include "check.h"

// The worked cases: one step at least, leading zeros kept, long runs.
TEST(Answers, WorkedCases)
{
    const Case cases[] = {
        {"one per line", "7\n0\n1\n5\n10\n195\n89\n0010\n",
         "1 0\n1 2\n2 11\n1 11\n4 9339\n24 8813200023188\n1 0110\n"},
        {"a palindrome still takes a step", "1 121", "1 242\n"},
        {"tokens split by any white space", " 2\t\r\n\n195   5 ",
         "4 9339\n2 11\n"},
        {"no count, no output", "0\n5\n", ""},
        {"negative count, no output", "-3\n5\n", ""},
        {"empty input", "", ""},
        {"trailing zeros become leading zeros", "1\n100\n", "1 101\n"},
    };
    check_cases(cases);
}

// Operands of the full 9998 digits are handled; the sum takes the 9999th.
TEST(Answers, LongestOperand)
{
    check_case({"9998 ones", "1\n" + std::string(9998, '1') + "\n",
                "1 " + std::string(9998, '2') + "\n"});
    check_case({"top column carries into digit 9999",
                "1\n9" + std::string(9996, '0') + "2\n",
                "1 11" + std::string(9995, '0') + "11\n"});
}

// A number of each length from 1 to past 16 digits, one with a letter at
// each of those places, and one at each place up to 20 bytes before the
// end of the first 64 KiB block read, cut by it or not: each is read, or
// refused, the same wherever it stands.
TEST(Answers, EveryLengthAndPlace)
{
    std::string ones;
    std::string twos;
    for (int n = 1; n <= 18; ++n) {
        ones += std::string(static_cast<std::size_t>(n), '1') + "\n";
        twos += "1 " + std::string(static_cast<std::size_t>(n), '2') + "\n";
    }
    check_case({"every length", "18\n" + ones, twos});
    for (std::size_t at = 0; at < 18; ++at) {
        std::string token(18, '1');
        token[at] = 'x';
        check_case({"a letter in one place",
                    "2\n5\n" + token.substr(0, at + 1 + at % 2) + "\n",
                    "2 11\n", 1, "not a digit (case 2)"});
    }
    constexpr std::size_t block = 65536;
    for (std::size_t cut = 0; cut <= 20; ++cut) {
        const std::string head = "2\n5";
        const std::string input =
            head + std::string(block - head.size() - cut, ' ') + "195\n";
        check_case({"a number at the end of a block", input, "2 11\n4 9339\n"});
    }
}

// Bad input: earlier answers are written in full, then one diagnostic.
TEST(BadInput, Diagnosed)
{
    const Case cases[] = {
        {"token of 9999 digits", "2\n5\n" + std::string(9999, '1') + "\n",
         "2 11\n", 1, "longer than 9998 characters (case 2)"},
        {"token far beyond the capacity",
         "1\n" + std::string(100000, '7') + "\n", "", 1, "(case 1)"},
        {"letter in a number", "3\n1\n12a\n5\n", "1 2\n", 1,
         "not a digit (case 2)"},
        {"sign in a number", "1\n-5\n", "", 1, "not a digit (case 1)"},
        {"count is not a number", "x\n5\n", "", 1, "case count"},
        {"count that is 1 in its low 32 bits", "4294967297\n5\n5\n", "", 1,
         "case count out of range"},
        {"count below the 32-bit range", "-2147483649\n5\n", "", 1,
         "case count out of range"},
    };
    check_cases(cases);
}

// A diagnostic names the input line where the offending token starts,
// counted over every line break before it, blank lines included.
TEST(BadInput, NamesTheLine)
{
    const ExactCase cases[] = {
        {"count on the first line", "x\n5\n", "", 1,
         "revsum: line 1: case count is not a number\n"},
        {"count after blank lines", "\n\n 4294967296\n5\n", "", 1,
         "revsum: line 3: case count out of range\n"},
        {"letter on the fourth line", "2 5\n\n\n12a\n", "2 11\n", 1,
         "revsum: line 4: number holds a character that is not a digit "
         "(case 2)\n"},
        {"overlong token", "1\n\n" + std::string(10000, '1') + "\n", "", 1,
         "revsum: line 3: number longer than 9998 characters (case 1)\n"},
        {"no palindrome", "2\n5\n\n196\n", "2 11\n", 1,
         "revsum: line 4: sum reached 9999 digits without a palindrome "
         "after 24092 steps (case 2)\n"},
    };
    check_exact_cases(cases);
}

// 196 never reaches a palindrome: the run stops when the sum fills the
// capacity, after the answers before it, and quickly.
TEST(BadInput, CapacityStopsEndlessCase)
{
    RunResult r = run("3\n5\n196\n10\n", 10.0);
    EXPECT_EQ(r.out, "2 11\n");
    expect_diagnostic(r, 1, "9999 digits without a palindrome");
    EXPECT_NE(r.err.find("(case 2)"), std::string::npos) << r.err;
}

// Input that ends early ends quietly after the last complete answer.
TEST(EarlyEnd, Quiet)
{
    const Case cases[] = {
        {"fewer numbers than counted", "4\n1\n5\n", "1 2\n2 11\n"},
        {"count only", "3", ""},
        {"only white space", " \n\t\n", ""},
    };
    check_cases(cases);
}
