// absdiff: rounded distances between reals, run as a real binary.

#include "check.h"

#include <sys/wait.h>

// The worked cases, and the rounding of the standard formatted output: to
// nearest, ties to even.
TEST(Answers, WorkedCases)
{
    const Case cases[] = {
        {"either order", "10 12\n12 10\n", "2\n2\n"},
        {"equal numbers", "7.5 7.5\n", "0\n"},
        {"fraction rounds", "1.25 3\n", "2\n"},
        {"beyond 32 bits in full", "1e15 0\n", "1000000000000000\n"},
        {"ties go to even", "0.5 0\n1.5 0\n2.5 0\n-3.5 2\n", "0\n2\n2\n6\n"},
        {"below one half", "0.4999 0\n", "0\n"},
        {"pairs across lines, several on a line", "1\n4 10 20\t0.1 0.2",
         "3\n10\n0\n"},
        {"exponents, signs and hexadecimal", "+1e1 -2E0\n0x1p4 .5e1\n",
         "12\n11\n"},
    };
    check_cases(cases);
}

// A double's every digit is printed, however long.
TEST(Answers, LargeDistance)
{
    check_case({"1e300", "0 1e300\n",
                "1000000000000000052504760255204420248704468581108159154915854"
                "1155118024579889081957863713750804478640437044438328838781769"
                "4252323536043057564479218478670698284838720092657580373783023"
                "3794788090059368953234970799945081119038967640880074652742780"
                "142494579258788820056842838115669472196386865459400540160\n"});
}

// The exact difference of 2^60 and -(2^7 + 2^-45) is just above a tie
// between two doubles and rounds up to 2^60 + 2^8. With the 64-bit
// significand first, the 2^-45 is lost, the tie remains, and rounding to
// even gives 2^60: the order of the two roundings shows.
TEST(Answers, ExtendedPrecisionThenDouble)
{
    const Case cases[] = {
        {"hexadecimal operands", "0x1p60 -0x1.0000000000001p7\n",
         "1152921504606846976\n"},
        {"decimal operands, reversed",
         "-128.000000000000028421709430404007434844970703125 "
         "1152921504606846976\n",
         "1152921504606846976\n"},
        {"without the tail the tie is the same", "0x1p60 -0x1p7\n",
         "1152921504606846976\n"},
        {"an odd neighbour ties upward", "0x1.0000000000001p60 -0x1p7\n",
         "1152921504606847488\n"},
        // 8999999999999999.4999 rounds at 64 bits to the tie ...9.5, and
        // that to the even 9000000000000000; once, it would end in 9.
        {"a tie made by the 64-bit step", "9e15 .5001\n", "9000000000000000\n"},
    };
    check_cases(cases);
}

// A distance is never negative, not even a zero one.
TEST(Answers, NoNegativeZero)
{
    const Case cases[] = {
        {"0 and -0 both ways", "0 -0\n-0 0\n-0 -0\n", "0\n0\n0\n"},
        {"tiny distances", "-1e-300 1e-300\n0 -0.3\n", "0\n0\n"},
    };
    check_cases(cases);
}

// Infinities and NaNs read as the formatted input reads them: an infinite
// distance prints as "inf", one that does not exist as "nan", never "-nan".
TEST(Answers, NonFinite)
{
    const Case cases[] = {
        {"NaN either side", "nan 1\n1 NaN\n-nan -nan\n", "nan\nnan\nnan\n"},
        {"a NaN's parenthesised part is one number",
         "nan(abc) 1\n2 -NAN(_0x9)\nnan() 3\n", "nan\nnan\nnan\n"},
        {"infinite distance", "inf 1\n1 -inf\n-infinity INF\n",
         "inf\ninf\ninf\n"},
        {"infinity from itself", "inf inf\n-inf -inf\n", "nan\nnan\n"},
        {"rounding to a double overflows", "1e308 -1e308\n", "inf\n"},
        {"too large to read is infinite", "1e999 0\n", "inf\n"},
    };
    check_cases(cases);
}

// Input that simply ends, even inside a pair, ends quietly.
TEST(EarlyEnd, Quiet)
{
    const Case cases[] = {
        {"empty input", "", ""},
        {"white space only", "\n \t\n", ""},
        {"last pair cut short is not answered", "1 2\n3", "1\n"},
        {"ends on a sign", "1 2 3 -", "1\n"},
        {"ends on the start of a number", "1 2 3 1e+", "1\n"},
        {"ends inside a NaN's parentheses", "1 2 nan(ab", "1\n"},
    };
    check_cases(cases);
}

// Text that is not a number is diagnosed after every earlier answer.
TEST(BadInput, Diagnosed)
{
    const Case cases[] = {
        {"letter in second place", "1 2\n3 x\n", "1\n", 1,
         "pair is not two numbers (pair 2)"},
        {"letter first", "x 1\n", "", 1, "(pair 1)"},
        {"comma separator", "1,5 2\n", "", 1, "(pair 1)"},
        {"letter glued to a number", "1 2 3 4y 5 6", "1\n1\n", 1, "(pair 3)"},
        // Only the start of a number is none, not the number before it.
        {"exponent without digits", "1 2\n1e 2\n", "1\n", 1, "(pair 2)"},
        {"exponent sign without digits", "1e+ 2\n", "", 1, "(pair 1)"},
        {"exponent cut by a letter", "1.5e+x 2\n", "", 1, "(pair 1)"},
        {"binary exponent without digits", "2 0x1p\n", "", 1, "(pair 1)"},
        {"hexadecimal without digits", "0x. 2\n", "", 1, "(pair 1)"},
        {"NaN's parentheses not closed", "nan( 2\n", "", 1, "(pair 1)"},
        {"NaN's parentheses broken", "nan(a-b) 2\n", "", 1, "(pair 1)"},
    };
    check_cases(cases);
}

// A number is at most 1024 characters, sign, point and exponent included;
// one that goes on past them is diagnosed at the line where it starts,
// after every earlier answer, however few of its digits matter.
TEST(BadInput, NumberLength)
{
    const std::string zeros1021(1021, '0');
    const std::string zeros1022(1022, '0');
    const ExactCase cases[] = {
        {"1024 characters with a sign",
         "-" + zeros1022 + "1 +" + zeros1022 + "2", "3\n"},
        {"1024 characters of a fraction", "0." + zeros1021 + "5 1\n", "1\n"},
        {"1025 characters", "1 2\n\n0 1" + zeros1022 + "01\n", "1\n", 1,
         "absdiff: line 3: number longer than 1024 characters (pair 2)\n"},
        {"1025 with the exponent, first of a pair",
         "1 2\n" + zeros1021.substr(1) + "1e+00 7\n", "1\n", 1,
         "absdiff: line 2: number longer than 1024 characters (pair 2)\n"},
    };
    check_exact_cases(cases);
}

// A diagnostic names the input line where the offending number starts.
TEST(BadInput, NamesTheLine)
{
    const ExactCase cases[] = {
        {"first number of the first pair", "x 1\n", "", 1,
         "absdiff: line 1: pair is not two numbers (pair 1)\n"},
        {"second number on a later line", "1 2\n3\n\n\tx\n", "1\n", 1,
         "absdiff: line 4: pair is not two numbers (pair 2)\n"},
    };
    check_exact_cases(cases);
}

// A write that fails is reported with its reason, not lost.
TEST(BadOutput, FullDevice)
{
    const RunResult r = run_into_full_device("1 2\n");
    EXPECT_EQ(r.err, PROG_NAME
              ": cannot write standard output: No space left on device\n");
    EXPECT_EQ(r.status, 1);
}
