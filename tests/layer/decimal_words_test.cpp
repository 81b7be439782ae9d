// The word arithmetic on decimal text against its byte-at-a-time
// definition: each function on every length and every carry pattern that
// changes its answer. The cross builds run it on both byte orders.

#include "common/decimal_words.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using words::ones;

// The non-digit bytes a scan must stop at: just below and above the digits,
// the terminating zero, white space, a sign, 8-bit bytes.
constexpr unsigned char stoppers[] = {0,   '\t', ' ',  '+',  '-',  '/',
                                      ':', 'a',  0x7f, 0x80, 0xcf, 0xff};

bool is_digit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The first non-digit among the n bytes from p, n when all are digits.
std::size_t first_other(const unsigned char* p, std::size_t n)
{
    std::size_t k = 0;
    while (k < n && is_digit(p[k])) {
        ++k;
    }
    return k;
}

// A buffer of 32 bytes: length random digits, then stop, then random bytes.
struct Text {
    unsigned char bytes[40];
};

Text digits_then(std::size_t length, unsigned char stop, std::mt19937& rng)
{
    Text text{};
    for (auto& b : text.bytes) {
        b = static_cast<unsigned char>(rng());
    }
    for (std::size_t k = 0; k < length; ++k) {
        text.bytes[k] = static_cast<unsigned char>('0' + rng() % 10);
    }
    text.bytes[length] = stop;
    return text;
}

TEST(DecimalWords, WordsHoldBytesInTextOrderOnAnyByteOrder)
{
    const unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 0xf8};
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        low |= std::uint64_t{bytes[k]} << (8 * k);
        high |= std::uint64_t{bytes[k]} << (56 - 8 * k);
    }
    EXPECT_EQ(words::first_low(bytes), low);
    EXPECT_EQ(words::first_high(bytes), high);
    unsigned char stored[8] = {};
    words::store_first_low(stored, low);
    EXPECT_EQ(std::memcmp(stored, bytes, 8), 0);
    std::memset(stored, 0, 8);
    words::store_first_high(stored, high);
    EXPECT_EQ(std::memcmp(stored, bytes, 8), 0);
}

// right_aligned and the byte masks, for every count of bytes 0 to 8.
TEST(DecimalWords, RightAlignedTakesTheFirstBytesLastLowest)
{
    const unsigned char bytes[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    for (std::size_t n = 0; n <= 8; ++n) {
        std::uint64_t aligned = 0;
        std::uint64_t low = 0;
        for (std::size_t k = 0; k < n; ++k) {
            aligned = aligned << 8 | bytes[k];
            low = low << 8 | 0xff;
        }
        EXPECT_EQ(words::right_aligned(bytes, n), aligned) << n;
        EXPECT_EQ(words::low_bytes[n], low) << n;
        EXPECT_EQ(words::high_bytes[n], n == 0 ? 0 : low << (64 - 8 * n)) << n;
    }
}

// leading_digits, and not_digits' lowest flag in each word, give the first
// non-digit for every count of digits 0 to 16 before every kind of stop.
TEST(DecimalWords, ScansFindTheFirstNonDigit)
{
    std::mt19937 rng(1);
    for (std::size_t length = 0; length <= 16; ++length) {
        for (const unsigned char stop : stoppers) {
            for (int trial = 0; trial < 20; ++trial) {
                const Text text = digits_then(length, stop, rng);
                SCOPED_TRACE(std::to_string(length) + " digits, stop " +
                             std::to_string(stop));
                ASSERT_EQ(words::leading_digits(text.bytes),
                          first_other(text.bytes, 16));
                const std::uint64_t flags =
                    words::not_digits(words::digit_values(text.bytes));
                if (length < 8) {
                    ASSERT_EQ(words::flagged_byte(flags), length);
                } else {
                    ASSERT_EQ(flags, 0U);
                }
            }
        }
    }
}

// digit_string_length is strlen for digit strings of every length 0 to 20.
// digit_columns, for every count of digits 0 to 15 with any bytes after
// them: each digit's value in its column, counted from the last digit.
TEST(DecimalWords, DigitColumnsRightAlignTheDigits)
{
    std::mt19937 rng(16);
    for (std::size_t n = 0; n <= 15; ++n) {
        for (int trial = 0; trial < 50; ++trial) {
            const Text text = digits_then(n, stoppers[trial % 12], rng);
            std::uint64_t top = 0;
            std::uint64_t bottom = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint64_t value = text.bytes[n - 1 - k] - '0';
                if (k < 8) {
                    bottom |= value << (8 * k);
                } else {
                    top |= value << (8 * (k - 8));
                }
            }
            const words::DigitColumns columns =
                words::digit_columns(text.bytes, n);
            EXPECT_EQ(columns.top, top) << n;
            EXPECT_EQ(columns.bottom, bottom) << n;
        }
    }
}

