// bitcount: one-bits of the 16 lowest binary positions and of the decimal
// digits, run as a real binary.

#include "check.h"
#include "runs.h"

TEST(Answers, WorkedCases)
{
    const Case cases[] = {
        {"small numbers", "5\n0\n1\n9\n10\n265\n", "0 0\n1 1\n2 2\n2 1\n3 5\n"},
        {"sixteen bits", "1\n65535\n", "16 10\n"},
        {"bit 16 is not counted", "2\n65536\n131071\n", "0 10\n16 8\n"},
        {"leading zeros walked", "1\n007\n", "3 3\n"},
        {"15 characters", "1\n000000000000001\n", "1 1\n"},
        {"largest value", "2\n2147483647\n000002147483647\n", "16 16\n16 16\n"},
        {"several to a line", "3 8 88\t888\n", "1 1\n3 2\n6 3\n"},
        {"count 0", "0\n5\n", ""},
        {"no final newline", "1\n3", "2 2\n"},
        // The token's text ends at a zero byte, as a C string does.
        {"zero byte ends the digits", "2\n1\0x7\n5\n"s, "1 1\n2 2\n"},
    };
    check_cases(cases);
}

TEST(BadInput, Diagnosed)
{
    const Case cases[] = {
        {"16 characters", "2\n1\n0000000000000001\n", "1 1\n", 1,
         "number longer than 15 characters (number 2)"},
        {"far too long", "1\n" + std::string(1000, '1') + "\n", "", 1,
         "number longer than 15 characters (number 1)"},
        {"sign", "2\n3\n-5\n", "2 2\n", 1,
         "number holds a character that is not a digit (number 2)"},
        {"letter", "1\n1a\n", "", 1, "not a digit (number 1)"},
        {"byte above 127", "1\n1\xe9\n", "", 1, "not a digit (number 1)"},
        {"value above 2147483647", "2\n1\n2147483648\n", "1 1\n", 1,
         "number out of range (number 2)"},
        {"15 digits beyond 32 bits", "1\n999999999999999\n", "", 1,
         "number out of range (number 1)"},
        {"a letter after digits worth too much", "1\n99999999999999a\n", "", 1,
         "not a digit (number 1)"},
        // Taken in place, with bytes held well after them: the bytes next
        // to the digits end no number.
        {"colon after digits", "3\n1\n12:\n" + std::string(20, ' '), "1 1\n", 1,
         "not a digit (number 2)"},
        {"slash after digits", "3\n1\n123456789/\n" + std::string(20, ' '),
         "1 1\n", 1, "not a digit (number 2)"},
        {"negative count", "-1\n5\n", "", 1, "count is negative"},
        {"count is not a number", "x\n5\n", "", 1, "count is not a number"},
        {"count beyond the 32-bit range", "4294967296\n5\n", "", 1,
         "count out of range"},
        {"count below the 32-bit range", "-2147483649\n5\n", "", 1,
         "count out of range"},
    };
    check_cases(cases);
}

// Numbers in their common shape are taken many at a time; each row's
// numbers stand between two runs of 40 such numbers on lines of their own,
// so that every shape that ends such a run is met in the middle of the
// input, with many bytes after it.
std::string in_runs(int count, const std::string& numbers)
{
    return std::to_string(80 + count) + "\n" + run_of("12345\n") + numbers +
           run_of("12345\n");
}

// The lines of in_runs: those of the first run, then lines, then those of
// the second run when all comes out.
std::string run_lines(const std::string& lines, bool all = true)
{
    return run_of("6 7\n") + lines + (all ? run_of("6 7\n") : "");
}

TEST(Answers, AfterARun)
{
    const Case cases[] = {
        {"white space of every kind", in_runs(2, "\t\v\f\r 7\r\n9 \n"),
         run_lines("3 3\n2 2\n")},
        {"zero byte ends the digits", in_runs(2, "1\0x7\n5\n"s),
         run_lines("1 1\n2 2\n")},
        {"one to fifteen digits",
         in_runs(4, "8\n88888888\n000000088888888\n2147483647\n"),
         run_lines("1 1\n7 8\n7 8\n16 16\n")},
        {"count reached inside the run", "3\n1\n2\n3\n" + run_of("4\n"),
         "1 1\n1 1\n2 2\n"},
        {"input ends in a number",
         "81\n" + run_of("12345\n") + run_of("65535\n") + "65535",
         run_lines(run_of("16 10\n") + "16 10\n", false)},
    };
    check_cases(cases);
}

// A diagnostic names the input line where the offending count or number
// starts.
TEST(BadInput, NamesTheLine)
{
    const ExactCase cases[] = {
        {"count on the first line", "x\n5\n", "", 1,
         "bitcount: line 1: count is not a number\n"},
        {"negative count after blank lines", "\n\n-3\n", "", 1,
         "bitcount: line 3: count is negative (-3)\n"},
        {"number on the third line", "3 1\n2\n1a\n", "1 1\n1 1\n", 1,
         "bitcount: line 3: number holds a character that is not a digit "
         "(number 3)\n"},
        {"long number starts where it starts", "2\n\n1 0000000000000001",
         "1 1\n", 1,
         "bitcount: line 3: number longer than 15 characters (number 2)\n"},
        {"letter after a run", in_runs(2, "5\n5x\n"), run_lines("2 2\n", false),
         1,
         "bitcount: line 43: number holds a character that is not a digit "
         "(number 42)\n"},
        {"sign after a run", in_runs(1, "-5\n"), run_lines("", false), 1,
         "bitcount: line 42: number holds a character that is not a digit "
         "(number 41)\n"},
        {"16 digits after a run", in_runs(1, "1234567890123456\n"),
         run_lines("", false), 1,
         "bitcount: line 42: number longer than 15 characters (number 41)\n"},
        {"out of range after a run", in_runs(1, "\n\n2147483648\n"),
         run_lines("", false), 1,
         "bitcount: line 44: number out of range (number 41)\n"},
    };
    check_exact_cases(cases);
}

// Input that ends early ends quietly after the last complete line.
TEST(EarlyEnd, Quiet)
{
    const Case cases[] = {
        {"empty input", "", ""},
        {"count only", "3\n", ""},
        {"fewer numbers than counted", "3\n1\n2\n", "1 1\n1 1\n"},
        {"count cut off after its sign", "-", ""},
    };
    check_cases(cases);
}
