// Two threads asking for a finite table first at the same moment both read the finished table.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "dsp/InterpFncFiniteAsym.h"

namespace {

struct Tanh {
  double operator()(double x) const { return std::tanh(x); }
};

TEST(TableFiniteInitRace, TwoThreadsRaceTheFirstInit) {
  using T = dsp::InterpFncFinite<8, Tanh, dsp::InterpNanPolicy::ZERO>;
  float got[2] = {};
  std::thread a([&] {
    T::init_coef();
    got[0] = T::eval(0.5f);
  });
  std::thread b([&] {
    T::init_coef();
    got[1] = T::eval(-1.25f);
  });
  a.join();
  b.join();
  EXPECT_TRUE(T::is_init());
  // Each thread read the finished table: the values it gives now, near tanh (pieces of width 1).
  EXPECT_EQ(got[0], T::eval(0.5f));
  EXPECT_EQ(got[1], T::eval(-1.25f));
  EXPECT_NEAR(got[0], std::tanh(0.5), 0.02);
  EXPECT_NEAR(got[1], std::tanh(-1.25), 0.02);
  EXPECT_EQ(T::eval(100.0f), float(std::tanh(8.0)));
}

}  // namespace
