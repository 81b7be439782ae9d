// Decimal text eight bytes at a time: eight bytes of text held as one 64-bit
// word, the same on any byte order, tested for digits, converted to a value,
// added column by column and formed from a value, without a loop over the
// bytes. The layer (common/io.h) and the programs that work on digit strings
// call these; none keeps a copy of its own.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace words {

// A byte repeated in every byte of a word is that byte times ones.
constexpr std::uint64_t ones = 0x0101010101010101U;

// What a byte of digit text holds above the digit's value, in every byte.
constexpr std::uint64_t text_zeros = '0' * ones;

// --- Bytes and words ----------------------------------------------------

// The eight bytes from p as a word whose lowest byte is p[0].
inline std::uint64_t first_low(const void* p)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// The eight bytes from p as a word whose highest byte is p[0].
inline std::uint64_t first_high(const void* p)
{
    return __builtin_bswap64(first_low(p));
}

// Stores word at p, its highest byte first: the inverse of first_high.
inline void store_first_high(void* p, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little) {
        word = __builtin_bswap64(word);
    }
    // Copied inline: the checked memcpy of _FORTIFY_SOURCE=3 would call the
    // library for every word.
    __builtin_memcpy(p, &word, 8);
}

// Stores word at p, its lowest byte first: the inverse of first_low.
inline void store_first_low(void* p, std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    __builtin_memcpy(p, &word, 8);
}

// The n lowest bytes of a word set, n from 0 to 8.
constexpr std::uint64_t low_bytes[9] = {
    0,
    0xff,
    0xffff,
    0xffffff,
    0xffffffff,
    0xffffffffff,
    0xffffffffffff,
    0xffffffffffffff,
    0xffffffffffffffff,
};

// The n highest bytes of a word set, n from 0 to 8.
constexpr std::uint64_t high_bytes[9] = {
    0,
    0xff00000000000000,
    0xffff000000000000,
    0xffffff0000000000,
    0xffffffff00000000,
    0xffffffffff000000,
    0xffffffffffff0000,
    0xffffffffffffff00,
    0xffffffffffffffff,
};

// The n bytes from p (n from 0 to 8) in the low bytes of a word, the last
// lowest, as columns of a number are; the other bytes 0. In two shifts, as
// one by 64 would be undefined.
inline std::uint64_t right_aligned(const void* p, std::size_t n)
{
    const auto shift = static_cast<unsigned>(32 - 4 * n);
    return first_high(p) >> shift >> shift;
}

// The sum of the eight bytes of x, at most 8 x 255: the bytes summed in
// pairs, then the four pairs in the top sixteen bits.
constexpr std::uint64_t byte_sum(std::uint64_t x)
{
    constexpr std::uint64_t even = 0x00ff00ff00ff00ffU;
    const std::uint64_t pairs = (x & even) + (x >> 8 & even);
    return pairs * 0x0001000100010001U >> 48;
}

// Flags, the top bit of a byte, on the bytes of word below the blank
// (0x21 and up pass); only the lowest flag is exact, and bytes above 0x7f
// are never flagged.
constexpr std::uint64_t below_blank(std::uint64_t word)
{
    return (word - 0x21 * ones) & ~word & 0x80 * ones;
}

// --- Digits in ----------------------------------------------------------

// The eight bytes from p less '0' each, the first in the lowest byte: a
// digit's byte holds its value.
inline std::uint64_t digit_values(const void* p)
{
    return first_low(p) - text_zeros;
}

// The column values of the n digits from p (n from 0 to 15, 16 bytes
// readable) right-aligned in two words: the last digit's value in the lowest
// byte of bottom, 0 in every column before the first digit.
struct DigitColumns {
    std::uint64_t top;
    std::uint64_t bottom;
};
inline DigitColumns digit_columns(const void* p, std::size_t n)
{
    const auto* const s = static_cast<const unsigned char*>(p);
    // The first eight digits with the first in the top byte, shifted down in
    // two steps where one shift by 64 would be undefined; the last eight, when
    // there are that many, loaded as they stand.
    const std::uint64_t head = __builtin_bswap64(digit_values(s));
    if (n >= 8) {
        const auto shift = static_cast<unsigned>(4 * (16 - n));
        return {head >> shift >> shift, first_high(s + n - 8) - text_zeros};
    }
    const auto shift = static_cast<unsigned>(4 * (8 - n));
    return {0, head >> shift >> shift};
}

