// polycount: central polygonal numbers, run as a real binary.

#include "check.h"

// The worked cases, from 0 to the largest 32-bit value.
TEST(Answers, WorkedCases)
{
    const Case cases[] = {
        {"small numbers", "0\n1\n2\n3\n4\n10\n100\n-1\n",
         "1\n2\n4\n7\n11\n56\n5051\n"},
        {"beyond 32 bits from 65536 on", "65535 65536 100000 -1",
         "2147450881\n2147516417\n5000050001\n"},
        {"largest with a 32-bit successor", "2147483646\n-1\n",
         "2305843005992468482\n"},
        {"largest 32-bit value, its true answer", "2147483647\n-1\n",
         "2305843008139952129\n"},
        {"signs and leading zeros", "+7 007 -0 +0\n-1\n", "29\n29\n1\n1\n"},
        {"several on a line, any white space", "1 2\t3\r\n\n 4\f5\v6 -7",
         "2\n4\n7\n11\n16\n22\n"},
    };
    check_cases(cases);
}

// The first negative number ends the run; nothing after it is read.
TEST(Answers, Sentinel)
{
    const Case cases[] = {
        {"negative first number", "-1\n5\n", ""},
        {"numbers after it ignored", "3 -1 5", "7\n"},
        {"text after it never read", "3 -5 xyz 99999999999", "7\n"},
        {"lowest 32-bit value", "1 -2147483648 1\n", "2\n"},
    };
    check_cases(cases);
}

// Input that ends before a negative number ends quietly after the answers.
TEST(EarlyEnd, Quiet)
{
    const Case cases[] = {
        {"empty input", "", ""},
        {"white space only", " \n\t\n", ""},
        {"no negative number", "5", "16\n"},
        {"no negative number, final line break", "5\n6\n", "16\n22\n"},
        {"ends on a sign", "5 -", "16\n"},
    };
    check_cases(cases);
}

// Text that is not a number, or a number outside 32 bits, is diagnosed after
// every earlier answer.
TEST(BadInput, Diagnosed)
{
    const Case cases[] = {
        {"letter", "5 x -1\n", "16\n", 1, "value is not a number (number 2)"},
        {"letter first", "abc\n", "", 1, "not a number (number 1)"},
        {"decimal point", "1.5 -1\n", "2\n", 1, "not a number (number 2)"},
        {"one above the range", "5 2147483648 -1\n", "16\n", 1,
         "value out of range (number 2)"},
        {"one below the range", "5 -2147483649\n", "16\n", 1,
         "out of range (number 2)"},
        {"beyond 64 bits", "99999999999999999999999 -1\n", "", 1,
         "out of range (number 1)"},
        {"at the end of input", "1 2 3 2147483648", "2\n4\n7\n", 1,
         "out of range (number 4)"},
        // Read a word at a time, 17 bytes or more before the end: the
        // bytes next to the digits end them.
        {"colon right after digits", "5 12:3 4 5 6 7 8 9 -1\n", "16\n79\n", 1,
         "value is not a number (number 3)"},
        {"slash right after digits", "5 1234/3 4 5 6 7 8 9 -1\n",
         "16\n761996\n", 1, "value is not a number (number 3)"},
        {"colon after digits read a byte at a time", "5\n\n12:3 -1\n",
         "16\n79\n", 1, "value is not a number (number 3)"},
    };
    check_cases(cases);
}

// A diagnostic names the input line where the offending number starts,
// counted over every line break before it, blank lines included.
TEST(BadInput, NamesTheLine)
{
    const ExactCase cases[] = {
        {"first line", "x\n", "", 1,
         "polycount: line 1: value is not a number (number 1)\n"},
        {"third line", "1\n2\n3 x\n", "2\n4\n7\n", 1,
         "polycount: line 3: value is not a number (number 4)\n"},
        {"after blank lines", "5\n\n\n\t 2147483648\n", "16\n", 1,
         "polycount: line 4: value out of range (number 2)\n"},
        {"sign then a line break", "5 -\n7\n", "16\n", 1,
         "polycount: line 1: value is not a number (number 2)\n"},
    };
    check_exact_cases(cases);
}

// Fed one piece at a time, as from a terminal, the program answers every
// complete number before it waits for the next piece; a line break left in
// hand after a number does not hold the answer back.
TEST(Interactive, AnswersBeforeWaiting)
{
    Child child(PROG_PATH);
    ASSERT_TRUE(child.started());
    const struct {
        std::string piece;
        std::string answers;
    } steps[] = {
        {"5\n", "16\n"},        {"6 ", "22\n"},
        {"7\n8\n", "29\n37\n"}, {"1", ""},
        {"2\n", "79\n"},        {"2147483647\n", "2305843008139952129\n"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.piece);
        ASSERT_TRUE(child.send(step.piece));
        EXPECT_EQ(child.receive(step.answers.size(), 5.0), step.answers);
    }
    // At the end of input it writes nothing more and ends by itself; a hung
    // one is stopped.
    child.close_stdin();
    const RunResult r = child.finish({}, 0, 5.0, default_max_output);
    EXPECT_EQ(r.out, "");
    expect_diagnostic(r, 0, "");
}

// A write that fails is reported, not lost.
TEST(BadOutput, FullDevice)
{
    const RunResult r = run_into_full_device("3 4 -1\n");
    EXPECT_EQ(r.err, PROG_NAME
              ": cannot write standard output: No space left on device\n");
    EXPECT_EQ(r.status, 1);
}
