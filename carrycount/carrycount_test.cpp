// carrycount: carries of schoolbook addition, run as a real binary.

#include "check.h"
#include "runs.h"

TEST(Answers, Sentences)
{
    const Case cases[] = {
        {"no carry", "123 456\n0 0\n", "No carry operation.\n"},
        {"one carry, no plural", "5 5\n", "1 carry operation.\n"},
        {"plural", "555 555\n", "3 carry operations.\n"},
        {"carry through the tail, either order", "999 1\n1 999\n",
         "3 carry operations.\n3 carry operations.\n"},
        {"shorter operand first", "9 9999\n", "4 carry operations.\n"},
        {"leading zeros stop the carry", "0009 1\n", "1 carry operation.\n"},
        {"15 characters each", "999999999999999 000000000000001\n",
         "15 carry operations.\n"},
        {"pairs across lines, several on a line", "1\n9 99\t1 0 0",
         "1 carry operation.\n2 carry operations.\n"},
    };
    check_cases(cases);
}

// A byte is a value from 0 to 255 on every platform, whatever the
// signedness of char: 0x80 counts 128 - 48 = 80 in its column, 0xB0 counts
// 128. As negative values (-176, -128) the carries would come out as 2, 2
// and 1.
TEST(Answers, HighBytesAreUnsigned)
{
    const Case cases[] = {
        {"0x80 after a zero", "0 0\x80\n", "1 carry operation.\n"},
        {"0x80 under a one", "1\x80 0\n", "1 carry operation.\n"},
        {"0xB0 under a nine", "9\xb0 0\n", "2 carry operations.\n"},
    };
    check_cases(cases);
}

// Only two single zeros end the run; 00 is an ordinary number.
TEST(Answers, TerminatingPair)
{
    const Case cases[] = {
        {"text after 0 0 is never read", "1 9\n0 0\n5 5\nzzzz",
         "1 carry operation.\n"},
        {"00 and 0 is an ordinary pair", "00 0\n0 00\n0 0\n",
         "No carry operation.\nNo carry operation.\n"},
        {"immediately", "0 0\n", ""},
    };
    check_cases(cases);
}

// Pairs in their common shape are taken many at a time; each row's pairs
// stand between two runs of 40 such pairs on lines of their own, so that
// every shape that ends such a run is met in the middle of the input, with
// many bytes after it.
std::string in_runs(const std::string& pairs)
{
    return run_of("12 34\n") + pairs + run_of("12 34\n");
}

// The sentences of in_runs: those of the first run, then sentences, then
// those of the second run when all comes out.
std::string run_sentences(const std::string& sentences, bool all = true)
{
    const char* const none = "No carry operation.\n";
    return run_of(none) + sentences + (all ? run_of(none) : "");
}

TEST(Answers, AfterARun)
{
    const Case cases[] = {
        {"every length against every length",
         in_runs("9 1\n99999999 1\n1 99999999\n999999999999999 "
                 "999999999999999\n0000000 9999999\n12345678 987654329\n"),
         run_sentences("1 carry operation.\n8 carry operations.\n"
                       "8 carry operations.\n15 carry operations.\n"
                       "No carry operation.\n9 carry operations.\n")},
        {"white space of every kind", in_runs("\t5\v\f5\r\n 5  5\n"),
         run_sentences("1 carry operation.\n1 carry operation.\n")},
        {"bytes that are not digits", in_runs("9\x80 1\n1 0a\n"),
         run_sentences("2 carry operations.\n1 carry operation.\n")},
        {"zero byte ends a number", in_runs("5\0x 5\n"s),
         run_sentences("1 carry operation.\n")},
        {"zero byte first: an empty number", in_runs("\0 5\n5 \0\n\0 \0\n"s),
         run_sentences("No carry operation.\nNo carry operation.\n"
                       "No carry operation.\n")},
        {"00 and 0 go on", in_runs("00 0\n0 00\n"),
         run_sentences("No carry operation.\nNo carry operation.\n")},
        {"0 0 ends the run", in_runs("0 0\n"), run_sentences("", false)},
        {"input ends in a number", run_of("12 34\n") + "5 5",
         run_sentences("1 carry operation.\n", false)},
    };
    check_cases(cases);
}

TEST(EarlyEnd, Quiet)
{
    const Case cases[] = {
        {"empty input", "", ""},
        {"whitespace only", "\n \t\n", ""},
        {"no terminating pair", "5 5", "1 carry operation.\n"},
        {"last pair cut short is not answered", "5 5\n99",
         "1 carry operation.\n"},
    };
    check_cases(cases);
}

TEST(BadInput, Diagnosed)
{
    const Case cases[] = {
        {"first number of 16 characters", "5 5\n1234567890123456 1\n",
         "1 carry operation.\n", 1, "longer than 15 characters (pair 2)"},
        {"second number far too long", "1 " + std::string(5000, '9') + "\n", "",
         1, "(pair 1)"},
    };
    check_cases(cases);
}

// A diagnostic names the input line where the overlong number starts, the
// first or the second of its pair.
TEST(BadInput, NamesTheLine)
{
    const ExactCase cases[] = {
        {"first number of a pair", "1 1\n\n1234567890123456\n2\n",
         "No carry operation.\n", 1,
         "carrycount: line 3: number longer than 15 characters (pair 2)\n"},
        {"second number on the next line", "9\n" + std::string(16, '9') + "\n",
         "", 1,
         "carrycount: line 2: number longer than 15 characters (pair 1)\n"},
        {"after a blank line and a pair on one line",
         "\n1 2\t3\n4 x" + std::string(20, 'y'),
         "No carry operation.\nNo carry operation.\n", 1,
         "carrycount: line 3: number longer than 15 characters (pair 3)\n"},
        {"after a run", in_runs("1\n" + std::string(16, '1') + "\n"),
         run_sentences("", false), 1,
         "carrycount: line 42: number longer than 15 characters (pair 41)\n"},
    };
    check_exact_cases(cases);
}
