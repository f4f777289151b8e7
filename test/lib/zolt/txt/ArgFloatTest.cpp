/*
 * Feeds format strings and floating point values through `Print` and `PrintNa` and compares the
 * resulting text with fixed expectations. A table covers rounding, widths, signs, bases and
 * exponents. The remaining tests cover values that cannot be printed, a round trip through
 * `strtod`, and a chain that must not allocate. In each case `print` sets the format and the `arg`
 * calls supply values, with output starting once the last needed value arrives.
 */
#include "zolt/txt/Print.h"
#include "zolt/txt/PrintNa.h"

#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace zolt::txt::out {
namespace {

// The return converts `pr` to a `std::string`, so the caller owns a copy of the text after the
// local sink is gone.
std::string fmt1(const char* format, long double v) {
  Print pr;
  pr.print(format).arg(v);
  return pr;
}

struct FloatCase {
  const char* format;
  long double val;
  const char* want;
};

TEST(ArgFloat, Layouts) {
  const std::vector<FloatCase> cases = {
      {"%1%", 0.1, "0.1"},
      {"%1%", 1.0, "1"},
      {"%1%", 0.0, "0"},
      {"%1%", -0.0, "0"},
      {"%1%", -2.5, "-2.5"},
      {"%1%", 123.456, "123.456"},
      {"%1%", 2.0 / 3.0, "0.666667"},
      {"%1p2%", 0.125, "0.13"},
      {"%1p2t%", 0.125, "0.12"},
      {"%1p1%", 9.96, "10"},
      {"%1p1v%", 9.96, "10.0"},
      {"%1%", 1234567890.0, "1234567890"},
      {"%1%", 12345678901.0, "1.234568e10"},
      {"%1%", 1.5e-7, "1.5e-7"},
      {"%1%", 0.000123, "0.000123"},
      {"%1p0%", 0.5, "5e-1"},
      {"%1e%", 1.0, "1e0"},
      {"%1e3v%", 1.0, "1.000000e000"},
      {"%1E+%", 0.01, "+1e-2"},
      {"%1De+%", 0.01, "+1E-2"},
      {"%1es3%", 12345.678, "12.345678e3"},
      {"%1es3%", 0.0012345, "1.2345e-3"},
      {"%1fp2%", 3.14159, "3.14"},
      {"%1fp2m8rw0%", 3.14159, "00003.14"},
      {"%1fp2m8rw0%", -3.14159, "-0003.14"},
      {"%1fp2m8r%", -3.14159, "   -3.14"},
      {"%1fp2m3%", 3.14159, "3.1"},
      {"%1fp2m2%", 3.14159, "3"},
      {"%1fp2m2v%", 3.14159, "3."},
      {"%1fp2m1%", 31.4, "#"},
      {"%1fp2m1r%", 31.4, "#"},
      {"%1fp2m3r%", 314.0, "314"},
      {"%1fp2m2r%", 314.0, "##"},
      {"%1fs3%", 1234567.0, "1 234 567"},
      {"%1fs3m11rw0%", 1234.5, "0 001 234.5"},
      {"%1p20v%", 0.1, "0.10000000000000000000"},
      {"%1x%", 255.5, "ff.8"},
      {"%1X%", 255.5, "FF.8"},
      {"%1b%", 5.25, "101.01"},
      {"%1f%", 1e20, "100000000000000000000"},
      {"%1%", 5e-324, "5e-324"},
      {"%1p16v%", 5e-324, "5.0000000000000000e-324"},
      {"%1p0%", 5e-324, "5e-324"},
      {"%1%", 1.7976931348623157e308, "1.797693e308"},
      {"%1p0%", 1.7976931348623157e308, "1e308"},
      {"%1p16%", 1.7976931348623157e308, "1.7976931348623157e308"},
      {"%1%", 1e-400L, "0"},
      {"%1%", -1e-400L, "0"},
      {"%1+%", 0.0, "+0"},
      {"%1-%", 2.0, " 2"},
      {"%1%", 999999.9999999, "1000000"},
      {"%1p3%", 0.9995, "1"},
      {"%1p3v%", 0.9996, "1.000"},
      {"%1p2%", 99.999, "100"},
      {"%1p2%", 9999999999.5, "9999999999.5"},
      {"%1p2%", 99999999999.5, "1e11"},
      {"%1fp0%", 2.5, "3"},
      {"%1%", 100.0, "100"},
      {"%1%", 1e-6, "0.000001"},
      {"%1%", 1e-7, "1e-7"},
      {"%1e2%", 6.02e23, "6.02e23"},
      {"%1e4+%", 6.02e-23, "+6.02e-0023"},
      {"%1e+%", 100.0, "+1e+2"},
      {"%1e-%", 100.0, " 1e+2"},
      {"%1p0%", 9999999999.6, "1e10"},
      {"%1%", 0.1L, "0.1"},
  };
  for (const auto& c : cases) {
    // The cast touches the failure message alone; the value under test stays a long double.
    EXPECT_EQ(fmt1(c.format, c.val), c.want) << c.format << " " << static_cast<double>(c.val);
  }
}

// Infinities and 1e400L, which exceeds the range of double, are expected to raise the same NaN
// message as a real NaN.
TEST(ArgFloat, NonFiniteRaisesFromThePrintingStep) {
  const std::string nan_text = "zolt::math::FloatMultiPrec::from_dbl(): provided data is NaN";
  for (long double v : {static_cast<long double>(std::numeric_limits<double>::quiet_NaN()),
                        static_cast<long double>(std::numeric_limits<double>::infinity()),
                        -static_cast<long double>(std::numeric_limits<double>::infinity()), 1e400L}) {
    char buf[16];
    // The filler makes bytes that were never written recognizable, including a missing terminator.
    std::memset(buf, '@', sizeof(buf));
    PrintNa pr(buf, 15);
    // Field 2 stands before field 1 in the text, so the failing value is reached before the "1"
    // could be written. One value is still missing here, so nothing is printed yet.
    pr.print("ab%2%%1%").arg(1);
    try {
      pr.arg(v);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), nan_text);
    }
    // The error left after print_begin and before print_end: the text so far, unterminated.
    EXPECT_EQ(std::string(buf, 2), "ab");
    EXPECT_EQ(buf[2], '@');
    // The sink stays usable.
    pr.print("%1%").arg(1.5);
    EXPECT_STREQ(buf, "1.5");
  }
}