TEST(DecimalWords, DigitStringLengthIsStrlen)
{
    std::mt19937 rng(2);
    for (std::size_t length = 0; length <= 20; ++length) {
        for (int trial = 0; trial < 20; ++trial) {
            const Text text = digits_then(length, 0, rng);
            const auto* const s = reinterpret_cast<const char*>(text.bytes);
            ASSERT_EQ(words::digit_string_length(s), std::strlen(s))
                << length << " digits";
        }
    }
}

// eight_digits, digit_fours and lead_value against the digits' value
// computed a digit at a time.
TEST(DecimalWords, DigitsConvertToTheirValue)
{
    std::mt19937 rng(3);
    for (int trial = 0; trial < 4000; ++trial) {
        const auto length = static_cast<std::size_t>(trial % 9);
        Text text = digits_then(length, '\n', rng);
        if (trial < 18) { // all nines and all zeros first
            std::memset(text.bytes, trial % 2 == 0 ? '9' : '0', length);
        }
        std::uint64_t value = 0;
        for (std::size_t k = 0; k < length; ++k) {
            value = value * 10 + (text.bytes[k] - '0');
        }
        const std::uint64_t t = words::digit_values(text.bytes);
        SCOPED_TRACE(std::string(text.bytes, text.bytes + length));
        if (length == 8) {
            ASSERT_EQ(words::eight_digits(t), value);
            const std::uint64_t fours = words::digit_fours(t);
            ASSERT_EQ(fours & 0xffff, value / 10000);
            ASSERT_EQ(fours >> 32 & 0xffff, value % 10000);
            const words::FourDigitGroups groups = words::four_digit_groups(t);
            ASSERT_EQ(groups.first, value / 10000);
            ASSERT_EQ(groups.last, value % 10000);
        } else {
            ASSERT_EQ(words::lead_value(t, words::not_digits(t)), value);
        }
    }
}

TEST(DecimalWords, PowersOfTen)
{
    std::uint64_t power = 1;
    for (const std::uint64_t p : words::powers_of_ten) {
        EXPECT_EQ(p, power);
        power *= 10;
    }
}

// Columns against the schoolbook walk, right to left: for every pattern of
// columns whose sum is below 9, exactly 9 (a carry passes through) or 10 or
// more (a carry starts), with and without a carry in; operands given as
// values (zeros 0) and as digit characters (zeros '0' + '0' a column).
TEST(DecimalWords, ColumnsAddAsTheSchoolbookWalk)
{
    std::mt19937 rng(4);
    for (int pattern = 0; pattern < 6561; ++pattern) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        int kinds = pattern;
        for (int column = 0; column < 8; ++column, kinds /= 3) {
            const std::uint64_t sum = kinds % 3 == 0   ? rng() % 9
                                      : kinds % 3 == 1 ? 9
                                                       : 10 + rng() % 9;
            const std::uint64_t x =
                sum < 10 ? rng() % (sum + 1) : sum - 9 + rng() % (19 - sum);
            a |= x << (8 * column);
            b |= (sum - x) << (8 * column);
        }
        for (std::uint64_t carry = 0; carry < 2; ++carry) {
            std::uint64_t digits = 0;
            std::uint64_t carries_in = 0;
            std::uint64_t carries_out = 0;
            std::uint64_t c = carry;
            for (int column = 0; column < 8; ++column) {
                const std::uint64_t value =
                    (a >> (8 * column) & 0xff) + (b >> (8 * column) & 0xff) + c;
                carries_in |= c << (8 * column);
                c = value >= 10 ? 1 : 0;
                carries_out |= c << (8 * column);
                digits |= (value % 10) << (8 * column);
            }
            for (const std::uint64_t zeros : {std::uint64_t{0}, 0x60 * ones}) {
                const words::Columns sum(a + b + zeros, zeros, carry);
                SCOPED_TRACE(std::to_string(pattern) + " carry " +
                             std::to_string(carry) + " zeros " +
                             std::to_string(zeros));
                ASSERT_EQ(sum.digits(), digits);
                ASSERT_EQ(sum.carries_in(), carries_in);
                ASSERT_EQ(sum.carries_out(), carries_out);
                ASSERT_EQ(sum.out(), c);
            }
        }
    }
}

// The schoolbook addition of digit strings a, of la digits, and b, of lb,
// aligned at the right, a column at a time: the sum's last max(la, lb)
// digits, the carry out of the top column and the columns that carried.
struct Walk {
    char digits[48];
    std::uint64_t out;
    std::size_t carries;
};

