#pragma once
// An effect's DSP object whose state goes non-finite: a NaN or an infinity fed to the object
// itself, past the host adapters' input guard, poisons its lines and filters as a fault of its
// own would. The product clears that state at its next control period: its output stays finite
// from then on and sounds again as the same input without the bad sample.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zolt::test {

namespace non_finite_detail {

inline double rms_of(const std::vector<float>& x, std::size_t from) {
  double e = 0;
  for (std::size_t i = from; i < x.size(); ++i) e += double(x[i]) * double(x[i]);
  return std::sqrt(e / double(std::max<std::size_t>(x.size() - from, 1)));
}

}  // namespace non_finite_detail

// render(in, l, r) renders in (the same on both channels) through a fresh instance set as the
// test wants into l and r; in: two seconds at least; period: the product's control period in
// frames. For a NaN, +inf and -inf at frame bad: no output frame from the end
// of the control period holding it is non-finite, and the last quarter's level is within
// level_db of the clean render's (a clear may restart the product's modulation, so samples are
// not compared). Where the product has a dry path, the test turns it off, so that a wet path
// gone silent shows.
template <class Render>
void expect_non_finite_state_cleared(const Render& render, const std::vector<float>& in, long period,
                                     double level_db = 3.0, long bad = 5000) {
  namespace d = non_finite_detail;
  std::vector<float> cl, cr;
  render(in, cl, cr);
  const std::size_t tail = in.size() - in.size() / 4;
  const double ref = std::max(d::rms_of(cl, tail), d::rms_of(cr, tail));
  ASSERT_GT(ref, 1e-4) << "the clean render is silent";
  const float inf = std::numeric_limits<float>::infinity();
  for (const float value : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
    SCOPED_TRACE(testing::Message() << value << " at frame " << bad);
    std::vector<float> bad_in = in;
    bad_in[std::size_t(bad)] = value;
    std::vector<float> hl, hr;
    render(bad_in, hl, hr);
    const std::size_t cleared = std::size_t((bad / period + 1) * period);
    long non_finite = 0;
    long last = -1;
    for (const std::vector<float>* c : {&hl, &hr}) {
      for (std::size_t i = cleared; i < c->size(); ++i) {
        if (!std::isfinite((*c)[i])) {
          ++non_finite;
          last = std::max(last, long(i));
        }
      }
    }
    EXPECT_EQ(non_finite, 0) << "non-finite frames from frame " << cleared << ", the last at " << last;
    const double got = std::max(d::rms_of(hl, tail), d::rms_of(hr, tail));
    EXPECT_NEAR(20 * std::log10(std::max(got, 1e-12) / ref), 0.0, level_db)
        << "the last quarter's level against the clean render's (" << ref << ")";
  }
}

}  // namespace zolt::test
