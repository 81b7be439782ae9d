// The shared input/output layer against the C library, in process. The same
// bytes reach the layer as standard input (a memory file on fd 0) and fscanf
// through fmemopen; every read must agree on the verdict, the value and the
// bytes consumed. Output texts must equal what snprintf makes of the value.

#include "io_oracle.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

namespace {

using namespace io_oracle;

// The memory file that stands in for standard input.
int stdin_file()
{
    static const int fd = memfd_create("io-test-stdin", 0);
    return fd;
}

// Makes data the layer's standard input, read from its start.
void feed(const std::string& data)
{
    ASSERT_GE(stdin_file(), 0);
    ASSERT_TRUE(feed_file(stdin_file(), data)) << std::strerror(errno);
}

// Reads data with the given kinds in turn, through the layer and through
// fscanf; "" when they agree, else what differed (see compare_layer).
std::string compare_reads(const std::string& data,
                          const std::vector<Kind>& kinds)
{
    feed(data);
    return compare_layer(
        data, kinds.size(), [&](std::size_t i) { return kinds[i]; }, true);
}

std::vector<Kind> repeated(Kind kind, std::size_t n)
{
    return std::vector<Kind>(n, kind);
}

constexpr Kind all_kinds[] = {Kind::integer, Kind::real, Kind::token};

// --- Seeded random inputs ---------------------------------------------------

using Rng = std::mt19937_64;

std::size_t below(Rng& rng, std::size_t n)
{
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

char pick(Rng& rng, const std::string& alphabet)
{
    return alphabet[below(rng, alphabet.size())];
}

const std::string blanks = " \t\n\v\f\r";

// Numbers of up to about 60 characters: signs, leading zeros, fractions,
// exponents, a stray byte now and then, separated by any white space.
std::string long_numbers(Rng& rng)
{
    std::string s;
    const std::size_t count = 1 + below(rng, 4);
    for (std::size_t k = 0; k < count; ++k) {
        if (below(rng, 3) == 0) {
            s += pick(rng, "+-");
        }
        const std::size_t zeros = below(rng, 4) == 0 ? below(rng, 12) : 0;
        s.append(zeros, '0');
        const std::size_t digits = 1 + below(rng, below(rng, 2) ? 12 : 40);
        for (std::size_t i = 0; i < digits; ++i) {
            s += static_cast<char>('0' + below(rng, 10));
        }
        if (below(rng, 4) == 0) {
            s += '.';
            const std::size_t fraction = below(rng, 20);
            for (std::size_t i = 0; i < fraction; ++i) {
                s += static_cast<char>('0' + below(rng, 10));
            }
        }
        if (below(rng, 5) == 0) {
            s += pick(rng, "eE");
            if (below(rng, 2)) {
                s += pick(rng, "+-");
            }
            const std::size_t exponent = below(rng, 5);
            for (std::size_t i = 0; i < exponent; ++i) {
                s += static_cast<char>('0' + below(rng, 10));
            }
        }
        if (below(rng, 8) == 0) {
            s += pick(rng, "x.+-a\0"s);
        }
        const std::size_t gap = below(rng, 3);
        for (std::size_t i = 0; i < gap; ++i) {
            s += pick(rng, blanks);
        }
        if (gap == 0 && k + 1 < count) {
            s += ' ';
        }
    }
    return s;
}

// Short strings over the characters that number syntax is made of.
std::string punctuation(Rng& rng)
{
    static const std::string alphabet =
        " \t\n+-.0123456789eEpPxXaAbBfFiInNtTyY()";
    std::string s;
    const std::size_t n = below(rng, 13);
    for (std::size_t i = 0; i < n; ++i) {
        s += pick(rng, alphabet);
    }
    return s;
}

// Any bytes, NUL and bytes above 127 included, half the time from a set of
// bytes that sit next to the syntax: all white space, NUL, 0x85, 0xa0, 0xff.
std::string any_bytes(Rng& rng)
{
    static const std::string near =
        " \t\n\v\f\r\x1c\x1f\x7f\x80\x85\xa0\xff\x00+-.0159eExXpnNiI"s;
    std::string s;
    const std::size_t n = below(rng, 17);
    const bool uniform = below(rng, 2) == 0;
    for (std::size_t i = 0; i < n; ++i) {
        s += uniform ? static_cast<char>(below(rng, 256)) : pick(rng, near);
    }
    return s;
}

// Pieces of number words in any case: "nan", "inf", "infinity", "0x", hex
// digits, exponents, so that the rarer forms come up often.
std::string number_words(Rng& rng)
{
    static const char* const pieces[] = {
        "0x", "0X", "nan",  "NaN", "inf", "INF", "infinity", "iNfInItY",
        "in", "na", "infi", "e",   "E",   "p",   "P",        "+",
        "-",  ".",  "0",    "1",   "9",   "f",   "a",        "(",
        ")",  " ",  "\n",   "00",  "1.5", "e+",  "p-",       "\t"};
    std::string s;
    const std::size_t n = 1 + below(rng, 6);
    for (std::size_t i = 0; i < n; ++i) {
        s += pieces[below(rng, std::size(pieces))];
    }
    return s;
}

// Tokens of 1 to 20 bytes of anything but white space, up to and around
// the width.
std::string tokens(Rng& rng)
{
    std::string s;
    const std::size_t count = 1 + below(rng, 3);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t gap = below(rng, 3);
        for (std::size_t i = 0; i < gap; ++i) {
            s += pick(rng, blanks);
        }
        const std::size_t n = 1 + below(rng, 20);
        for (std::size_t i = 0; i < n; ++i) {
            char c = 0;
            do {
                c = static_cast<char>(below(rng, 256));
            } while (std::isspace(static_cast<unsigned char>(c)));
            s += c;
        }
        s += pick(rng, blanks);
    }
    return s;
}

struct Generator {
    const char* name;
    std::string (*make)(Rng&);
};

constexpr Generator generators[] = {
    {"long_numbers", long_numbers},
    {"punctuation", punctuation},
    {"any_bytes", any_bytes},
    {"number_words", number_words},
    {"tokens", tokens},
};

// Where the seeds start; IO_TEST_SEED moves them, to explore further.
std::uint64_t base_seed()
{
    const char* env = std::getenv("IO_TEST_SEED");
    return env != nullptr ? std::strtoull(env, nullptr, 10) : 0;
}

std::vector<Kind> random_kinds(Rng& rng)
{
    std::vector<Kind> kinds(1 + below(rng, 6));
    const std::size_t pure = below(rng, 4); // 3: mixed
    for (Kind& k : kinds) {
        k = all_kinds[pure < 3 ? pure : below(rng, 3)];
    }
    return kinds;
}

// --- Reading ----------------------------------------------------------------

// Every generator, a few thousand inputs each, read with a random chain of
// reads: all of one kind, or mixed so that a read starts where a read of
// another kind stopped.
TEST(Read, SeededRandomInputs)
{
    constexpr std::uint64_t rounds = 6000;
    const std::uint64_t base = base_seed();
    for (std::size_t g = 0; g < std::size(generators); ++g) {
        for (std::uint64_t round = 0; round < rounds; ++round) {
            const std::uint64_t seed = base + round * 16 + g;
            Rng rng(seed);
            const std::string data = generators[g].make(rng);
            const std::vector<Kind> kinds = random_kinds(rng);
            const std::string diff = compare_reads(data, kinds);
            ASSERT_EQ(diff, "") << generators[g].name << ", seed " << seed;
        }
    }
}

// Hand-picked inputs, each at the end of input, followed by a blank, and
// followed by more text, read three times by each kind and once mixed.
TEST(Read, EdgeCases)
{
    const std::string table[] = {
        // integers and their limits
        "0",
        "-0",
        "+0",
        "007",
        "-000000000000000000000000000012",
        "2147483647",
        "-2147483648",
        "2147483648",
        "-2147483649",
        "4294967296",
        "-4294967296",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775809",
        "99999999999999999999999",
        "-99999999999999999999999",
        "18446744073709551616",
        "123456789012345678901234567890123456789012345678901234567890",
        // broken numbers
        "12a",
        "-x",
        "+-1",
        "++1",
        "- 1",
        "-",
        "+",
        ".",
        "-.",
        "+.",
        "..",
        "1..2",
        "1.2.3",
        ".5",
        "5.",
        "-.5e1",
        "x",
        "a1",
        // exponents
        "1e",
        "1E",
        "1e+",
        "1e-",
        "1e+5",
        "1e-5",
        "1.5e",
        "1.5e+x",
        "1e1e1",
        "1ex",
        "-1E-",
        "1.e5",
        ".5e",
        ".e1",
        "1e0400",
        "e5",
        // hexadecimal
        "0x",
        "0X",
        "0x1p",
        "0x1p+",
        "0x1p-2",
        "0x1P3",
        "00x1",
        "0x.8",
        "0x.",
        "-0x.",
        "0x.p1",
        "0X1P-",
        "0x1p+x",
        "0x1.",
        "0x.1",
        "0xg",
        "0x1g",
        "0x1e1",
        "0xAbCp-1",
        "0x1.8p1x",
        "-0x",
        "+0x1",
        "0x1.fffffffffffff8p1023",
        "0x1p-1074",
        "0x1p-1075",
        "0x0.0000000000001p-1022",
        // words
        "nan",
        "NaN",
        "-nan",
        "+NAN",
        "nan(abc)",
        "nan()",
        "NAN(_Az09)",
        "-nan(123)",
        "nan(",
        "nan(abc",
        "nan(a-b)",
        "nan( )",
        "nan(\n)",
        "nanx",
        "nan)",
        "n",
        "na",
        "nax",
        "in",
        "inf",
        "-inf",
        "INF",
        "infi",
        "infin",
        "infinit",
        "infinity",
        "INFINITY",
        "-Infinity",
        "infinityx",
        "infx",
        "infinitx",
        "i",
        // range and rounding of reals
        "1e400",
        "-1e400",
        "1e-400",
        "-1e-400",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "9007199254740993",
        "9007199254740993.00000000000000000000000001",
        "9007199254740992.5",
        "0.1000000000000000055511151231257827021181583404541015625",
        "0.00000000000000000000000000000000000000000000000000000001",
        "-0.0",
        "0e999999999999999999",
        // a conversion in x87 registers rounds these twice
        "10375e22",
        "10375e22 0",
        // white space and other bytes
        "",
        " ",
        "\n",
        " \t\n\v\f\r42",
        "\v\f\r7",
        "\r\n-3\r\n",
        "\0"s,
        "1\0 2"s,
        "\xff",
        "\xa0"
        "5",
        "\x85"
        "5",
        "1\xff",
        // tokens around the width
        "abcdefghijklmn",
        "abcdefghijklmno",
        "abcdefghijklmnop",
        "abcdefghijklmnopqrstuvwxyz0123456789",
        "a\0b"s,
        "\x01\x02\x03\x04\x05\x06\x07\x08\x0e\x0f\x10\x11\x12\x13\x14\x15",
    };
    const std::string endings[] = {"", " ", "\n7 x"};
    for (const std::string& text : table) {
        for (const std::string& end : endings) {
            const std::string data = text + end;
            for (const Kind kind : all_kinds) {
                EXPECT_EQ(compare_reads(data, repeated(kind, 3)), "");
            }
            EXPECT_EQ(compare_reads(data, {Kind::real, Kind::integer,
                                           Kind::token, Kind::real}),
                      "");
        }
    }
}

// A real of real_capacity characters converts as the C library converts it;
// one character more is too long to hold.
TEST(Read, RealAtItsCapacity)
{
    std::string fits = "0.";
    fits.append(io::real_capacity - 3, '0');
    fits += '7';
    ASSERT_EQ(fits.size(), io::real_capacity);
    EXPECT_EQ(compare_reads(fits + " 1", repeated(Kind::real, 2)), "");
    std::string digits(io::real_capacity, '9');
    EXPECT_EQ(compare_reads(digits, repeated(Kind::real, 2)), "");

    feed(fits + "1 2");
    double v = 0;
    EXPECT_EQ(io::read_real(&v), io::Got::overlong);
}

// Values that straddle the end of a 64 KiB block, at every split point:
// the block ends before, inside and after each of them.
TEST(Read, ValuesAcrossTheBlockBoundary)
{
    const std::string items[] = {
        "-2147483648",
        "2147483648",
        "123456789012345678",
        "-1.25e-7",
        "0x1.8p3",
        "infinity",
        "-nan",
        "nan(abc)",
        "nan(ab",
        "1e+",
        "0x1p-",
        "infi",
        "abcdefghijklmnopq",
    };
    for (const std::string& item : items) {
        for (std::size_t shift = 0; shift <= item.size() + 1; ++shift) {
            // Filler of blanks and newlines, so that lines are counted
            // across the boundary too.
            std::string data(io::in_capacity - shift, ' ');
            for (std::size_t i = 100; i < data.size(); i += 1000) {
                data[i] = '\n';
            }
            data += item + "\n" + item;
            for (const Kind kind : all_kinds) {
                EXPECT_EQ(compare_reads(data, repeated(kind, 3)), "")
                    << "split " << shift << " bytes into " << item;
            }
        }
    }
}

// An integer of every length from 1 to 20 digits, leading zeros or not,
// each sign, ended by each white space byte and by other bytes, read with
// at least 16 bytes held after it and with fewer; read as integers and, a
// token of every length around the width, as tokens.
std::string digits_of_length(std::size_t length)
{
    std::string digits(length % 4, '0');
    for (std::size_t i = digits.size(); i < length; ++i) {
        digits += "9876543210"[i % 10];
    }
    return digits;
}

TEST(Read, IntegersOfEveryShape)
{
    const std::string ends[] = {" ", "\t", "\n", "\v", "\f",  "\r",  "/",
                                ":", "x",  ".",  "-",  "\0"s, "\xff"};
    const std::string more[] = {"", " 1 22 333 4444 55555 666666 7777777"};
    for (std::size_t length = 1; length <= 20; ++length) {
        for (const char* sign : {"", "-", "+"}) {
            const std::string number = sign + digits_of_length(length);
            for (const std::string& end : ends) {
                for (const std::string& rest : more) {
                    for (const Kind kind : {Kind::integer, Kind::token}) {
                        EXPECT_EQ(compare_reads(" " + number + end + rest,
                                                repeated(kind, 3)),
                                  "");
                    }
                }
            }
        }
    }
    const std::string limits[] = {
        "2147483647",      "2147483648",         "-2147483648",
        "-2147483649",     "000000002147483647", "-00000002147483649",
        "999999999999999", "9999999999999999",   "1000000000000000"};
    for (const std::string& number : limits) {
        EXPECT_EQ(compare_reads(number + more[1], repeated(Kind::integer, 2)),
                  "");
    }
}

// The same integers across the end of a 64 KiB block, at every split: the
// block ends before the sign, inside the digits and after the byte that
// ends them, which is each white space byte in turn; read as integers and
// as tokens.
TEST(Read, IntegersAcrossTheBlockBoundary)
{
    for (std::size_t length = 1; length <= 20; ++length) {
        for (const char* sign : {"", "-", "+"}) {
            const std::string number = sign + digits_of_length(length);
            for (std::size_t shift = 0; shift <= number.size() + 2; ++shift) {
                std::string data(io::in_capacity - shift, ' ');
                data[data.size() / 2] = '\n';
                data += number + blanks[shift % blanks.size()] + "7 8";
                for (const Kind kind : {Kind::integer, Kind::token}) {
                    EXPECT_EQ(compare_reads(data, repeated(kind, 3)), "")
                        << "split " << shift << " bytes into " << number;
                }
            }
        }
    }
}

// The bounds of the word path, each met by a value that the word path reads
// (after one blank, never the first value of the input): the 32-bit limits
// and their neighbours, signed and with leading zeros up to 15 digits, and
// numbers that run on past the block's end. Each starts at every offset up
// to 40 bytes before the end of a 64 KiB block, after a run of numbers of
// the longest common shape (a blank, a sign and 15 digits), and is read one
// by one against the C library and in one run of them all, which takes the
// run in batches up to the last start.
TEST(Read, WordPathBoundsAtEveryOffset)
{
    const std::string values[] = {
        "2147483647",        "2147483648",       "-2147483648",
        "-2147483649",       "+2147483647",      "+2147483648",
        "000002147483647",   "000002147483648",  "-000002147483648",
        "-000002147483649",  "+000002147483647", "+000002147483648",
        "99999999",          "-99999999",        "100000000",
        "999999999999999",   "-000000000000012", "-0000000000000123",
        "+0000000000000123", "00000000000001234"};
    constexpr std::size_t longest = 48;
    for (const std::string& value : values) {
        for (std::size_t offset = 1; offset <= 40; ++offset) {
            // Blanks, a number the byte path reads, then the longest
            // numbers, the last ending two bytes before value.
            const std::size_t start = io::in_capacity - offset;
            std::string data(start - 2 - 17 * longest, ' ');
            data += '1';
            for (std::size_t k = 0; k < longest; ++k) {
                data += k % 2 == 0 ? " -00000000000000" : " +00000000000000";
                data += static_cast<char>('0' + k % 10);
            }
            data += ' ' + value + "\n5 6";
            ASSERT_EQ(data.find(value, start - 1), start);
            EXPECT_EQ(compare_reads(data, repeated(Kind::integer, longest + 4)),
                      "")
                << value << " at " << offset;
            EXPECT_EQ(compare_integer_runs(
                          data, [&] { feed(data); },
                          [] { return std::size_t{1000}; }),
                      "")
                << value << " at " << offset;
        }
    }
}

// --- Digit strings taken in place -----------------------------------------

// What follows a read, as a text: a read_int, then tokens to the end, each
// with its verdict and where the input stands after it.
std::string rest_of_input()
{
    std::string rest;
    std::int32_t v = 0;
    io::Got got = io::read_int(&v);
    rest += std::string(got_name(got)) + " " + std::to_string(v) + " @" +
            std::to_string(layer_offset()) + ";";
    char token[token_width + 1];
    while ((got = io::read_token(token, token_width)) != io::Got::end) {
        rest += std::string(got_name(got)) + " " + token + " @" +
                std::to_string(layer_offset()) + ";";
    }
    return rest;
}

// Takes one run of take_digit_strings<arity, width>(most) from the first
// block of data, after skip strings read with read_token, take refusing
// the group numbered refuse (from 0), and reads on after it; then reads
// data again, the same number of strings with read_token and on alike. "" when
// the run took digit strings only, and the strings, the last value's line and
// all that was read after agree; *groups tells how many the run took.
template <std::size_t arity, std::size_t width>
std::string compare_taken(const std::string& data, std::size_t most,
                          std::size_t* groups,
                          std::size_t refuse = static_cast<std::size_t>(-1),
                          std::size_t skip = 0)
{
    char token[32];
    const auto skip_strings = [&] {
        for (std::size_t k = 0; k < skip; ++k) {
            io::read_token(token, width);
        }
    };
    feed(data);
    skip_strings();
    if (io::detail::state.in_len == 0) {
        io::detail::fill();
    }
    std::vector<std::string> strings;
    std::size_t offered = 0;
    *groups = io::take_digit_strings<arity, width>(
        most, [&](const io::DigitString* group) {
            if (offered++ == refuse) {
                return false;
            }
            for (std::size_t k = 0; k < arity; ++k) {
                strings.emplace_back(group[k].text, group[k].length);
            }
            return true;
        });
    std::string diff;
    if (strings.size() != *groups * arity) {
        diff += "groups taken " + std::to_string(*groups) + ", strings " +
                std::to_string(strings.size()) + "; ";
    }
    for (const std::string& s : strings) {
        if (s.empty() || s.size() > width ||
            s.find_first_not_of("0123456789") != std::string::npos) {
            diff += "taken as digits: " + escaped(s) + "; ";
        }
    }
    // The run may pass white space after the last group it takes, which
    // every read skips: where the input stands shows in the reads after.
    const std::int64_t line = io::value_line();
    const std::string rest = rest_of_input();

    feed(data);
    skip_strings();
    for (const std::string& s : strings) {
        std::size_t length = 0;
        if (io::read_token(token, width, &length) != io::Got::value ||
            std::string(token, length) != s) {
            diff += "taken " + escaped(s) + ", read " + escaped(token) + "; ";
        }
    }
    if (io::value_line() != line) {
        diff += "value line " + std::to_string(line) + " taken, " +
                std::to_string(io::value_line()) + " read; ";
    }
    const std::string read_rest = rest_of_input();
    if (read_rest != rest) {
        diff += "after the run " + rest + ", after reads " + read_rest;
    }
    return diff.empty() ? diff : diff + "\n  input " + escaped(data);
}

// A group of each shape the programs take, each string but the last of its
// width, so that the last string starts as far from the group's white
// space as any can, and reads digits_read bytes from there.
template <std::size_t arity, std::size_t width> std::string widest_group()
{
    std::string group;
    for (std::size_t k = 1; k < arity; ++k) {
        group += digits_of_length(width) + ' ';
    }
    return group + "7";
}

// A group is taken exactly when every byte the run reads for it lies in the
// bytes held or is the zero after them: the widest group is placed so that
// its last read byte is each byte from 20 before the end of the bytes held
// to 2 after it, at the end of a 64 KiB block and at the end of input; the
// run starts at the input's start, taking three groups before it, and at
// the white space just before it, after the strings before it are read.
template <std::size_t arity, std::size_t width> void expect_taken_to_the_end()
{
    // The bytes a run reads from the white space before a group, stated
    // here on its own: each string but the last at its width and the white
    // space after it, then the last string's two words, or for width 1 its
    // digit and the byte after it.
    constexpr std::size_t reach =
        (arity - 1) * (width + 1) + (width == 1 ? 2 : 16);
    const std::string group = widest_group<arity, width>();
    const std::string before = "\n" + group + "\n" + group + "\t\n";
    const std::string prev = " " + group;
    for (const std::size_t len : {io::in_capacity, std::size_t{3000}}) {
        for (std::size_t end = len - 20; end <= len + 2; ++end) {
            // The white space before the group, at p, is read as well.
            const std::size_t p = end - reach;
            std::string data = before;
            data.append(p - before.size() - prev.size(), ' ');
            data += prev;
            data += ' ' + group + "\n";
            data.resize(len, ' ');
            if (len == io::in_capacity) {
                data += "\n8 9\n";
            }
            // Taken when the run may read to end and the byte after the
            // group is held; most is large, not to stop the run earlier
            // in the blanks.
            const bool taken = end <= len && p + 1 + group.size() < len;
            for (const std::size_t skip : {std::size_t{0}, 3 * arity}) {
                std::size_t groups = 0;
                EXPECT_EQ((compare_taken<arity, width>(
                              data, SIZE_MAX, &groups,
                              static_cast<std::size_t>(-1), skip)),
                          "")
                    << "reach ends " << end << " of " << len << ", skip "
                    << skip;
                EXPECT_EQ(groups, (skip == 0 ? 3 : 0) + (taken ? 1 : 0))
                    << "reach ends " << end << " of " << len << ", skip "
                    << skip;
            }
        }
    }
}

TEST(TakeDigitStrings, TakenExactlyToTheEndOfTheBytesHeld)
{
    expect_taken_to_the_end<2, 15>();
    expect_taken_to_the_end<1, 15>();
    expect_taken_to_the_end<2, 1>();
}

// Groups of the common shape and of others, each after one group taken
// and before more: how many the run takes, what read_token would read.
struct Shaped {
    std::string data;
    std::size_t groups;
};

template <std::size_t arity, std::size_t width>
void expect_shapes(std::initializer_list<Shaped> table)
{
    for (const Shaped& row : table) {
        const std::string data =
            row.data + "\n" + std::string(40, ' ') + "\n1 2";
        std::size_t groups = 0;
        EXPECT_EQ((compare_taken<arity, width>(data, 1000, &groups)), "")
            << escaped(row.data);
        EXPECT_EQ(groups, row.groups) << escaped(row.data);
    }
}

TEST(TakeDigitStrings, OnlyDigitStringsOfTheWidth)
{
    expect_shapes<2, 15>({
        {"\n1 2\n123456789012345 000000000000000\n3 4", 3},
        {"\n1 2\n\t \r\n\v\f 000000000000042 7\n3 4", 3},
        {"\n1 2 3 4 5 6", 3},
        {"\n1 2\n1234567890123456 7\n3 4", 1},
        {"\n1 2\n7 1234567890123456\n3 4", 1},
        {"\n1 2\n12: 7\n3 4", 1},
        {"\n1 2\n12/ 7\n3 4", 1},
        {"\n1 2\n1:2 7\n3 4", 1},
        {"\n1 2\n1/2 7\n3 4", 1},
        {"\n1 2\n7 123456789:\n3 4", 1},
        {"\n1 2\n7 12345678/\n3 4", 1},
        {"\n1 2\n7 12\0 3 4"s, 1},
        {"\n1 2\n+12 7\n3 4", 1},
        {"\n1 2\n12 -7\n3 4", 1},
        {"\n1 2\n: 7\n3 4", 1},
        {"\n1 2\n12\n", 1},
        {"1 2\n3 4", 0},
    });
    expect_shapes<1, 15>({
        {"\n1\n123456789012345\n000000000000007\n 42", 4},
        {"\n1\n1234567890123456\n42", 1},
        {"\n1\n12345678901234:\n42", 1},
        {"\n1\n1234567:9\n42", 1},
        {"\n1\n12345678/\n42", 1},
        {"\n1\n/\n42", 1},
        {"\n1\n-42", 1},
        {"\n1\n+42", 1},
    });
    expect_shapes<2, 1>({
        {"\n1 2\n0 0\n\n  9 9\n3 4", 4},
        {"\n1 2\n12 7\n3 4", 1},
        {"\n1 2\n7 12\n3 4", 1},
        {"\n1 2\n: 7\n3 4", 1},
        {"\n1 2\n7 :\n3 4", 1},
        {"\n1 2\n/ 7\n3 4", 1},
        {"\n1 2\n7 /\n3 4", 1},
        {"\n1 2\n1: 7\n3 4", 1},
        {"\n1 2\n-1 7\n3 4", 1},
    });
}

// most is honoured exactly with groups of the fewest bytes, two a string,
// ready well past it, and take returning false leaves its group and those
// after it unread.
template <std::size_t arity, std::size_t width> void expect_most_and_refusal()
{
    constexpr std::size_t ready = 300;
    std::string data = "\n";
    for (std::size_t k = 0; k < ready * arity; ++k) {
        data += static_cast<char>('0' + k % 10);
        data += k % arity == arity - 1 ? '\n' : ' ';
    }
    data += std::string(40, ' ') + "\n1";
    std::size_t groups = 0;
    for (const std::size_t most :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{250},
          SIZE_MAX}) {
        EXPECT_EQ((compare_taken<arity, width>(data, most, &groups)), "")
            << "most " << most;
        EXPECT_EQ(groups, std::min(most, ready)) << "most " << most;
    }
    for (const std::size_t refuse : {0U, 1U, 5U}) {
        EXPECT_EQ((compare_taken<arity, width>(data, 1000, &groups, refuse)),
                  "")
            << "refused " << refuse;
        EXPECT_EQ(groups, refuse) << "refused " << refuse;
    }
}