// Flags, the top bit of a byte, on the bytes of t (bytes less '0', as
// digit_values gives them) that are not digits; only the lowest flag is
// exact. A digit's byte holds its value, below 10; the first byte that is
// not a digit has 10 or more, and its borrow and carry only reach the bytes
// after it.
inline std::uint64_t not_digits(std::uint64_t t)
{
    return ((t + 0x76 * ones) | t) & 0x80 * ones;
}

// The byte of the lowest flag in flags, which has one.
inline std::size_t flagged_byte(std::uint64_t flags)
{
    return static_cast<unsigned>(std::countr_zero(flags)) / 8;
}

// The digits the 16 bytes from p start with: the place of the first byte
// that is not a digit, 16 when all are.
inline std::size_t leading_digits(const void* p)
{
    const auto* const bytes = static_cast<const unsigned char*>(p);
    const std::uint64_t low = not_digits(digit_values(bytes));
    if (low != 0) {
        return flagged_byte(low);
    }
    const std::uint64_t high = not_digits(digit_values(bytes + 8));
    if (high == 0) {
        return 16;
    }
    return 8 + flagged_byte(high);
}

// strlen(s) for a string of digits only: its terminating zero is its first
// byte below '0', flagged in a word by one addition (0x50 makes a digit's
// byte 0x80 to 0x89 without a carry, and leaves a zero's 0x50), which is
// cheaper than leading_digits' exact test of both bounds. The first 16
// bytes from s are read as two words, any further by the library.
inline std::size_t digit_string_length(const char* s)
{
    const auto below_zero = [](std::uint64_t word) {
        return ~(word + 0x50 * ones) & 0x80 * ones;
    };
    const std::uint64_t low = below_zero(first_low(s));
    if (low != 0) {
        return flagged_byte(low);
    }
    const std::uint64_t high = below_zero(first_low(s + 8));
    return high != 0 ? 8 + flagged_byte(high) : 16 + std::strlen(s + 16);
}

// The values of the two groups of four digits in d, one digit a byte, the
// first in the lowest byte: the first four's value in bits 0 to 15, the
// last four's in bits 32 to 47. Each multiplication joins neighbours,
// digits into pairs (10 x the first + the second, below 100), then pairs
// into fours, no sum reaching into the next field.
inline std::uint64_t digit_fours(std::uint64_t d)
{
    // The first factor is hidden from the optimizer, which would otherwise
    // form this product by a shift and two additions: three instructions
    // where one multiplication does.
    std::uint64_t tens = 10 * 256 + 1;
    __asm__("" : "+r"(tens));
    d = (d * tens >> 8) & 0x00ff00ff00ff00ffU;
    return d * (100 * 65536 + 1) >> 16;
}

// The values of the first four and the last four of the eight digits in d,
// one a byte, the first in the lowest byte: digit_fours' two fields.
struct FourDigitGroups {
    std::uint32_t first;
    std::uint32_t last;
};
inline FourDigitGroups four_digit_groups(std::uint64_t d)
{
    const std::uint64_t fours = digit_fours(d);
    return {static_cast<std::uint32_t>(fours & 0xffff),
            static_cast<std::uint32_t>(fours >> 32)};
}

// The n lowest bytes of t (n from 0 to 8) moved to the top of the word,
// zeros below them: the last n of a string's digit values, the first in the
// lowest byte, become the last n of eight digits after zeros, which have no
// weight. In two shifts, as one by 64 would be undefined.
inline std::uint64_t to_top(std::uint64_t t, std::size_t n)
{
    const auto shift = static_cast<unsigned>(32 - 4 * n);
    return t << shift << shift;
}

// Two words of a 16-byte string, its first eight in low, the first byte
// lowest.
struct WordPair {
    std::uint64_t low;
    std::uint64_t high;
};

// The n lowest bytes of the pair (n from 9 to 16) moved to the top of it, as
// to_top moves them in one word: the last eight in high, the others at the
// top of low, zeros below them.
inline WordPair to_top(WordPair t, std::size_t n)
{
    const auto shift = static_cast<unsigned>(8 * (16 - n)); // 0 to 56
    return {t.low << shift, t.high << shift | t.low >> (63 - shift) >> 1};
}

// The value of the eight digits in d, one a byte, the first in the lowest
// byte.
inline std::uint64_t eight_digits(std::uint64_t d)
{
    return (digit_fours(d) & 0x0000ffff0000ffffU) *
               (10000 * (std::uint64_t{1} << 32) + 1) >>
           32;
}

