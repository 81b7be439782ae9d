// absdiff against x87 hardware, whose long double subtraction rounds to a
// 64-bit significand as absdiff must: seeded random pairs, and pairs built to
// meet every rounding case, written as exact text, streamed through the real
// binary and compared line by line with the x87 answer printed by "%.0f".
//
// Usage: absdiff_x87 [--pairs N] [--seed S] [--hex-only] PROGRAM
// PROGRAM is the absdiff to run; it may be a script that runs a cross-built
// absdiff under an emulator (#!/bin/sh, exec qemu-s390x absdiff-s390x "$@"),
// where a smaller --pairs keeps the run short. --pairs sets the number of
// random pairs (default 2000000); the built pairs always run. --hex-only
// writes every number in hexadecimal, which leaves the conversion of
// decimals out.

#include "run_program.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if LDBL_MANT_DIG != 64 || !(defined(__x86_64__) || defined(__i386__))
#error "the oracle is the x87 long double with its 64-bit significand"
#endif

namespace {

struct Pair {
    double a;
    double b;
};

using Rng = std::mt19937_64;

int uniform(Rng& rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool coin(Rng& rng)
{
    return (rng() & 1) != 0;
}

// A double from its sign, exponent field (0 for subnormals) and 52 fraction
// bits.
double from_fields(bool negative, int field, std::uint64_t fraction)
{
    const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
    return std::bit_cast<double>(sign |
                                 static_cast<std::uint64_t>(field) << 52 |
                                 (fraction & ((std::uint64_t{1} << 52) - 1)));
}

// n low bits: all zeros, all ones, a single one, a run of ones, or random.
std::uint64_t low_bits(Rng& rng, int n)
{
    if (n <= 0) {
        return 0;
    }
    const std::uint64_t mask =
        n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    switch (uniform(rng, 0, 4)) {
    case 0:
        return 0;
    case 1:
        return mask;
    case 2:
        return std::uint64_t{1} << uniform(rng, 0, n - 1);
    case 3:
        return mask >> uniform(rng, 0, n - 1);
    default:
        return rng() & mask;
    }
}

// 52 fraction bits with structure at the bottom: trailing zeros or ones,
// single bits, all zeros (a power of two), all ones, or random.
std::uint64_t fraction_bits(Rng& rng)
{
    const int cut = uniform(rng, 0, 52);
    const std::uint64_t top = (rng() >> cut) << cut;
    return (top | low_bits(rng, cut)) & ((std::uint64_t{1} << 52) - 1);
}

// A finite double whose bits are random.
double random_bits(Rng& rng)
{
    for (;;) {
        const double d = from_fields(coin(rng), uniform(rng, 0, 2047), rng());
        if (std::isfinite(d)) {
            return d;
        }
    }
}

// Two finite doubles whose exponent fields are `gap` apart (the smaller one
// subnormal where the gap reaches below the normal range), in either
// order, with any signs.
Pair with_gap(Rng& rng, int gap, int low, int high)
{
    const int big = uniform(rng, std::max(low, std::min(gap + 1, 2046)), high);
    const int small = std::max(big - gap, 0);
    const double x = from_fields(coin(rng), big, fraction_bits(rng));
    const double y = from_fields(coin(rng), small, fraction_bits(rng));
    return coin(rng) ? Pair{x, y} : Pair{y, x};
}

// A pair whose exact difference sits on, just beside, or far from a tie at
// the 64-bit or at the 53-bit position: b's bits are laid out against a's
// last place, with the bits one and twelve places below it (the halves of
// a double's and of a 64-bit significand's last place, when the difference
// keeps a's top bit) and their neighbours set or clear, above a run of
// structured low bits.
Pair near_tie(Rng& rng, int low, int high)
{
    const bool power_of_two = uniform(rng, 0, 5) == 0;
    const int field = uniform(rng, low, high);
    const double a =
        from_fields(coin(rng), field, power_of_two ? 0 : fraction_bits(rng));
    const int below = uniform(rng, 1, 76); // places from b's bit 0 up to a's
    std::uint64_t m = 0;
    const int high_bits = uniform(rng, 0, 10);
    for (int i = below; i < below + high_bits && i < 53; ++i) {
        m |= static_cast<std::uint64_t>(coin(rng)) << i;
    }
    int lowest = below;
    for (const int place : {1, 11, 12, 13}) {
        const int i = below - place;
        if (i >= 0 && i < 53) {
            m |= static_cast<std::uint64_t>(coin(rng)) << i;
            lowest = i;
        }
    }
    m |= low_bits(rng, std::min(lowest, 53));
    m &= (std::uint64_t{1} << 53) - 1;
    const int a_last = std::max(field, 1) - 1075;
    double b = std::ldexp(static_cast<double>(m), a_last - below);
    if (coin(rng)) {
        b = -b;
    }
    return coin(rng) ? Pair{a, b} : Pair{b, a};
}

// A power of two and a number below it of the same sign, so that the
// difference falls under the power, with a tail at the 64-bit and the
// 53-bit boundaries; or a power plus a small part, just above it.
Pair power_boundary(Rng& rng)
{
    const int field = uniform(rng, 1, 2046);
    const bool negative = coin(rng);
    const double a = from_fields(negative, field, 0);
    const int gap = uniform(rng, 0, 80);
    const int small = std::max(field - gap, 0);
    double b = from_fields(negative, small, fraction_bits(rng));
    if (coin(rng)) {
        b = -b;
    }
    return coin(rng) ? Pair{a, b} : Pair{b, a};
}

// Both subnormal, or at the edge of the normal range.
Pair tiny(Rng& rng)
{
    const double x = from_fields(coin(rng), uniform(rng, 0, 2), rng());
    const double y = from_fields(coin(rng), uniform(rng, 0, 60), rng());
    return coin(rng) ? Pair{x, y} : Pair{y, x};
}

// Near the largest double: sums that stay below it, round up to it, or
// overflow at either rounding.
Pair huge(Rng& rng)
{
    const std::uint64_t all = (std::uint64_t{1} << 52) - 1;
    const std::uint64_t fraction = all - low_bits(rng, uniform(rng, 0, 6));
    const double a = from_fields(coin(rng), 2046, fraction);
    const int field = uniform(rng, 2046 - 75, 2046);
    double b = from_fields(coin(rng), field, fraction_bits(rng));
    return coin(rng) ? Pair{a, b} : Pair{b, a};
}

// Mostly distances of a few to a few dozen digits, which print fast; the
// whole range of exponents in fewer pairs.
Pair random_pair(Rng& rng)
{
    const int moderate_low = 1023 - 20;
    const int moderate_high = 1023 + 70;
    const int kind = uniform(rng, 0, 19);
    if (kind == 0) {
        return {random_bits(rng), random_bits(rng)};
    }
    if (kind <= 2) {
        return with_gap(rng, uniform(rng, 0, uniform(rng, 0, 140)), 0, 2046);
    }
    if (kind <= 10) {
        return with_gap(rng, uniform(rng, 0, 70), moderate_low, moderate_high);
    }
    if (kind <= 16) {
        return near_tie(rng, moderate_low, moderate_high);
    }
    if (kind == 17) {
        return near_tie(rng, 1, 2046);
    }
    if (kind == 18) {
        return power_boundary(rng);
    }
    return tiny(rng);
}

// The built pairs, which every run covers whatever the count of random ones.
std::vector<Pair> built_pairs(Rng& rng)
{
    std::vector<Pair> pairs;
    // Every gap between the exponents, up to beyond the reach of both
    // significands together, and some far larger.
    for (int gap = 0; gap <= 140; ++gap) {
        for (int k = 0; k < 100; ++k) {
            pairs.push_back(with_gap(rng, gap, 0, 2046));
        }
    }
    for (const int gap : {160, 200, 400, 1000, 1500, 2000, 2045, 2046}) {
        for (int k = 0; k < 100; ++k) {
            pairs.push_back(with_gap(rng, gap, 0, 2046));
        }
    }
    for (int k = 0; k < 30000; ++k) {
        pairs.push_back(near_tie(rng, 1023 - 20, 1023 + 70));
        pairs.push_back(near_tie(rng, 1, 2046));
    }
    for (int k = 0; k < 10000; ++k) {
        pairs.push_back(power_boundary(rng));
        pairs.push_back(tiny(rng));
        pairs.push_back(huge(rng));
    }
    // The distances worked by hand, and every order of the special values.
    pairs.push_back({0x1p60, -0x1.0000000000001p7});
    pairs.push_back({9e15, .5001});
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    const double specials[] = {
        0.0,     -0.0,     inf,          -inf,
        nan,     -nan,     1.0,          -1.0,
        0.5,     -0.5,     1.5,          2.5,
        DBL_MIN, -DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN,
        DBL_MAX, -DBL_MAX, 0x1p52,       0x1p53,
        0x1p63,  0x1p64,   -0x1p7,       0x1p-45,
        0x1p970, -0x1p970, 0x1p969,      0x1.fffffffffffffp1022,
        1e15,    1e308,    -1e308};
    for (const double x : specials) {
        for (const double y : specials) {
            pairs.push_back({x, y});
        }
    }
    return pairs;
}

// The expected line: x87 subtraction, larger minus smaller (a NaN takes the
// second branch), rounded to a double, its sign cleared.
void append_expected(std::string& out, Pair p)
{
    const long double wide = p.a > p.b ? static_cast<long double>(p.a) - p.b
                                       : static_cast<long double>(p.b) - p.a;
    char text[400];
    const int n = std::snprintf(text, sizeof text, "%.0f\n",
                                std::fabs(static_cast<double>(wide)));
    out.append(text, static_cast<std::size_t>(n));
}

// Whether the 64-bit step matters: the exact difference rounded once to a
// double (fma rounds once in any evaluation precision) is another double.
bool rounding_twice_differs(Pair p)
{
    const double larger = p.a > p.b ? p.a : p.b;
    const double smaller = p.a > p.b ? p.b : p.a;
    const double once = std::fma(larger, 1.0, -smaller);
    const double twice =
        static_cast<double>(static_cast<long double>(larger) - smaller);
    return std::isfinite(once) && once != twice;
}

void append_number(std::string& out, double v, bool decimal)
{
    char text[64];
    const int n = std::snprintf(text, sizeof text, decimal ? "%.17g" : "%a", v);
    out.append(text, static_cast<std::size_t>(n));
}

struct Totals {
    std::uint64_t pairs = 0;
    std::uint64_t mismatches = 0;
    std::uint64_t twice_differs = 0;
    bool failed = false;
    std::string input;    // of the batch, kept to reuse its memory
    std::string expected; // the x87 answers of the batch
};

// Runs the program on one batch of pairs and compares every line.
void run_batch(const char* program, const std::vector<Pair>& batch,
               bool hex_only, Rng& rng, Totals& totals)
{
    std::string& input = totals.input;
    std::string& expected = totals.expected;
    input.clear();
    expected.clear();
    for (const Pair& p : batch) {
        append_number(input, p.a, !hex_only && uniform(rng, 0, 5) == 0);
        input += uniform(rng, 0, 9) == 0 ? '\n' : ' ';
        append_number(input, p.b, !hex_only && uniform(rng, 0, 5) == 0);
        input += '\n';
        append_expected(expected, p);
        if (rounding_twice_differs(p)) {
            ++totals.twice_differs;
        }
    }
    const RunResult r = run_program(program, input, 600.0);
    if (r.timed_out || r.signal != 0 || r.status != 0 || !r.err.empty()) {
        std::fprintf(stderr,
                     "absdiff_x87: %s: status %d, signal %d%s, stderr: %s\n",
                     program, r.status, r.signal,
                     r.timed_out ? ", timed out" : "", r.err.c_str());
        totals.failed = true;
    }
    std::string_view got = r.out;
    std::string_view want = expected;
    for (const Pair& p : batch) {
        const std::size_t got_end = got.find('\n');
        const std::size_t want_end = want.find('\n');
        const std::string_view got_line = got.substr(0, got_end);
        const std::string_view want_line = want.substr(0, want_end);
        if (got_end == std::string_view::npos || got_line != want_line) {
            if (++totals.mismatches <= 10) {
                std::fprintf(stderr,
                             "absdiff_x87: %a %a: got \"%.*s\", x87 "
                             "gives \"%.*s\"\n",
                             p.a, p.b, static_cast<int>(got_line.size()),
                             got_line.data(),
                             static_cast<int>(want_line.size()),
                             want_line.data());
            }
        }
        got.remove_prefix(got_end == std::string_view::npos ? got.size()
                                                            : got_end + 1);
        want.remove_prefix(want_end + 1);
    }
    if (!got.empty()) {
        std::fprintf(stderr, "absdiff_x87: %zu bytes after the last answer\n",
                     got.size());
        totals.failed = true;
    }
    totals.pairs += batch.size();
}

int usage()
{
    std::fprintf(stderr, "usage: absdiff_x87 [--pairs N] [--seed S] "
                         "[--hex-only] PROGRAM\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t random_count = 2000000;
    std::uint64_t seed = 1;
    bool hex_only = false;
    const char* program = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--pairs" || arg == "--seed") && i + 1 < argc) {
            char* end = nullptr;
            const std::uint64_t value = std::strtoull(argv[++i], &end, 10);
            if (*end != '\0') {
                return usage();
            }
            (arg == "--pairs" ? random_count : seed) = value;
        } else if (arg == "--hex-only") {
            hex_only = true;
        } else if (program == nullptr && !arg.starts_with("-")) {
            program = argv[i];
        } else {
            return usage();
        }
    }
    if (program == nullptr) {
        return usage();
    }

    Rng rng(seed);
    Totals totals;
    constexpr std::size_t batch_size = 100000;
    const std::vector<Pair> built = built_pairs(rng);
    for (std::size_t at = 0; at < built.size(); at += batch_size) {
        const std::size_t end = std::min(at + batch_size, built.size());
        const std::vector<Pair> batch(
            built.begin() + static_cast<std::ptrdiff_t>(at),
            built.begin() + static_cast<std::ptrdiff_t>(end));
        run_batch(program, batch, hex_only, rng, totals);
    }
    std::vector<Pair> batch;
    for (std::uint64_t k = 0; k < random_count; ++k) {
        batch.push_back(random_pair(rng));
        if (batch.size() == batch_size || k + 1 == random_count) {
            run_batch(program, batch, hex_only, rng, totals);
            batch.clear();
        }
    }

    std::printf("absdiff_x87: %llu pairs (%zu built, %llu random, seed %llu"
                "%s): %llu mismatches; rounding twice differs from once in "
                "%llu\n",
                static_cast<unsigned long long>(totals.pairs), built.size(),
                static_cast<unsigned long long>(random_count),
                static_cast<unsigned long long>(seed),
                hex_only ? ", hexadecimal only" : "",
                static_cast<unsigned long long>(totals.mismatches),
                static_cast<unsigned long long>(totals.twice_differs));
    if (totals.twice_differs == 0) {
        std::fprintf(stderr, "absdiff_x87: no pair where rounding twice "
                             "matters; the generator is broken\n");
        return 1;
    }
    return totals.failed || totals.mismatches != 0 ? 1 : 0;
}