TEST(TakeDigitStrings, MostGroupsAndRefusal)
{
    expect_most_and_refusal<2, 15>();
    expect_most_and_refusal<1, 15>();
    expect_most_and_refusal<2, 1>();
}
// Runs of integers read at once give what reading them one by one gives
// (itself checked against the C library above): random numbers of 1 to
// 20 digits with signs, leading zeros and any white space between them,
// over several blocks, and now and then a byte that stops the run.
TEST(Read, IntegerRunsAsSingleReads)
{
    for (std::uint64_t round = 0; round < 40; ++round) {
        const std::uint64_t seed = base_seed() + round;
        Rng rng(seed);
        std::string data;
        const std::size_t size =
            round % 2 == 0 ? 3 * io::in_capacity : 2000 + below(rng, 2000);
        while (data.size() < size) {
            // Every fifth round, numbers all of the common shape at its
            // longest, 17 bytes: one blank, a sign and 15 digits.
            if (round % 5 == 4) {
                char number[20];
                std::snprintf(number, sizeof number, " %c%015u",
                              below(rng, 2) == 0 ? '-' : '+',
                              static_cast<unsigned>(below(rng, 1u << 31)));
                data += number;
                continue;
            }
            const std::size_t gap =
                1 + (below(rng, 4) == 0 ? below(rng, 3) : 0);
            for (std::size_t i = 0; i < gap; ++i) {
                data += below(rng, 3) == 0 ? pick(rng, blanks) : ' ';
            }
            if (below(rng, 4) == 0) {
                data += pick(rng, "+-");
            }
            if (below(rng, 6) == 0) {
                data.append(below(rng, 12), '0');
            }
            const std::size_t length =
                1 + below(rng, below(rng, 8) == 0 ? 20 : 10);
            for (std::size_t i = 0; i < length; ++i) {
                data += static_cast<char>('0' + below(rng, 10));
            }
        }
        if (round % 4 == 3) {
            data[data.size() / 2 + below(rng, 100)] = pick(rng, "x+-.\0"s);
        }
        Rng sizes(seed);
        ASSERT_EQ(compare_integer_runs(
                      data, [&] { feed(data); },
                      [&] { return 1 + below(sizes, 300); }),
                  "")
            << "seed " << seed;
        // Runs of the values ready, ended by a value that stops them
        // (negative multiples of 7 here, now and then), short and long.
        const std::size_t longest = round % 2 == 0 ? 30 : 300;
        ASSERT_EQ(compare_integer_runs(
                      data, [&] { feed(data); },
                      [&] { return 1 + below(sizes, longest); }, true,
                      [](std::int32_t v) { return v < 0 && v % 7 == 0; }),
                  "")
            << "seed " << seed << ", ready";
    }
}