// The value of the digits t (bytes less '0') starts with, given its flags
// from not_digits, at least one: the digits are moved up to the top, after
// zero digits. The lowest flag is at bit 8n + 7 for n digits, so the shift
// by 63 less it and then 8 is 64 - 8n, and 64 (all gone) for none.
inline std::uint64_t lead_value(std::uint64_t t, std::uint64_t flags)
{
    const int lowest = std::countr_zero(flags);
    return eight_digits((t << (63 - lowest)) << 8);
}

// 10^0 to 10^19, every power of ten a 64-bit word holds.
constexpr std::uint64_t powers_of_ten[] = {1U,
                                           10U,
                                           100U,
                                           1000U,
                                           10000U,
                                           100000U,
                                           1000000U,
                                           10000000U,
                                           100000000U,
                                           1000000000U,
                                           10000000000U,
                                           100000000000U,
                                           1000000000000U,
                                           10000000000000U,
                                           100000000000000U,
                                           1000000000000000U,
                                           10000000000000000U,
                                           100000000000000000U,
                                           1000000000000000000U,
                                           10000000000000000000U};

// --- Columns ------------------------------------------------------------

// Eight decimal columns added at once, one column a byte, the lowest
// column in the lowest byte. Each column gets 246 more than its value, so
// that its byte overflows exactly when the value reaches 10 (246 + 10 =
// 256), and a carry moves from column to column as an ordinary binary
// carry; a column that does not carry still holds its 246.
class Columns {
  public:
    // The sum of columns whose bytes each hold two digits added plus the
    // same byte of zeros (what the digits' text holds above their values,
    // e.g. '0' + '0'; 0 for values), at most 255, and a carry (0 or 1)
    // into the lowest column.
    Columns(std::uint64_t sums, std::uint64_t zeros, std::uint64_t carry)
        : sums_(sums), bias_(246 * ones - zeros), total_(sums + bias_ + carry)
    {
    }

    // The carry out of the highest column, 0 or 1.
    std::uint64_t out() const
    {
        return total_ < sums_ ? 1 : 0;
    }

    // 1 in the low bit of each column that a carry came into, the carry
    // into the lowest column included: the bit that the binary addition
    // carried into the byte.
    std::uint64_t carries_in() const
    {
        return (sums_ ^ bias_ ^ total_) & ones;
    }

    // 1 in the low bit of each column that carried out.
    std::uint64_t carries_out() const
    {
        return carries_in() >> 8 | out() << 56;
    }

    // Each column's digit value, 0 to 9. A column that carried out holds
    // its value less 10, below 10; one that did not holds 246 more than its
    // value, its top bit set, and loses the 246.
    std::uint64_t digits() const
    {
        return total_ - (total_ >> 7 & ones) * 246;
    }

  private:
    std::uint64_t sums_;
    std::uint64_t bias_;
    std::uint64_t total_;
};

// --- Adding digit strings -----------------------------------------------

// Adds the digit strings a, of la digits, and b, of lb, aligned at the
// right, and writes the sum's last max(la, lb) digits from sum, without a
// terminator; returns the carry out of the top column, 0 or 1 (the sum's
// first digit when 1). Eight bytes are readable from each operand's start,
// and max(la, lb, 8) bytes writable from sum, the bytes after the digits
// left with no meaning. Eight columns a word from the right; operands of
// equal length, what the programs add, are done before the steps that
// serve unequal ones.
inline std::uint64_t add_digits(const char* a, std::size_t la, const char* b,
                                std::size_t lb, char* sum)
{
    if (lb > la) {
        const char* const longer = b;
        b = a;
        a = longer;
        const std::size_t length = lb;
        lb = la;
        la = length;
    }
    if (la < 8 && la == lb) {
        // One word, the digits highest and the bytes after them masked off,
        // so that the carry out is the word's.
        const std::uint64_t used = high_bytes[la];
        const Columns columns((first_high(a) & used) + (first_high(b) & used),
                              2 * text_zeros & used, 0);
        store_first_high(sum, columns.digits() + text_zeros);
        return columns.out();
    }
    // Column i - 1 of a and j - 1 of b are the lowest not yet added; each
    // word lands where its columns stand in a.
    std::size_t i = la;
    std::size_t j = lb;
    Columns columns(0, 0, 0); // no columns yet, no carry out
    while (j >= 8) {
        i -= 8;
        j -= 8;
        columns = Columns(first_high(a + i) + first_high(b + j), 2 * text_zeros,
                          columns.out());
        store_first_high(sum + i, columns.digits() + text_zeros);
    }
    if (i == j) {
        if (i == 0) {
            return columns.out();
        }
        // The first eight columns as one word, overlapping the last word
        // added: its lowest column is column i of that word counted from
        // the right, whose carry in it takes, and the columns both hold
        // get the same digits again.
        columns = Columns(first_high(a) + first_high(b), 2 * text_zeros,
                          columns.carries_in() >> (8 * i) & 1);
        store_first_high(sum, columns.digits() + text_zeros);
        return columns.out();
    }
    // Unequal lengths: the j columns left of b join the next word of a's
    // columns, and a's further columns are added to 0.
    std::uint64_t carry = columns.out();
    std::uint64_t rest = right_aligned(b, j);
    std::uint64_t rest_zeros = text_zeros & low_bytes[j];
    while (i >= 8) {
        i -= 8;
        columns =
            Columns(first_high(a + i) + rest, text_zeros + rest_zeros, carry);
        store_first_high(sum + i, columns.digits() + text_zeros);
        carry = columns.out();
        rest = 0;
        rest_zeros = 0;
    }
    if (i == 0) {
        return carry;
    }
    // The first i columns of a, one byte at a time into the i bytes
    // before the last word written.
    columns = Columns(right_aligned(a, i) + rest,
                      (text_zeros & low_bytes[i]) + rest_zeros, carry);
    std::uint64_t digits = columns.digits() + text_zeros;
    for (std::size_t k = i; k-- > 0; digits >>= 8) {
        sum[k] = static_cast<char>(digits & 0xff);
    }
    return columns.carries_in() >> (8 * i) & 1;
}

