// Tables built on first use are built once when several threads ask for them at once.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "dsp/InterpFncPeriodic.h"
#include "dsp/Lfo.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Cos3 {
  double operator()(double x) const { return std::cos(2 * kPi * x); }
};

TEST(TableInitRace, EveryThreadReadsAFinishedTable) {
  using T = dsp::InterpFncPeriodic<3, Cos3>;
  std::vector<float> got(8);
  std::vector<float> lfo_val(8);
  std::vector<std::thread> th;
  for (int t = 0; t < 8; ++t) {
    th.emplace_back([t, &got, &lfo_val] {
      T::init_coef();
      got[size_t(t)] = T::eval(t * 0.37);
      dsp::Lfo lfo;  // builds the sine table on first construction
      lfo._pos = 4;
      lfo_val[size_t(t)] = lfo.get_val();
    });
  }
  for (auto& x : th) {
    x.join();
  }
  EXPECT_TRUE(T::is_init());
  for (int t = 0; t < 8; ++t) {
    EXPECT_NEAR(got[size_t(t)], std::cos(2 * kPi * t * 0.37 / 8), 0.002) << t;
    EXPECT_NEAR(lfo_val[size_t(t)], 1.0f, 1e-5f) << t;
  }
}

}  // namespace