// Bytes seen in place with peek_held and taken with consume, in spans of
// every size up to a whole block: the lines counted are the line breaks
// taken, and a read after them starts at the next byte.
TEST(Read, ConsumeCountsTheLineBreaksTaken)
{
    Rng rng(base_seed() + 5);
    // A run of line breaks first, more than a count of each byte holds.
    std::string data(9000, '\n');
    while (data.size() < 3 * io::in_capacity) {
        data += below(rng, 3) == 0 ? '\n' : static_cast<char>(below(rng, 256));
    }
    data += " 42";
    feed(data);
    std::size_t taken = 0;
    // Take the input block by block, each in random spans.
    std::int32_t v = 0;
    while (taken + 3 < data.size()) {
        if (io::detail::state.in_pos == io::detail::state.in_len) {
            ASSERT_TRUE(io::detail::fill());
        }
        const unsigned char* held = nullptr;
        const std::size_t n = io::detail::peek_held(&held);
        ASSERT_EQ(std::memcmp(held, data.data() + taken, n), 0);
        std::size_t span = 1 + below(rng, below(rng, 2) ? 5000 : n);
        span = std::min({span, n, data.size() - 3 - taken});
        io::detail::consume(span);
        taken += span;
        const auto breaks =
            std::count(data.begin(),
                       data.begin() + static_cast<std::ptrdiff_t>(taken), '\n');
        ASSERT_EQ(io::detail::next_line(), 1 + breaks) << "after " << taken;
    }
    ASSERT_EQ(io::read_int(&v), io::Got::value);
    EXPECT_EQ(v, 42);
}

