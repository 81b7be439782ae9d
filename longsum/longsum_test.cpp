// longsum: column-wise long addition, run as a real binary.

#include "check.h"

// Tests of longsum run as a real binary on exact bytes: whole blocks, digit arrays reused across
// blocks, a block at full capacity, diagnostics (checked by a part of their text or in full, with
// the line they name) and quiet early ends. Each case gives the input and expected output; bad
// input adds the status and diagnostic.
TEST(Answers, Blocks)
{
    // The first block's columns give 0426 + 4299 = 4725. The second gives 901 + 909 = 1810: the
    // top column carries, so three rows yield four digits.
    const Case cases[] = {
        {"two blocks, carry out of the top column",
         "2\n4\n0 4\n4 2\n2 9\n6 9\n3\n9 9\n0 0\n1 9\n", "4725\n\n1810\n"},
        {"leading zeros printed", "1\n3\n0 0\n0 0\n1 2\n", "003\n"},
        {"three blocks, no empty line after the last",
         "3\n1\n1 1\n1\n2 2\n1\n3 3\n", "2\n\n4\n\n6\n"},
        {"empty block is an empty line", "2\n0\n1\n4 5\n", "\n\n9\n"},
        {"negative row count reads no rows", "1\n-4\n", "\n"},
        {"block count 0", "0\n1\n1 1\n", ""},
        {"negative block count", "-2\n1\n1 1\n", ""},
        {"line structure does not matter", "1 2 9\t9 \n\n 9 9", "198\n"},
    };
    check_cases(cases);
}

// A shorter block after a longer one uses only its own digits.
TEST(Answers, ShorterBlockAfterLonger)
{
    // The first block leaves 9s in positions 1 to 3; the second writes position 0 and terminates
    // at 1, so it adds 1 + 2 = 3 and never reads them.
    check_case({"stale digits never read", "2\n4\n9 9\n9 9\n9 9\n9 9\n1\n1 2\n",
                "19998\n\n3\n"});
}

// The largest block fills the arrays exactly, the carry included.
TEST(Answers, FullCapacity)
{
    // 1000030 rows is exactly max_rows.
    std::string input = "1\n1000030\n";
    for (int i = 0; i < 1000030; ++i) {
        // Nines plus nines carry out of every column, so the sum has 1000031 digits: a 1, then
        // 1000029 nines, then an 8. With its terminating zero it fills all of capacity.
        input += "9 9\n";
    }
    check_case({"1000030 rows of 9 9", input,
                "1" + std::string(1000029, '9') + "8\n"});
}

TEST(BadInput, Diagnosed)
{
    // The expected output shows that sums of earlier blocks are already written when a later block
    // fails. 4294967297 is 2^32 + 1, whose low 32 bits are 1; it must still be reported, not taken
    // as 1.
    const Case cases[] = {
        {"too many rows", "2\n1\n1 1\n1000031\n", "2\n\n", 1,
         "exceed the capacity of 1000030 (block 2)"},
        {"row value above 9", "2\n1\n1 1\n2\n1 10\n", "2\n\n", 1,
         "digit outside 0 to 9 (block 2, row 1)"},
        {"negative row value", "1\n2\n1 1\n-1 0\n", "", 1, "(block 1, row 2)"},
        {"second digit negative", "1\n1\n1 -1\n", "", 1,
         "digit outside 0 to 9 (block 1, row 1)"},
        {"row count below the 32-bit range", "1\n-4294967295\n", "", 1,
         "row count out of range (block 1)"},
        {"block count above the 32-bit range", "4294967297\n1\n1 1\n", "", 1,
         "block count"},
        {"letter in a row", "1\n2\n1 a\n", "", 1, "(block 1, row 1)"},
        // Rows taken in place, each byte next to the digits in its turn.
        {"colon for a digit", "1\n3\n1 1\n: 1\n1 1\n", "", 1,
         "(block 1, row 2)"},
        {"colon for the second digit", "1\n3\n1 1\n1 :\n1 1\n", "", 1,
         "(block 1, row 2)"},
        {"slash for a digit", "1\n3\n1 1\n/ 1\n1 1\n", "", 1,
         "(block 1, row 2)"},
        {"row count is not a number", "1\nx\n", "", 1, "row count"},
        {"block count is not a number", "#\n", "", 1, "block count"},
        {"digit that is 1 in its low 32 bits", "1\n1\n4294967297 1\n", "", 1,
         "digit outside 0 to 9 (block 1, row 1)"},
        {"digit beyond 64 bits", "1\n1\n1 99999999999999999999\n", "", 1,
         "digit outside 0 to 9"},
        {"row count beyond 32 bits", "1\n4294967297\n1 1\n", "", 1,
         "row count out of range (block 1)"},
        {"block count beyond 32 bits", "-4294967295\n1\n1 1\n", "", 1,
         "block count"},
    };
    check_cases(cases);
}

// A diagnostic names the input line where the offending value starts; a
// row split over two lines names the line of the digit at fault.
TEST(BadInput, NamesTheLine)
{
    // Lines count from 1. When a row spans two lines, the first digit's line is saved before the
    // second read, so a fault names the line of the digit at fault.
    const ExactCase cases[] = {
        {"block count", "\n#\n", "", 1,
         "longsum: line 2: block count is not a number\n"},
        {"row count after a block", "2\n1\n4 4\n\nx\n", "8\n\n", 1,
         "longsum: line 5: row count is not a number (block 2)\n"},
        {"count over the capacity", "1\n\n\n1000031\n", "", 1,
         "longsum: line 4: 1000031 rows exceed the capacity of 1000030 "
         "(block 1)\n"},
        {"text in the third row", "1\n3\n1 2\n3 4\n5 y\n", "", 1,
         "longsum: line 5: row is not two numbers (block 1, row 3)\n"},
        {"first digit at fault, second on the next line", "1\n2\n1 1\n12\n3\n",
         "", 1, "longsum: line 4: digit outside 0 to 9 (block 1, row 2)\n"},
        {"second digit at fault, on the next line", "1\n2\n1 1\n2\n-3\n", "", 1,
         "longsum: line 5: digit outside 0 to 9 (block 1, row 2)\n"},
        {"first digit beyond 32 bits", "1\n1\n4294967296\n\n0\n", "", 1,
         "longsum: line 3: digit outside 0 to 9 (block 1, row 1)\n"},
    };
    check_exact_cases(cases);
}

// Input that ends early ends quietly; a block cut short is not answered.
TEST(EarlyEnd, Quiet)
{
    // A block cut off mid-row ends the run with status 0, and only the completed sums are written.
    // Since the block count was 2, the first sum still has its empty line after it.
    const Case cases[] = {
        {"empty input", "", ""},
        {"block cut inside a row", "2\n1\n5 4\n2\n1 1\n2", "9\n\n"},
        {"block cut before its rows", "2\n1\n5 4\n3\n", "9\n\n"},
        {"missing block", "2\n1\n5 4\n", "9\n\n"},
    };
    check_cases(cases);
}