// The number of columns that carry when the digit strings a, of la digits,
// and b, of lb, are added aligned at the right, the carry out of the top
// column included: la and lb from 0 to 15, 16 bytes readable from each
// operand's start. All columns are added at once, each operand's
// right-aligned in two words with columns of 0 where it has none; a column
// past both (0 + 0 + a carry) never carries, so the carries into the
// sixteen columns are all the carries made.
inline std::size_t carry_count(const char* a, std::size_t la, const char* b,
                               std::size_t lb)
{
    const DigitColumns x = digit_columns(a, la);
    const DigitColumns y = digit_columns(b, lb);
    const Columns bottom(x.bottom + y.bottom, 0, 0);
    const Columns top(x.top + y.top, 0, bottom.out());
    // Each byte holds 0, 1 or 2, so the bytes add up in the top byte.
    return static_cast<std::size_t>(
        (bottom.carries_in() + top.carries_in()) * ones >> 56);
}

// --- Digits out ---------------------------------------------------------

// The four characters of each number below 10^4, leading zeros included,
// the first in the lowest byte: a number's text is looked up four digits
// at a time. The table's 40000 bytes are built by the compiler, and only
// a program that writes numbers has them.
struct FourDigits {
    std::uint32_t text[10000];
};

constexpr FourDigits make_four_digits()
{
    FourDigits digits{};
    for (std::uint32_t v = 0; v < 10000; ++v) {
        digits.text[v] = (v / 1000 + '0') | (v / 100 % 10 + '0') << 8 |
                         (v / 10 % 10 + '0') << 16 | (v % 10 + '0') << 24;
    }
    return digits;
}

inline constexpr FourDigits four_digits = make_four_digits();

// The eight characters of v, below 10^8, leading zeros included, the first
// in the lowest byte: two lookups of four.
inline std::uint64_t decimal_text(std::uint32_t v)
{
    // v * 109951163 >> 40 is v / 10^4 for v below 10^8: 10^4 * 109951163
    // is 2^40 + 2224, so v * 109951163 / 2^40 exceeds v / 10^4 by
    // 2224 v / (10^4 2^40), less than 1 / 10^4 for v below 2^40 / 2224
    // (4.9 * 10^8), and v / 10^4 is at least 1 / 10^4 below the next whole
    // number.
    const auto high =
        static_cast<std::uint32_t>(std::uint64_t{v} * 109951163 >> 40);
    return four_digits.text[high] |
           std::uint64_t{four_digits.text[v - high * 10000]} << 32;
}

// The leading '0' bytes of the eight characters text, the first in the
// lowest byte, as decimal_text gives them: at most seven, so that the last
// digit stays.
inline unsigned leading_zeros(std::uint64_t text)
{
    return static_cast<unsigned>(
               std::countr_zero((text ^ text_zeros) | std::uint64_t{1} << 56)) /
           8;
}

} // namespace words