// Many values over several blocks, read to the end with random kinds.
TEST(Read, LongInputToTheEnd)
{
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        Rng rng(base_seed() + seed);
        std::string data;
        while (data.size() < 3 * io::in_capacity + 1000) {
            data += below(rng, 2) ? long_numbers(rng) : number_words(rng);
            data += pick(rng, blanks);
        }
        std::vector<Kind> kinds;
        for (std::size_t i = 0; i < data.size(); ++i) {
            kinds.push_back(below(rng, 4) == 0 ? Kind::token : Kind::real);
        }
        // Reals and tokens always move on, so the chain reaches the end.
        const std::string diff = compare_reads(data, kinds);
        ASSERT_EQ(diff, "") << "seed " << base_seed() + seed;
        EXPECT_TRUE(io::detail::state.in_ended);
    }
}

// Input that arrives in small pieces (each read(2) of a packet socket
// returns one packet), so that every value is cut at read boundaries.
TEST(Read, InputInSmallPieces)
{
    for (std::uint64_t round = 0; round < 1500; ++round) {
        const std::uint64_t seed = base_seed() + round;
        Rng rng(seed);
        std::string data;
        while (data.size() < 60) {
            data += below(rng, 2) ? long_numbers(rng) : number_words(rng);
            data += ' ';
        }
        ASSERT_TRUE(feed_packets(data, [&] { return 1 + below(rng, 4); }))
            << std::strerror(errno);
        const std::vector<Kind> kinds = random_kinds(rng);
        const std::string diff = compare_layer(
            data, kinds.size(), [&](std::size_t i) { return kinds[i]; }, false);
        ASSERT_EQ(diff, "") << "seed " << seed;
    }
}

