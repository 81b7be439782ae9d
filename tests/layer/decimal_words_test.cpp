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
