// absdiff: the distance between two real numbers, rounded to a whole number.
// Reads pairs of reals (anything the formatted input reads as a double) up to
// the end of input. Writes one line per pair: the larger minus the smaller.

#include "common/io.h"
#include "common/real.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {

constexpr const char* usage =
    "Usage: absdiff [--help | --version] < input\n"
    "Reads pairs of real numbers up to the end of input. Writes per pair\n"
    "the larger minus the smaller, rounded to a whole number (ties to\n"
    "even).\n"
    "\n"
    "Example:\n"
    "  $ printf '10 12\\n1.25 3\\n1e15 0\\n' | absdiff\n"
    "  2\n"
    "  2\n"
    "  1000000000000000\n"
    "\n"
    "See man absdiff for the format, limits and diagnostics.\n";

// hi:lo divided by 2^shift (0 < shift < 64, quotient below 2^64), rounded
// to nearest, ties to even.
std::uint64_t shift_round(std::uint64_t hi, std::uint64_t lo, int shift)
{
    std::uint64_t q = (hi << (64 - shift)) | (lo >> shift);
    const std::uint64_t rest = lo & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) {
        ++q;
    }
    return q;
}

// a - b rounded to a 64-bit significand (to nearest, ties to even, exponent
// unbounded), then to a double (to nearest, ties to even). Done on the
// integer significands, so that no platform's long double or excess
// precision of double arithmetic changes it: x87 hardware gives the same.
double subtract(double a, double b)
{
    // Exponent fields at most 10 apart: the exact difference is a multiple
    // of the smaller operand's last place below 2^54 of them, so it fits 64
    // bits and the first rounding changes nothing; one subtraction in
    // double, rounded once, gives the same. Only where double arithmetic is
    // done in double. An infinite or NaN operand gives a - b either way.
    if constexpr (FLT_EVAL_METHOD == 0) {
        const auto field = [](double x) {
            return static_cast<int>(std::bit_cast<std::uint64_t>(x) >> 52 &
                                    0x7ff);
        };
        if (static_cast<unsigned>(field(a) - field(b) + 10) <= 20) {
            return a - b;
        }
    }
    if (!std::isfinite(a) || !std::isfinite(b)) {
        return a - b; // infinite or NaN, exact in any precision
    }
    // a + (-b), the operand of larger magnitude first; a value is
    // m * 2^(e - 1075) with e >= 1 (a subnormal's e is 1).
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    constexpr std::uint64_t fraction = (std::uint64_t{1} << 52) - 1;
    std::uint64_t big = std::bit_cast<std::uint64_t>(a);
    std::uint64_t small = std::bit_cast<std::uint64_t>(b) ^ sign;
    if ((small & ~sign) > (big & ~sign)) {
        const std::uint64_t t = big;
        big = small;
        small = t;
    }
    const bool opposite = ((big ^ small) & sign) != 0;
    const int field_big = static_cast<int>((big >> 52) & 0x7ff);
    const int field_small = static_cast<int>((small >> 52) & 0x7ff);
    const std::uint64_t m_big =
        (big & fraction) | (field_big != 0 ? fraction + 1 : 0);
    const std::uint64_t m_small =
        (small & fraction) | (field_small != 0 ? fraction + 1 : 0);
    const int e_big = field_big != 0 ? field_big : 1;
    const int gap = e_big - (field_small != 0 ? field_small : 1);

    // The larger as hi:lo = m_big * 2^64, the smaller aligned to it. Bits
    // shifted out below 2^0 are kept as one sticky bit: with a gap of 64 or
    // more the exact result has its top bit at 2^115 or above, so rounding
    // it to 64 bits decides at a multiple of 2^51, which the sticky bit
    // cannot cross.
    const std::uint64_t hi_a = m_big;
    std::uint64_t hi_b = m_small;
    std::uint64_t lo_b = 0;
    if (gap >= 64) {
        const int out = gap - 64 < 63 ? gap - 64 : 63;
        const std::uint64_t lost = m_small & ((std::uint64_t{1} << out) - 1);
        hi_b = 0;
        lo_b = (m_small >> out) | (lost != 0 ? 1 : 0);
    } else if (gap > 0) {
        hi_b = m_small >> gap;
        lo_b = m_small << (64 - gap);
    }
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    if (opposite) {
        lo = 0 - lo_b;
        hi = hi_a - hi_b - (lo_b != 0 ? 1 : 0);
    } else {
        lo = lo_b;
        hi = hi_a + hi_b;
    }
    const std::uint64_t sign_bit =
        opposite && hi == 0 && lo == 0 ? 0 : big & sign;

    // Rounded to 64 bits: m * 2^exponent, m below 2^64.
    std::uint64_t m = lo;
    int exponent = e_big - 1075 - 64;
    if (hi != 0) {
        const int shift = 64 - std::countl_zero(hi);
        m = shift_round(hi, lo, shift);
        exponent += shift;
        if (m == 0) { // rounded up to 2^64
            m = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    if (m == 0) {
        return std::bit_cast<double>(sign_bit);
    }

    // Rounded to a double: 53 bits, or fewer below 2^-1022, where the
    // exact difference is a multiple of 2^-1074 and so fits (the shift
    // stays below 64 and drops only zeros).
    const int top = 63 - std::countl_zero(m) + exponent;
    if (top >= 1024) {
        return std::bit_cast<double>(sign_bit | (std::uint64_t{0x7ff} << 52));
    }
    const int drop = top >= -1022 ? top - exponent - 52 : -1074 - exponent;
    const std::uint64_t q = drop <= 0 ? m << -drop : shift_round(0, m, drop);
    // A q of 2^53 (or 2^52 below 2^-1022) carries into the exponent, up to
    // infinity.
    const std::uint64_t biased =
        top >= -1022 ? static_cast<std::uint64_t>(top + 1022) << 52 : 0;
    return std::bit_cast<double>(sign_bit | (biased + q));
}

} // namespace

int main(int argc, char** argv)
{
    io::start(argc, argv, "absdiff", usage);
    double val1 = 0;
    double val2 = 0;
    for (std::int64_t pair = 1;; ++pair) {
        io::Got got = io::read_real(&val1);
        if (got == io::Got::value) {
            got = io::read_real(&val2);
        }
        // A pair cut short by the end of input (a lone sign included) is
        // left unanswered.
        if (got == io::Got::end) {
            break;
        }
        if (got == io::Got::overlong) {
            return io::fail_read(got, "number", io::real_capacity,
                                 "(pair %" PRId64 ")", pair);
        }
        if (got != io::Got::value) {
            return io::fail("pair is not two numbers (pair %" PRId64 ")", pair);
        }
        // Rounded first to a 64-bit significand, then to a double: for
        // far-apart operands that can differ from a subtraction in double.
        // Operands that cannot be compared (a NaN) take the second branch.
        const double wide =
            val1 > val2 ? subtract(val1, val2) : subtract(val2, val1);
        // A distance is never negative: this clears the sign that (-0) - 0
        // leaves and the sign a NaN may carry ("-0", "-nan").
        const double distance = std::fabs(wide);
        io::put_fixed0(distance);
        io::put_char('\n');
    }
    return io::finish();
}