// The line where each value starts, over blank lines, CR LF and a value
// that fails.
TEST(Read, ValueLineIsWhereTheValueStarts)
{
    feed("\n\n  7 8\r\n\n\t-9\n\v\fx\n");
    std::int32_t v = 0;
    const long want[] = {3, 3, 5, 6};
    const io::Got got[] = {io::Got::value, io::Got::value, io::Got::value,
                           io::Got::text};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(io::read_int(&v), got[i]) << i;
        EXPECT_EQ(io::value_line(), want[i]) << i;
    }
    char token[token_width + 1];
    EXPECT_EQ(io::read_token(token, token_width), io::Got::value);
    EXPECT_STREQ(token, "x");
    EXPECT_EQ(io::value_line(), 6);
    EXPECT_EQ(io::read_token(token, token_width), io::Got::end);
    EXPECT_EQ(io::detail::next_line(), 7);
}

// read_block hands out the rest of the input as it stands, across blocks,
// after values read before it.
TEST(Read, BlocksCarryTheRest)
{
    Rng rng(base_seed() + 7);
    std::string data = " -42 ";
    while (data.size() < 2 * io::in_capacity + 333) {
        data += static_cast<char>(below(rng, 256));
    }
    feed(data);
    std::int32_t v = 0;
    ASSERT_EQ(io::read_int(&v), io::Got::value);
    EXPECT_EQ(v, -42);
    std::string rest;
    const unsigned char* block = nullptr;
    std::size_t n = 0;
    while ((n = io::read_block(&block)) > 0) {
        EXPECT_LE(n, io::in_capacity);
        rest.append(reinterpret_cast<const char*>(block), n);
    }
    EXPECT_TRUE(rest == data.substr(4)) << "blocks differ from the input";
    EXPECT_TRUE(io::detail::state.in_ended);
    EXPECT_EQ(io::read_block(&block), 0U);
}

