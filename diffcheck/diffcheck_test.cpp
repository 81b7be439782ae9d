// diffcheck: neighbour differences against 1 to n - 1, run as a real binary.

#include "check.h"

TEST(Answers, Verdicts)
{
    const Case cases[] = {
        {"differences 3 2 1", "4 1 4 2 3\n", "Jolly\n"},
        {"either direction", "2 2 1\n2 1 2\n", "Jolly\nJolly\n"},
        {"a difference twice, one missing", "3 1 2 3\n", "Not jolly\n"},
        {"equal neighbours", "2 5 5\n", "Not jolly\n"},
        {"a difference of n or more", "5 1 4 2 -1 6\n", "Not jolly\n"},
        {"n = 0 reads no values", "0\n1 9\n", "Not jolly\nJolly\n"},
        {"n = 1 has no pair", "1 -7\n", "Jolly\n"},
        {"negative n reads no values", "-3\n2 1 2\n", "Jolly\nJolly\n"},
        {"most negative n", "-2147483648\n", "Jolly\n"},
        {"passing case after a failing one", "3 1 2 3\n3 1 2 4\n",
         "Not jolly\nJolly\n"},
        {"cases span lines, share lines", "4\n1\n4\n2 3 2 7 8\n",
         "Jolly\nJolly\n"},
        {"signs as %d reads them", "2 +1 -0\n", "Jolly\n"},
        {"no final newline", "2 3 4", "Jolly\n"},
    };
    check_cases(cases);
}

// Differences too large for a counter are left out: they never touch
// memory outside the table and never change a verdict.
TEST(Answers, LargeDifferences)
{
    const Case cases[] = {
        {"difference 3005 and up", "3 0 3005 3006\n4 0 1 3004 3005\n",
         "Not jolly\nNot jolly\n"},
        // A 32-bit difference would wrap to 1 and give "Jolly".
        {"extremes side by side", "2 2147483647 -2147483648\n", "Not jolly\n"},
        {"wrapped difference would fill a gap",
         "3 2147483647 -2147483648 -2147483646\n", "Not jolly\n"},
        {"extremes the other way", "3 -2147483648 2147483647 2147483645\n",
         "Not jolly\n"},
        {"largest legal difference kept apart", "2 0 2147483647\n",
         "Not jolly\n"},
    };
    check_cases(cases);
}

// A full case: 3005 values whose differences run from 3004 down to 1, and
// the same with one difference doubled.
TEST(Answers, FullCapacity)
{
    std::string jolly = "3005";
    std::string doubled = "3005";
    long value = 0;
    for (int k = 0; k < 3005; ++k) {
        if (k > 0) {
            value += (k % 2 == 1 ? 1 : -1) * (3005 - k);
        }
        jolly += ' ';
        jolly += std::to_string(value);
        doubled += ' ';
        doubled += std::to_string(k == 3004 ? value + 3 : value);
    }
    check_case({"differences 1 to 3004", jolly + "\n", "Jolly\n"});
    check_case({"last difference 2, not 1", doubled + "\n", "Not jolly\n"});
}

// Each case counts from fresh counters, however many an earlier case used:
// counters left at 0 by a passing case, below 0 by a failing one, or
// touched by differences at or above a short case's count, never carry
// into the next verdict.
TEST(Answers, NoCounterCarriesOver)
{
    std::string full = "3005";
    long value = 0;
    for (int k = 0; k < 3005; ++k) {
        value += k == 0 ? 0 : (k % 2 == 1 ? 1 : -1) * (3005 - k);
        full += ' ' + std::to_string(value);
    }
    const Case cases[] = {
        {"passing case, then one missing its differences",
         "5 1 2 4 7 11\n3 1 1 1\n2 5 5\n", "Jolly\nNot jolly\nNot jolly\n"},
        {"failing case, then a passing one", "5 1 2 3 4 5\n3 1 2 4\n",
         "Not jolly\nJolly\n"},
        {"differences beyond a short case, then a longer one",
         "3 0 3 6\n4 1 4 2 3\n4 0 3 3 3\n", "Not jolly\nJolly\nNot jolly\n"},
        {"full passing case, then short ones",
         full + "\n3 1 1 1\n2 7 8\n4 1 2 3 4\n3 9 8 6\n",
         "Jolly\nNot jolly\nJolly\nNot jolly\nJolly\n"},
    };
    check_cases(cases);
}

TEST(BadInput, Diagnosed)
{
    const Case cases[] = {
        {"count above the capacity", "2 1 2\n3006\n", "Jolly\n", 1,
         "3006 values exceed the capacity of 3005 (case 2)"},
        {"count is not a number", "1 5\nx\n", "Jolly\n", 1,
         "count is not a number (case 2)"},
        {"text right after a number", "2 1 2abc\n", "Jolly\n", 1,
         "count is not a number (case 2)"},
        {"lone sign", "-\n", "", 1, "count is not a number (case 1)"},
        {"value is not a number", "2 1 2\n3 1 x 3\n", "Jolly\n", 1,
         "value is not a number (case 2, value 2)"},
        {"value above the 32-bit range", "2 1 2147483648\n", "", 1,
         "value out of range (case 1, value 2)"},
        {"value below the 32-bit range", "2 -2147483649 1\n", "", 1,
         "value out of range (case 1, value 1)"},
        {"count far beyond 64 bits", "99999999999999999999999\n", "", 1,
         "count out of range (case 1)"},
    };
    check_cases(cases);
}

// A diagnostic names the input line where the offending number starts,
// counted over every line break before it, blank lines included.
TEST(BadInput, NamesTheLine)
{
    const ExactCase cases[] = {
        {"first line", "x\n", "", 1,
         "diffcheck: line 1: count is not a number (case 1)\n"},
        {"value on the third line", "2 1 2\n3 1\n\n2 x\n", "Jolly\n", 1,
         "diffcheck: line 4: value is not a number (case 2, value 3)\n"},
        {"case spanning lines", "3\n1\n\t2\n 2147483648\n", "", 1,
         "diffcheck: line 4: value out of range (case 1, value 3)\n"},
        {"count over the capacity", "1 5\n\n\n3006\n", "Jolly\n", 1,
         "diffcheck: line 4: 3006 values exceed the capacity of 3005 "
         "(case 2)\n"},
        {"carriage returns are no line breaks", "1 5\r\r\nx", "Jolly\n", 1,
         "diffcheck: line 2: count is not a number (case 2)\n"},
    };
    check_exact_cases(cases);
}

// Input that ends early ends quietly; a case cut short gets no verdict.
TEST(EarlyEnd, Quiet)
{
    const Case cases[] = {
        {"empty input", "", ""},
        {"white space only", " \n\t\n", ""},
        {"case cut short", "2 1 2\n4 1 4 2", "Jolly\n"},
        {"count only", "2 1 2\n3\n", "Jolly\n"},
        {"full count, no values", "3005", ""},
        {"value cut off after its sign", "2 1 2\n2 1 -", "Jolly\n"},
    };
    check_cases(cases);
}
