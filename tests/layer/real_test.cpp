// Reals read in place from the input block, against the C library, in
// process. A plain decimal real converts as strtod converts its text, to
// the bit, and leaves the byte after it unread, wherever it falls in a
// block: whole inside one, near its end or cut by it. A real the in-place
// path declines reads as fscanf's "%lf" reads it.

#include "io_oracle.h"

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/mman.h>
#include <vector>

using namespace std::string_literals;

namespace {

using namespace io_oracle;
using Rng = std::mt19937_64;

constexpr std::uint64_t seed = 20261213;

std::size_t below(Rng& rng, std::size_t n)
{
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

char pick(Rng& rng, const std::string& alphabet)
{
    return alphabet[below(rng, alphabet.size())];
}

std::string digits(Rng& rng, std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += static_cast<char>('0' + below(rng, 10));
    }
    return s;
}

// A plain decimal real: a sign or none, 1 to 25 digits (leading zeros now
// and then), a decimal point anywhere or none, an exponent from -30 to 30
// a third of the time.
std::string random_real(Rng& rng)
{
    std::string s;
    if (below(rng, 3) != 0) {
        s += pick(rng, "+-");
    }
    std::string significand(below(rng, 4) == 0 ? below(rng, 5) : 0, '0');
    significand += digits(rng, 1 + below(rng, 25));
    const std::size_t point = below(rng, significand.size() + 2);
    if (point <= significand.size()) {
        s += significand.substr(0, point);
        s += '.';
        s += significand.substr(point);
    } else {
        s += significand;
    }
    if (below(rng, 3) == 0) {
        s += pick(rng, "eE");
        const int e = static_cast<int>(below(rng, 61)) - 30;
        s += e < 0 ? "-" : below(rng, 2) != 0 ? "+" : "";
        if (below(rng, 5) == 0) {
            s += '0';
        }
        s += std::to_string(e < 0 ? -e : e);
    }
    return s;
}

// The shape the straight line of the in-place path reads: a sign or none,
// up to 7 digits, a point and up to 7 digits, at least one digit.
std::string short_real(Rng& rng)
{
    std::string s = below(rng, 2) != 0 ? std::string(1, pick(rng, "+-")) : "";
    const std::size_t whole = below(rng, 8);
    s += digits(rng, whole);
    if (whole == 0 || below(rng, 4) != 0) {
        s += '.';
        s += digits(rng, (whole == 0 ? 1 : 0) + below(rng, whole == 0 ? 7 : 8));
    }
    return s;
}

// Reals at the edges of the exact conversion: significands at 2^53 and
// one past it, halfway cases that round to even (m * 10 with m = 4 modulo
// 8 lies halfway between two doubles near 2^56), the largest and smallest
// exact powers of ten and one beyond, zeros moved into the significand.
std::vector<std::string> edge_reals()
{
    std::vector<std::string> reals = {"9007199254740992",
                                      "9007199254740993",
                                      "9007199254740991",
                                      "-9007199254740992",
                                      "9007199254740992.0",
                                      "900719925474099.2e1",
                                      "900719925474099.3e1",
                                      "9007199254740992e-22",
                                      "9007199254740992e22",
                                      "9007199254740993e22",
                                      "9007199254740992e-23",
                                      "1e22",
                                      "1e23",
                                      "1e-22",
                                      "1e-23",
                                      "1e37",
                                      "1e38",
                                      "9007199254740992e15",
                                      "900719925474099e16",
                                      "123456789e28",
                                      "0",
                                      "-0",
                                      "+0.0",
                                      "0e999999",
                                      "-0.000e-99999",
                                      "0000000000000000000000000.5",
                                      "0.0000000000000000000001",
                                      "1234567.1234567",
                                      "9999999.9999999",
                                      "12345678.1234567",
                                      "1234567.12345678",
                                      "99999999999999999999",
                                      "1.7976931348623157e308",
                                      "2.2250738585072014e-308",
                                      "4.9e-324",
                                      "1e400",
                                      "-1e-400",
                                      "0.1",
                                      "0.30000000000000004",
                                      "5.",
                                      ".5",
                                      "-.5e-0",
                                      "+5.e+05"};
    for (std::uint64_t k = 0; k < 40; ++k) {
        const std::uint64_t m = (std::uint64_t{1} << 53) - 4 - 8 * k;
        reals.push_back(std::to_string(m) + "e1");
        reals.push_back(std::to_string(m) + "0");
        reals.push_back(std::to_string(m / 10) + "." + std::to_string(m % 10) +
                        "e2");
    }
    return reals;
}

// What strtod makes of a real's text, as a read that ends at offset.
Outcome strtod_outcome(const std::string& real, long offset)
{
    Outcome o;
    o.got = io::Got::value;
    o.real = std::strtod(real.c_str(), nullptr);
    o.offset = offset;
    return o;
}

Outcome outcome(io::Got got, double v, long offset)
{
    Outcome o;
    o.got = got;
    o.real = v;
    o.offset = offset;
    return o;
}

// The memory file that stands in for standard input.
int stdin_file()
{
    static const int fd = memfd_create("real-test-stdin", 0);
    return fd;
}

// Reads reals, each after a run of white space, fed as standard input from
// a file; checks each against strtod of its text, and the offset after
// it, then the end of input. "" when all agree, else the first difference.
std::string read_against_strtod(const std::vector<std::string>& reals, Rng& rng)
{
    static const std::string blanks = " \t\n\v\f\r";
    std::string data;
    std::vector<std::size_t> ends;
    for (const std::string& real : reals) {
        data.append(below(rng, 3) == 0 ? 1 + below(rng, 3) : 1, ' ');
        data.back() = pick(rng, blanks);
        data += real;
        ends.push_back(data.size());
    }
    data += '\n';
    if (stdin_file() < 0 || !feed_file(stdin_file(), data)) {
        return "cannot feed standard input: "s + std::strerror(errno);
    }
    for (std::size_t i = 0; i < reals.size(); ++i) {
        double v = -1;
        const io::Got got = io::read_real(&v);
        const Outcome layer = outcome(got, v, layer_offset());
        const Outcome want =
            strtod_outcome(reals[i], static_cast<long>(ends[i]));
        if (!same(layer, want, Kind::real)) {
            return "real " + std::to_string(i + 1) + " " + escaped(reals[i]) +
                   ": layer " + describe(layer, Kind::real) + "; strtod " +
                   describe(want, Kind::real);
        }
    }
    double v = 0;
    const io::Got last = io::read_real(&v);
    return last == io::Got::end ? "" : "no end after the last real";
}

// Random plain reals, about 20 bytes each, in inputs of several blocks:
// most read in place, those near a block's end collected.
TEST(Real, RandomPlainRealsAsStrtod)
{
    Rng rng(seed);
    for (int round = 0; round < 8; ++round) {
        std::vector<std::string> reals;
        for (int i = 0; i < 50000; ++i) {
            reals.push_back(round % 2 == 0 ? random_real(rng)
                                           : short_real(rng));
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " +
                     std::to_string(round));
        EXPECT_EQ(read_against_strtod(reals, rng), "");
    }
}

TEST(Real, EdgesOfExactConversionAsStrtod)
{
    Rng rng(seed + 1);
    std::vector<std::string> reals = edge_reals();
    for (int copy = 0; copy < 10; ++copy) {
        for (const std::string& real : edge_reals()) {
            reals.push_back(real);
        }
    }
    EXPECT_EQ(read_against_strtod(reals, rng), "");
}

// Each real, then " 7" and white space, fed in two reads: the first ends k
// bytes into the real, for every k from its first byte to 70 bytes past
// its end. The real
// is cut by the end of a block, ends right at it, or lies whole in a block
// with fewer or more than the in-place path's window of bytes held.
TEST(Real, CutByBlockAsStrtod)
{
    Rng rng(seed + 2);
    std::vector<std::string> reals = edge_reals();
    for (int i = 0; i < 150; ++i) {
        reals.push_back(random_real(rng));
        reals.push_back(short_real(rng));
    }
    for (const std::string& real : reals) {
        const std::string data = real + " 7" + std::string(80, ' ') + "\n";
        const Outcome want = strtod_outcome(real, 0);
        for (std::size_t k = 1; k <= real.size() + 70; ++k) {
            bool first = true;
            ASSERT_TRUE(feed_packets(data, [&] {
                const std::size_t n = first ? k : data.size();
                first = false;
                return n;
            })) << std::strerror(errno);
            double v = -1;
            double seven = -1;
            double none = 0;
            const io::Got got = io::read_real(&v);
            const Outcome layer = outcome(got, v, 0);
            const io::Got next = io::read_real(&seven);
            const io::Got end = io::read_real(&none);
            ASSERT_TRUE(same(layer, want, Kind::real) &&
                        next == io::Got::value && seven == 7 &&
                        end == io::Got::end && !io::read_failed())
                << escaped(real) << " cut after " << k << " bytes: layer "
                << describe(layer, Kind::real) << ", then " << got_name(next)
                << " " << seven << ", " << got_name(end) << "; strtod "
                << describe(want, Kind::real);
        }
    }
}

// Reals the in-place path declines or must stop short of, each with
// enough bytes after it to be read in place: bytes that end or break a
// number without white space, a start of a number only, hexadecimal,
// words, more digits than the path takes. Read as fscanf reads them: the
// same verdicts, values and bytes consumed. A real longer than the
// layer holds is too long, never read in place.
TEST(Real, DeclinedRealsAsFscanf)
{
    const std::vector<std::string> cases = {
        "1.5x",
        "1e5e3",
        "1..2",
        "1.2.3",
        "1e",
        "1e+",
        "1e+x",
        "1E-",
        "12,5",
        "-",
        "+",
        "+.5",
        ".",
        "-.",
        "-.e5",
        "5.e",
        "1.5\0"s,
        "0x1p3",
        "0x1.8",
        "00x1",
        "1x",
        "-inf",
        "nan(12)",
        "Infinity",
        "--5",
        "+-5",
        "1-2",
        "1+2",
        "1e5.5",
        "12345678901234567890123",
        "0.00000000000000000000000000000000000000000000001",
        "1234567890123456789012345678901234567890123456789012",
        "1e0000000000000000000000000000000000000000000000000001",
        "1.5\xa0",
        "7\x85",
    };
    for (const std::string& c : cases) {
        for (const std::string& before : {""s, "2 "s, "1.25\n"s}) {
            std::string data = before + c + std::string(80, ' ') + "1\n";
            ASSERT_TRUE(feed_file(stdin_file(), data)) << std::strerror(errno);
            EXPECT_EQ(
                compare_layer(
                    data, 5, [](std::size_t) { return Kind::real; }, true),
                "");
        }
    }
    std::string overlong(1101, '0');
    overlong[0] = '1';
    overlong.append(80, ' ');
    overlong += "1\n";
    ASSERT_TRUE(feed_file(stdin_file(), overlong));
    double v = 0;
    EXPECT_EQ(io::read_real(&v), io::Got::overlong);
}

// Where double arithmetic is done in double, the common shape of a real
// (up to 7 digits before and after the point) and one with an exponent
// that one exact operation converts are read in place, not collected.
TEST(Real, CommonRealsReadInPlace)
{
    if (!io::detail::fast_decimal) {
        GTEST_SKIP() << "double arithmetic in excess precision here: every "
                        "real is collected and converted by strtod";
    }
    Rng rng(seed + 4);
    std::vector<std::string> reals;
    for (int i = 0; i < 20000; ++i) {
        reals.push_back(short_real(rng));
    }
    for (const char* real :
         {"123456789.25", "-1.5e10", "2.5E-7", "9007199254740992", "1e22",
          "123e30", "0.000001234", "+0e5"}) {
        reals.push_back(real);
    }
    for (const std::string& real : reals) {
        unsigned char block[io::detail::fast_window + 32] = {};
        std::memcpy(block, real.data(), real.size());
        block[real.size()] = '\n';
        double v = -1;
        const unsigned char* const end =
            io::detail::read_plain_decimal(block, &v);
        ASSERT_EQ(end, block + real.size()) << escaped(real);
        const Outcome want = strtod_outcome(real, 0);
        const Outcome layer = outcome(io::Got::value, v, 0);
        EXPECT_TRUE(same(layer, want, Kind::real))
            << escaped(real) << ": layer " << describe(layer, Kind::real)
            << "; strtod " << describe(want, Kind::real);
    }
}

} // namespace