// Once the end of input is met, the layer reads no more: bytes that a file
// gains afterwards are there for read(2), yet every read of the layer keeps
// giving the end.
TEST(Read, EndOfInputIsFinal)
{
    feed("12 ");
    std::int32_t v = 0;
    ASSERT_EQ(io::read_int(&v), io::Got::value);
    ASSERT_EQ(io::read_int(&v), io::Got::end);
    ASSERT_TRUE(io::detail::state.in_ended);
    const std::string more = "34 5.5 word\n";
    ASSERT_EQ(pwrite(stdin_file(), more.data(), more.size(), 3),
              static_cast<ssize_t>(more.size()));

    const unsigned char* block = nullptr;
    double d = 0;
    char token[token_width + 1];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(io::read_int(&v), io::Got::end);
        EXPECT_EQ(io::read_real(&d), io::Got::end);
        EXPECT_EQ(io::read_token(token, token_width), io::Got::end);
        EXPECT_EQ(io::read_block(&block), 0U);
        EXPECT_EQ(io::detail::peek(), -1);
        EXPECT_TRUE(io::detail::state.in_ended);
    }
    EXPECT_EQ(io::detail::state.in_errno, 0);
    char raw[64];
    EXPECT_EQ(read(0, raw, sizeof raw), static_cast<ssize_t>(more.size()))
        << "the file was to have more to read";
}

// A read error ends the input like its end, and is kept for the report.
TEST(Read, ReadErrorEndsTheInput)
{
    const int dir = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    ASSERT_EQ(dup2(dir, 0), 0);
    close(dir);
    reset_layer(false);
    std::int32_t v = 0;
    EXPECT_EQ(io::read_int(&v), io::Got::end);
    EXPECT_EQ(io::detail::state.in_errno, EISDIR);
    EXPECT_TRUE(io::detail::state.in_ended);
    const unsigned char* block = nullptr;
    EXPECT_EQ(io::read_block(&block), 0U);
    EXPECT_EQ(io::detail::state.in_errno, EISDIR);
}

// A value that runs up to a failed read may go on in the bytes that could
// not be read: it is the end, with the error kept, never a value cut short.
// The failure is real: a non-blocking pipe with nothing more in it (EAGAIN).
TEST(Read, ValueCutByReadErrorIsNotTaken)
{
    struct Cut {
        Kind kind;
        const char* data;
        io::Got got; // of the last read
    };
    const Cut cuts[] = {
        {Kind::integer, "12", io::Got::end},
        {Kind::integer, "99999999999", io::Got::end},
        {Kind::integer, "12 ", io::Got::value},
        {Kind::token, "ab", io::Got::end},
        {Kind::token, "abcdefghijklmno", io::Got::end},
        {Kind::token, "ab\n", io::Got::value},
        {Kind::real, "1.5", io::Got::end},
        {Kind::real, "1e", io::Got::end},
        {Kind::real, "inf", io::Got::end},
        {Kind::real, "-0x1p", io::Got::end},
        {Kind::real, "1.5\t", io::Got::value},
        {Kind::real, "infinity", io::Got::end},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(escaped(cut.data));
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
        const auto size = static_cast<ssize_t>(std::strlen(cut.data));
        ASSERT_EQ(write(ends[1], cut.data, static_cast<std::size_t>(size)),
                  size);
        ASSERT_EQ(dup2(ends[0], 0), 0);
        close(ends[0]);
        reset_layer(false);
        const Outcome got = layer_read(cut.kind, false);
        EXPECT_EQ(got.got, cut.got) << describe(got, cut.kind);
        EXPECT_EQ(io::detail::state.in_errno,
                  cut.got == io::Got::end ? EAGAIN : 0);
        close(ends[1]);
    }
}

// --- Writing ----------------------------------------------------------------

// Runs body with descriptor target on a memory file and returns what was
// written there.
std::string captured(int target, const std::function<void()>& body)
{
    std::fflush(stdout);
    const int saved = dup(target);
    const int fd = memfd_create("io-test-output", 0);
    if (saved < 0 || fd < 0 || dup2(fd, target) < 0) {
        ADD_FAILURE() << "cannot redirect descriptor " << target;
        return "";
    }
    body();
    dup2(saved, target);
    close(saved);
    std::string out;
    char chunk[1 << 16];
    ssize_t n = 0;
    off_t at = 0;
    while ((n = pread(fd, chunk, sizeof chunk, at)) > 0) {
        out.append(chunk, static_cast<std::size_t>(n));
        at += n;
    }
    close(fd);
    return out;
}

std::string captured_stdout(const std::function<void()>& body)
{
    return captured(1, body);
}

// What one put call gathers in the output buffer.
std::string gathered(const std::function<void()>& put)
{
    io::detail::state.out_len = 0;
    put();
    std::string text(io::detail::out_buf, io::detail::state.out_len);
    io::detail::state.out_len = 0;
    return text;
}

std::string c_lld(long long v)
{
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%lld", v);
    return std::string(text, static_cast<std::size_t>(n));
}

