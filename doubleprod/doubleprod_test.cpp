// doubleprod: doubled products in 32-bit arithmetic, run as a real binary.

#include "check.h"

#include <sys/wait.h>

// The worked cases, and products that wrap modulo 2^32 at both ends.
TEST(Answers, WorkedCases)
{
    const Case cases[] = {
        {"signs", "3 4\n-3 7\n-3 -7\n", "24\n-42\n42\n"},
        {"zero and any number", "0 2147483647\n-2147483648 0\n", "0\n0\n"},
        {"2^31 wraps to the lowest value", "1073741824 1\n", "-2147483648\n"},
        {"2^32 wraps to 0", "1073741824 2\n", "0\n"},
        {"20000000000 wraps", "100000 100000\n", "-1474836480\n"},
        {"largest operands", "2147483647 2147483647\n", "2\n"},
        {"lowest operands", "-2147483648 -2147483648\n-2147483648 1\n",
         "0\n0\n"},
        {"just inside the range", "1073741823 1\n-1073741824 1\n",
         "2147483646\n-2147483648\n"},
        {"order does not matter", "7 1073741824\n1073741824 7\n",
         "-2147483648\n-2147483648\n"},
        {"wraps past zero and back", "46341 46341\n123456789 987654321\n",
         "9266\n-134306038\n"},
    };
    check_cases(cases);
}

// A pair is two numbers however white space lays them out.
TEST(Answers, Layout)
{
    const Case cases[] = {
        {"pair across lines, several on a line", "3\n4 5 6\t\r\n7 8",
         "24\n60\n112\n"},
        {"signs and leading zeros", "+5 -0\n007 -0003\n", "0\n-42\n"},
        {"trailing white space", "2 2 \n\n\t", "8\n"},
    };
    check_cases(cases);
}

// Input that simply ends, even inside a pair, ends quietly.
TEST(EarlyEnd, Quiet)
{
    const Case cases[] = {
        {"empty input", "", ""},
        {"white space only", " \n\t\n", ""},
        {"last pair cut short is not answered", "3 4\n5", "24\n"},
        {"lone first number", "5\n", ""},
        {"ends on a sign", "3 4\n5 -", "24\n"},
    };
    check_cases(cases);
}

// Text that is not a number, or a number outside 32 bits, is diagnosed after
// every earlier answer.
TEST(BadInput, Diagnosed)
{
    const Case cases[] = {
        {"letter in second place", "3 4\n5 x\n", "24\n", 1,
         "factor is not a number (pair 2)"},
        {"letter first", "x 1\n", "", 1, "(pair 1)"},
        {"letter glued to a number", "5 3x 1\n", "30\n", 1, "(pair 2)"},
        {"hexadecimal is not read", "0x10 1\n", "", 1, "(pair 1)"},
        {"decimal point", "1.5 2\n", "", 1, "(pair 1)"},
        {"one above the range", "3 4\n2147483648 1\n", "24\n", 1,
         "factor out of range (pair 2)"},
        {"one below the range", "1 -2147483649\n", "", 1,
         "out of range (pair 1)"},
        {"beyond 64 bits", "1 99999999999999999999999\n", "", 1,
         "out of range"},
        {"far below, at the end of input", "3 4 -99999999999999999999999 1",
         "24\n", 1, "out of range (pair 2)"},
        // A number out of range is reported as soon as it is read: text
        // after it in its pair, or the end of input, comes too late.
        {"out of range, then text", "3 4\n2147483648 x\n", "24\n", 1,
         "factor out of range (pair 2)"},
        {"lone number out of range at the end", "3 4\n2147483648", "24\n", 1,
         "factor out of range (pair 2)"},
    };
    check_cases(cases);
}

// A diagnostic names the input line where the offending number starts.
TEST(BadInput, NamesTheLine)
{
    const ExactCase cases[] = {
        {"first line", "x 1\n", "", 1,
         "doubleprod: line 1: factor is not a number (pair 1)\n"},
        {"second number two lines on", "1 2\n3\n\n-2147483649 4\n", "4\n", 1,
         "doubleprod: line 4: factor out of range (pair 2)\n"},
        {"first number out of range, text after it", "1 2\n\n4294967296\nx",
         "4\n", 1, "doubleprod: line 3: factor out of range (pair 2)\n"},
    };
    check_exact_cases(cases);
}

// A write that fails is reported with its reason, not lost.
TEST(BadOutput, FullDevice)
{
    const RunResult r = run_into_full_device("3 4\n");
    EXPECT_EQ(r.err, PROG_NAME
              ": cannot write standard output: No space left on device\n");
    EXPECT_EQ(r.status, 1);
}