Walk walk(const char* a, std::size_t la, const char* b, std::size_t lb)
{
    const std::size_t n = la > lb ? la : lb;
    Walk sum{};
    unsigned carry = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        const unsigned x = k <= la ? static_cast<unsigned>(a[la - k] - '0') : 0;
        const unsigned y = k <= lb ? static_cast<unsigned>(b[lb - k] - '0') : 0;
        const unsigned value = x + y + carry;
        carry = value >= 10 ? 1 : 0;
        sum.carries += carry;
        sum.digits[n - k] = static_cast<char>('0' + value % 10);
    }
    sum.out = carry;
    return sum;
}

// Two operands of la and lb digits (up to 40) whose columns, counted from
// the right, add up to at most 8, except that a carry starts at column
// start (one both operands have), passes through columns of sum 9 and
// stops at column end, the top column's carry out when end is the longer
// length; start beyond the shorter length makes no carry. The bytes after
// each operand's digits are random, none of them a terminator the
// addition might rely on.
struct Operands {
    char a[48];
    char b[48];
};

Operands chain(std::size_t la, std::size_t lb, std::size_t start,
               std::size_t end, std::mt19937& rng)
{
    Operands ops{};
    for (std::size_t k = 0; k < sizeof ops.a; ++k) {
        ops.a[k] = static_cast<char>(1 + rng() % 255);
        ops.b[k] = static_cast<char>(1 + rng() % 255);
    }
    const auto below = [&rng](unsigned m) {
        return static_cast<unsigned>(rng() % m);
    };
    const std::size_t n = la > lb ? la : lb;
    for (std::size_t column = 0; column < n; ++column) {
        unsigned sum = below(9);
        if (column == start) {
            sum = 10 + below(9);
        } else if (column > start && column < end) {
            sum = 9;
        }
        unsigned x = sum;
        if (column < la && column < lb) {
            x = sum < 10 ? below(sum + 1) : sum - 9 + below(19 - sum);
        }
        if (column < la) {
            ops.a[la - 1 - column] = static_cast<char>('0' + x);
        }
        if (column < lb) {
            ops.b[lb - 1 - column] = static_cast<char>('0' + sum - x);
        }
    }
    return ops;
}

// Operands of random digits, any number of carries anywhere.
Operands random_digits(std::size_t la, std::size_t lb, std::mt19937& rng)
{
    Operands ops = chain(la, lb, 48, 48, rng);
    for (std::size_t k = 0; k < la; ++k) {
        ops.a[k] = static_cast<char>('0' + rng() % 10);
    }
    for (std::size_t k = 0; k < lb; ++k) {
        ops.b[k] = static_cast<char>('0' + rng() % 10);
    }
    return ops;
}

// add_digits on a and b, both ways round, against the walk: the digits and
// the carry out, and no byte written before the sum or past
// max(la, lb, 8) bytes from it.
void expect_addition(const Operands& ops, std::size_t la, std::size_t lb)
{
    const Walk expected = walk(ops.a, la, ops.b, lb);
    const std::size_t n = la > lb ? la : lb;
    const std::size_t written = n > 8 ? n : 8;
    for (int swapped = 0; swapped < 2; ++swapped) {
        char area[8 + 48 + 8];
        std::memset(area, 'x', sizeof area);
        char* const sum = area + 8;
        const std::uint64_t out =
            swapped == 0 ? words::add_digits(ops.a, la, ops.b, lb, sum)
                         : words::add_digits(ops.b, lb, ops.a, la, sum);
        ASSERT_EQ(std::string(sum, n), std::string(expected.digits, n))
            << std::string(ops.a, la) << " + " << std::string(ops.b, lb);
        ASSERT_EQ(out, expected.out)
            << std::string(ops.a, la) << " + " << std::string(ops.b, lb);
        ASSERT_EQ(std::string(area, 8), std::string(8, 'x')) << la << ' ' << lb;
        ASSERT_EQ(std::string(sum + written, 8), std::string(8, 'x'))
            << la << ' ' << lb;
    }
}