std::string c_llu(unsigned long long v)
{
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%llu", v);
    return std::string(text, static_cast<std::size_t>(n));
}

std::string c_fixed0(double v)
{
    char text[400];
    const int n = std::snprintf(text, sizeof text, "%.0f", v);
    return std::string(text, static_cast<std::size_t>(n));
}

std::string hex_of(double v)
{
    char text[64];
    std::snprintf(
        text, sizeof text, "%a (bits %016llx)", v,
        static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return text;
}

// Integers of every bit length, both signs, and the limits.
TEST(Write, IntegersAsPrintfWritesThem)
{
    std::vector<std::uint64_t> values = {0,          1,
                                         9,          10,
                                         99,         100,
                                         INT32_MAX,  std::uint64_t{1} << 31,
                                         UINT32_MAX, std::uint64_t{1} << 32,
                                         INT64_MAX,  std::uint64_t{1} << 63,
                                         UINT64_MAX, UINT64_MAX - 1};
    std::uint64_t ten = 1;
    for (int i = 0; i < 19; ++i) {
        ten *= 10;
        values.push_back(ten - 1);
        values.push_back(ten);
        values.push_back(ten + 1);
    }
    // Numbers are written four digits a lookup: every group of four in
    // each place of up to twenty digits, and each side of every cut of a
    // number below 10^8 into two groups, in the head and after it.
    constexpr std::uint64_t in_every_group = 1000100010001U;
    constexpr std::uint64_t group = 10000;
    constexpr std::uint64_t eight = group * group;
    for (std::uint64_t g = 0; g < group; ++g) {
        const std::uint64_t sixteen = g * in_every_group;
        values.push_back(sixteen);
        if (g <= (UINT64_MAX - sixteen) / (eight * eight)) {
            values.push_back(g * eight * eight + sixteen);
        }
        if (g > 0) {
            values.push_back(g * group - 1);
            values.push_back(g * group);
            values.push_back((g * group - 1) * eight + g * group);
        }
    }
    Rng rng(base_seed() + 11);
    for (int i = 0; i < 50000; ++i) {
        values.push_back(rng() >> below(rng, 64));
    }
    for (const std::uint64_t u : values) {
        ASSERT_EQ(gathered([u] { io::put_uint(u, '\0'); }), c_llu(u));
        const auto s = static_cast<std::int64_t>(u);
        const std::int64_t negated = s == INT64_MIN ? s : -s;
        ASSERT_EQ(gathered([s] { io::put_int(s, '\0'); }), c_lld(s));
        ASSERT_EQ(gathered([negated] { io::put_int(negated, '\0'); }),
                  c_lld(negated));
        ASSERT_EQ(gathered([negated] { io::put_int(negated, '\n'); }),
                  c_lld(negated) + "\n");
        ASSERT_EQ(gathered([u] { io::put_uint(u, '\n'); }), c_llu(u) + "\n");
        ASSERT_EQ(gathered([u] {
                      io::put_written(
                          io::detail::form_uint(io::put_room(21), u, '\n'));
                  }),
                  c_llu(u) + "\n");
        for (const std::int64_t v : {s, negated}) {
            ASSERT_EQ(gathered([v] {
                          io::put_written(
                              io::detail::form_int(io::put_room(21), v, '\n'));
                      }),
                      c_lld(v) + "\n");
        }
    }
}

void expect_fixed0(double v)
{
    ASSERT_EQ(gathered([v] { io::put_fixed0(v); }), c_fixed0(v)) << hex_of(v);
}

// Whole-number rounding as "%.0f": halves to even, the limits of exact
// integers, values past 2^63 and 2^64, signed zeros, infinities and NaNs.
TEST(Write, FixedAsPrintfWritesIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double table[] = {
        0.0,
        -0.0,
        0.5,
        1.5,
        2.5,
        3.5,
        -0.5,
        -1.5,
        -2.5,
        0.49999999999999994,
        0.5000000000000001,
        1e-300,
        -1e-300,
        4.9e-324,
        -4.9e-324,
        DBL_MIN,
        DBL_TRUE_MIN,
        0x1p52,
        0x1p52 + 0.5,
        0x1p52 - 0.5,
        0x1p53,
        0x1p53 + 2,
        0x1p53 - 1,
        -0x1p53,
        0x1p62,
        0x1p63,
        0x1p63 - 1024,
        0x1p63 + 2048,
        -0x1p63,
        -0x1p63 - 2048,
        0x1p64,
        0x1p64 - 2048,
        -0x1p64,
        1e15 + 0.5,
        1e19,
        1e20,
        1e22,
        1e23,
        1e300,
        1e308,
        -1e308,
        DBL_MAX,
        -DBL_MAX,
        inf,
        -inf,
        nan,
        -nan,
        std::bit_cast<double>(std::uint64_t{0x7ff0000000000001}),
        std::bit_cast<double>(std::uint64_t{0xfff8000000000123}),
        2147483647.5,
        -2147483648.5,
        4294967295.5,
    };
    for (const double v : table) {
        expect_fixed0(v);
    }
    Rng rng(base_seed() + 13);
    for (int i = 0; i < 50000; ++i) {
        expect_fixed0(std::bit_cast<double>(rng()));
        // A random magnitude: every binary exponent is as likely.
        const double m = std::ldexp(static_cast<double>(rng() >> 11),
                                    static_cast<int>(below(rng, 2150)) - 1127);
        expect_fixed0(below(rng, 2) ? m : -m);
        // Halves and near-halves of numbers up to 2^54.
        const double h =
            static_cast<double>(rng() >> below(rng, 64) >> 10) + 0.5;
        expect_fixed0(below(rng, 2) ? h : std::nextafter(h, 0.0));
    }
}

// Strings and single bytes as they stand, NUL bytes as "%c" writes them.
TEST(Write, TextAndBytes)
{
    for (int c = 0; c < 256; ++c) {
        char want[4];
        const int n = std::snprintf(want, sizeof want, "%c", c);
        ASSERT_EQ(gathered([c] { io::put_char(static_cast<char>(c)); }),
                  std::string(want, static_cast<std::size_t>(n)))
            << c;
    }
    const std::string texts[] = {"", "x", "Jolly\n", "\xff\x80 \t\r\n",
                                 std::string(5000, 'a')};
    for (const std::string& t : texts) {
        char want[6000];
        const int n = std::snprintf(want, sizeof want, "%s", t.c_str());
        EXPECT_EQ(gathered([&t] { io::detail::put_str(t.c_str()); }),
                  std::string(want, static_cast<std::size_t>(n)));
    }
}

// A long run of mixed output, with texts larger than the buffer among the
// small ones, reaches fd 1 whole and in order, and flush empties the
// buffer.
TEST(Write, EverythingReachesStandardOutput)
{
    Rng rng(base_seed() + 17);
    std::string want;
    const std::string out = captured_stdout([&] {
        io::detail::state.out_len = 0;
        for (int i = 0; i < 40000; ++i) {
            switch (below(rng, 6)) {
            case 0: {
                const auto v = static_cast<std::int64_t>(rng());
                io::put_int(v, '\0');
                want += c_lld(v);
                break;
            }
            case 1: {
                const std::uint64_t v = rng();
                io::put_uint(v, '\0');
                want += c_llu(v);
                break;
            }
            case 2: {
                const double v = std::bit_cast<double>(rng());
                io::put_fixed0(v);
                want += c_fixed0(v);
                break;
            }
            case 3: {
                const std::size_t n =
                    below(rng, 2000) == 0
                        ? io::detail::out_capacity - 1 +
                              below(rng, 3 * io::detail::out_capacity)
                        : below(rng, 20);
                const std::string s(n, static_cast<char>('a' + below(rng, 26)));
                io::detail::put_str(s.c_str());
                want += s;
                break;
            }
            default: {
                const auto c = static_cast<char>(below(rng, 256));
                io::put_char(c);
                want += c;
                break;
            }
            }
        }
        io::detail::flush();
    });
    EXPECT_EQ(io::detail::state.out_len, 0U);
    EXPECT_EQ(out.size(), want.size());
    EXPECT_TRUE(out == want) << "output differs from the printf texts";
}

// Each put meets a buffer with no room to spare, one byte, just enough and
// more: what it writes goes out whole, after everything before it, and
// never a byte past the buffer (the sanitized build guards its end).
TEST(Write, PutsAtTheEndOfTheBuffer)
{
    struct Put {
        std::function<void()> put;
        std::string text;
    };
    const Put puts[] = {
        {[] { io::put_char('x'); }, "x"},
        {[] { io::detail::put_str("ab"); }, "ab"},
        {[] { io::detail::put_str("abc"); }, "abc"},
        {[] { io::put_int(INT64_MIN, '\0'); }, "-9223372036854775808"},
        {[] { io::put_uint(UINT64_MAX, '\0'); }, "18446744073709551615"},
        {[] { io::put_int(INT64_MIN, '\n'); }, "-9223372036854775808\n"},
        {[] { io::put_uint(UINT64_MAX, ' '); }, "18446744073709551615 "},
        {[] { io::put_uint(7, '\n'); }, "7\n"},
        {[] { io::put_int(-1234567890123456, '\n'); }, "-1234567890123456\n"},
        {[] {
             io::put_written(
                 io::detail::form_uint(io::put_room(21), UINT64_MAX, '\n'));
         },
         "18446744073709551615\n"},
        {[] {
             io::put_written(
                 io::detail::form_int(io::put_room(21), INT64_MIN, '\n'));
         },
         "-9223372036854775808\n"},
    };
    for (std::size_t room = 0; room <= io::detail::number_room + 1; ++room) {
        for (const Put& p : puts) {
            SCOPED_TRACE(p.text + " with room for " + std::to_string(room));
            const std::size_t held = io::detail::out_capacity - room;
            const std::string out = captured_stdout([&] {
                std::memset(io::detail::out_buf, 'h', held);
                io::detail::state.out_len = held;
                p.put();
                io::detail::flush();
            });
            EXPECT_TRUE(out == std::string(held, 'h') + p.text)
                << "output of " << out.size() << " bytes differs";
        }
    }
}

// Output waiting in the buffer goes out before a read that may wait, so an
// answer is out before the next case is typed.
TEST(Write, OutputGoesOutBeforeAReadThatMayWait)
{
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    ASSERT_EQ(write(p[1], "5 ", 2), 2);
    ASSERT_EQ(dup2(p[0], 0), 0);
    close(p[0]);
    reset_layer(false);
    std::size_t waiting = 1;
    const std::string out = captured_stdout([&] {
        io::detail::put_str("first answer\n");
        std::int32_t v = 0;
        EXPECT_EQ(io::read_int(&v), io::Got::value);
        waiting = io::detail::state.out_len;
    });
    close(p[1]);
    EXPECT_EQ(out, "first answer\n");
    EXPECT_EQ(waiting, 0U);
}

// --- Diagnostics ------------------------------------------------------------

// A read's fault in the words of every program, at the line where the value
// starts, with and without a place; the width names the room of a token.
TEST(Diagnose, FailReadWords)
{
    struct Row {
        io::Got got;
        std::size_t width; // 0: the overload without one
        const char* where; // nullptr: the overload without a place
        const char* err;
    };
    const Row rows[] = {
        {io::Got::text, 0, nullptr, "filter: line 3: count is not a number\n"},
        {io::Got::range, 0, nullptr, "filter: line 3: count out of range\n"},
        {io::Got::text, 0, "(case 7)",
         "filter: line 3: count is not a number (case 7)\n"},
        {io::Got::range, 0, "(case 7)",
         "filter: line 3: count out of range (case 7)\n"},
        {io::Got::overlong, 15, "(case 7)",
         "filter: line 3: count longer than 15 characters (case 7)\n"},
        {io::Got::text, 15, "(case 7)",
         "filter: line 3: count is not a number (case 7)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.err);
        feed("1\n\n  x2\n");
        std::int32_t v = 0;
        ASSERT_EQ(io::read_int(&v), io::Got::value);
        ASSERT_EQ(io::read_int(&v), io::Got::text);
        int status = 0;
        const std::string err = captured(2, [&] {
            if (row.where == nullptr) {
                status = io::fail_read(row.got, "count");
            } else if (row.width == 0) {
                status = io::fail_read(row.got, "count", "(case %d)", 7);
            } else {
                status =
                    io::fail_read(row.got, "count", row.width, "(case %d)", 7);
            }
        });
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err, row.err);
    }
}

// fail_read has no words for a read that took a value or met the end, nor
// for an overlong read without the room it had: the program is wrong, and
// stops at once rather than print a wrong diagnostic.
TEST(DiagnoseDeathTest, FailReadOnlyForAFault)
{
#ifdef UNDER_EMULATOR
    GTEST_SKIP() << "a death test starts this program again by execv, which "
                    "a foreign binary under qemu-user cannot; the native "
                    "builds check the contract";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(io::fail_read(io::Got::value, "count"), "internal error");
    EXPECT_DEATH(io::fail_read(io::Got::end, "value", "(case %d)", 2),
                 "internal error");
    EXPECT_DEATH(io::fail_read(io::Got::overlong, "number", "(pair %d)", 1),
                 "internal error");
    EXPECT_DEATH(io::fail_read(io::Got::end, "number", 15, "(pair %d)", 1),
                 "internal error");
}

} // namespace
