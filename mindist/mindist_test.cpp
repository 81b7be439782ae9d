// mindist: smallest total distance with a capped start and an early stop,
// run as a real binary.

#include "check.h"

TEST(Answers, WorkedCases)
{
    const Case cases[] = {
        {"one value", "1\n1 5\n", "0\n"},
        {"no values: the starting best", "1\n0\n", "150000000\n"},
        {"stops at the first rise", "1\n3 2 4 6\n", "4\n"},
        {"sorted first", "1\n3 6 2 4\n", "4\n"},
        {"an equal total goes on", "1\n4 1 2 3 4\n", "4\n"},
        {"negative values", "1\n3 -5 0 5\n", "10\n"},
        {"all equal", "1\n3 7 7 7\n", "0\n"},
        {"totals equal to the cap", "1\n2 0 150000000\n", "150000000\n"},
        {"first total above the cap", "1\n2 0 150000001\n", "150000000\n"},
        // 100000000 totals only 100000000, but the scan stops before it.
        {"cap stops at the smallest value", "1\n3 0 100000000 100000000\n",
         "150000000\n"},
        {"several cases, spanning lines", "3 2\n1\n3 1\n5 5 4 2 9 3 3 1 1 1\n",
         "2\n0\n8\n"},
        {"case count 0", "0\n1 5\n", ""},
        {"negative case count", "-1\n1 5\n", ""},
    };
    check_cases(cases);
}

// The second case uses only its own values, whatever the first left behind.
TEST(Answers, CasesIndependent)
{
    check_case(
        {"short after long", "2\n5 100 200 300 400 500\n2 1 3\n", "600\n2\n"});
}

// Distances and totals wrap in 32 bits (a distance of 2^31 or more becomes
// negative and is negated back in wrapped arithmetic); the totals are then
// compared as signed values. Hand-checked.
TEST(Answers, WrappedTotals)
{
    const Case cases[] = {
        // -2e9: 0 + 2e9 + (4e9 wrapped, negated: 294967296), a total that
        // wraps to -2000000000; 0 then totals 4e9, wrapped -294967296, a
        // rise that stops the scan.
        {"negative best", "1\n3 2000000000 -2000000000 0\n", "-2000000000\n"},
        // Sorted by comparison: a subtracting comparison says
        // -2147483648 > 2147483647.
        {"both extremes, shuffled",
         "1\n5 2147483647 0 -2147483648 2147483647 -2147483648\n",
         "-2147483646\n"},
        {"distance 2^32 - 1 counts 1", "1\n2 -2147483648 2147483647\n", "1\n"},
        {"distance 2^31 negates to itself", "1\n2 0 -2147483648\n",
         "-2147483648\n"},
    };
    check_cases(cases);
}

// The largest case: 512 values, 1 to 512 in reverse order; the middle two
// total 256 * 256 each.
TEST(Answers, FullCapacity)
{
    std::string input = "1\n512\n";
    for (int v = 512; v >= 1; --v) {
        input += std::to_string(v) + "\n";
    }
    check_case({"512 values", input, "65536\n"});
}

TEST(BadInput, Diagnosed)
{
    const Case cases[] = {
        {"value count above 512", "2\n1 4\n513\n", "0\n", 1,
         "value count 513 outside 0 to 512 (case 2)"},
        {"negative value count", "1\n-1\n", "", 1,
         "value count -1 outside 0 to 512 (case 1)"},
        {"case count is not a number", "x\n", "", 1,
         "case count is not a number"},
        {"value count is not a number", "2\n1 4\n#\n", "0\n", 1,
         "value count is not a number (case 2)"},
        {"value is not a number", "1\n3 1 2 z\n", "", 1,
         "value is not a number (case 1)"},
        {"value beyond the 32-bit range", "1\n2 1 -2147483649\n", "", 1,
         "value out of range (case 1)"},
        {"case count beyond the 32-bit range", "4294967297\n1 1\n", "", 1,
         "case count out of range"},
    };
    check_cases(cases);
}

// A diagnostic names the input line where the offending number starts,
// blank lines and cases spanning lines included.
TEST(BadInput, NamesTheLine)
{
    const ExactCase cases[] = {
        {"case count on the first line", "x\n", "", 1,
         "mindist: line 1: case count is not a number\n"},
        {"value count after a blank line", "2\n1 4\n\n513\n", "0\n", 1,
         "mindist: line 4: value count 513 outside 0 to 512 (case 2)\n"},
        {"value on the third line of its case", "1\n3 1\n2\n 4294967296\n", "",
         1, "mindist: line 4: value out of range (case 1)\n"},
        {"value count out of range", "1\n\n-2147483649 1\n", "", 1,
         "mindist: line 3: value count out of range (case 1)\n"},
    };
    check_exact_cases(cases);
}

// Input that ends early ends quietly; a case cut short gets no answer.
TEST(EarlyEnd, Quiet)
{
    const Case cases[] = {
        {"empty input", "", ""},
        {"fewer cases than counted", "3\n1 4\n", "0\n"},
        {"case cut short", "2\n2 1 3\n3 1 2", "2\n"},
        {"case count only", "5\n", ""},
        {"value cut off after its sign", "2\n1 7\n2 5 -", "0\n"},
    };
    check_cases(cases);
}