// Every pair of lengths 0 to 40: no carry; a carry from every column
// both operands have, through columns of 9, to every later column (word
// edges and the carry out of the top among them); random digits.
TEST(DecimalWords, AddDigitsAddsAsTheSchoolbookWalk)
{
    std::mt19937 rng(6);
    for (std::size_t la = 0; la <= 40; ++la) {
        for (std::size_t lb = 0; lb <= 40; ++lb) {
            const std::size_t n = la > lb ? la : lb;
            const std::size_t common = la < lb ? la : lb;
            expect_addition(chain(la, lb, n, n, rng), la, lb);
            for (std::size_t start = 0; start < common; ++start) {
                for (std::size_t end = start + 1; end <= n; ++end) {
                    expect_addition(chain(la, lb, start, end, rng), la, lb);
                }
            }
            for (int trial = 0; trial < 8; ++trial) {
                expect_addition(random_digits(la, lb, rng), la, lb);
            }
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

// carry_count against the walk's count, for every pair of lengths 0 to 15
// and the same carry patterns.
TEST(DecimalWords, CarryCountCountsTheWalksCarries)
{
    std::mt19937 rng(7);
    for (std::size_t la = 0; la <= 15; ++la) {
        for (std::size_t lb = 0; lb <= 15; ++lb) {
            const std::size_t n = la > lb ? la : lb;
            const std::size_t common = la < lb ? la : lb;
            for (std::size_t start = 0; start <= common; ++start) {
                for (std::size_t end = start + 1; end <= n + 1; ++end) {
                    const Operands ops = start < common
                                             ? chain(la, lb, start, end, rng)
                                             : random_digits(la, lb, rng);
                    ASSERT_EQ(words::carry_count(ops.a, la, ops.b, lb),
                              walk(ops.a, la, ops.b, lb).carries)
                        << std::string(ops.a, la) << " + "
                        << std::string(ops.b, lb);
                }
            }
        }
    }
}

// to_top on one word and on a pair, for every count of bytes: the last n
// bytes of the string land in the last n places of the word or pair, zeros
// before them, as a number's digit values after zeros of no weight.
TEST(DecimalWords, ToTopMovesTheLastBytesUp)
{
    unsigned char bytes[16];
    for (std::size_t k = 0; k < 16; ++k) {
        bytes[k] = static_cast<unsigned char>(0x11 * (k + 1));
    }
    const words::WordPair pair = {words::first_low(bytes),
                                  words::first_low(bytes + 8)};
    for (std::size_t n = 0; n <= 16; ++n) {
        // The string of its first n bytes placed at the end of 16, zeros
        // before it.
        unsigned char expected[16] = {};
        std::memcpy(expected + 16 - n, bytes, n);
        if (n <= 8) {
            EXPECT_EQ(words::to_top(pair.low, n),
                      words::first_low(expected + 8))
                << n;
        }
        if (n >= 9) {
            const words::WordPair top = words::to_top(pair, n);
            EXPECT_EQ(top.low, words::first_low(expected)) << n;
            EXPECT_EQ(top.high, words::first_low(expected + 8)) << n;
        }
    }
}

// byte_sum, below_blank and leading_zeros against their bytes, one at a
// time, on words of every byte value in every place.
TEST(DecimalWords, ByteTestsAgreeWithTheirBytes)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 20000; ++trial) {
        unsigned char bytes[8];
        for (auto& b : bytes) {
            // Bytes near the blank and near '0' are the ones that matter.
            const unsigned pick = static_cast<unsigned>(rng() % 4);
            b = static_cast<unsigned char>(pick == 0   ? rng()
                                           : pick == 1 ? 0x1e + rng() % 6
                                           : pick == 2 ? '0'
                                                       : '1' + rng() % 9);
        }
        bytes[trial % 8] = static_cast<unsigned char>(trial / 8 % 256);
        if (trial < 9 * 16) { // every count of leading '0's, 0 to 8, first
            std::memset(bytes, '0', static_cast<std::size_t>(trial % 9));
        }
        const std::uint64_t word = words::first_low(bytes);
        std::uint64_t sum = 0;
        std::size_t first_below = 8;
        for (std::size_t k = 0; k < 8; ++k) {
            sum += bytes[k];
            if (first_below == 8 && bytes[k] < 0x21) {
                first_below = k;
            }
        }
        ASSERT_EQ(words::byte_sum(word), sum);
        const std::uint64_t below = words::below_blank(word);
        ASSERT_EQ(below == 0 ? 8 : words::flagged_byte(below), first_below);
        std::size_t zeros = 0;
        while (zeros < 7 && bytes[zeros] == '0') {
            ++zeros;
        }
        ASSERT_EQ(words::leading_zeros(word), zeros);
    }
}

// decimal_text against printf's "%08u".
TEST(DecimalWords, DecimalTextIsEightDigits)
{
    std::mt19937 rng(5);
    for (int trial = 0; trial < 20000; ++trial) {
        const std::uint32_t v =
            trial < 10000 ? static_cast<std::uint32_t>(trial) * 9999
                          : static_cast<std::uint32_t>(rng() % 100000000);
        char expected[9];
        std::snprintf(expected, sizeof expected, "%08u", v);
        char text[8];
        words::store_first_low(text, words::decimal_text(v));
        ASSERT_EQ(std::string(text, 8), expected) << v;
    }
}

} // namespace