// In free format (enough decimals, no trailing zeros) the text reads back as the value.
TEST(ArgFloat, ScientificTextReadsBack) {
  std::mt19937_64 rng(99);
  for (int i = 0; i < 2000; ++i) {
    // Clearing the top bit drops the sign, so the values tested are not negative.
    std::uint64_t b = rng() & 0x7FFFFFFFFFFFFFFFull;
    double d;
    std::memcpy(&d, &b, sizeof(d));
    // Zero fraction bits mean zero, infinity or a power of two; these are skipped along with NaN,
    // which `arg` would answer with an exception.
    if (!std::isfinite(d) || (b & 0x000FFFFFFFFFFFFFull) == 0) {
      continue;
    }
    char buf[64];
    PrintNa pr(buf, sizeof(buf) - 1);
    // One digit before the point and up to 16 after it make 17 significant digits, enough to
    // identify every double.
    pr.print("%1ep16%").arg(d);
    ASSERT_FALSE(pr.is_truncated());
    EXPECT_EQ(std::strtod(buf, nullptr), d) << buf;
  }
}

TEST(ArgFloat, PrintNaFloatChainAllocatesNothing) {
  char buf[256];
  // Declared ahead of the sink, so that constructing `PrintNa` is measured too.
  zolt::test::AllocCounter counter;
  PrintNa pr(buf, sizeof(buf) - 1);
  pr.print("%1% %2fp2m8rw0% %3es3% %4p16% %5x%").arg(2.0 / 3.0).arg(-3.14159).arg(12345.678).arg(5e-324).arg(255.5);
  EXPECT_EQ(counter.count(), 0);
  EXPECT_STREQ(buf, "0.666667 -0003.14 12.345678e3 5e-324 ff.8");
}

}  // namespace
}  // namespace zolt::txt::out
