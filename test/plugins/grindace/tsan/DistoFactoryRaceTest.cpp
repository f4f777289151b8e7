// Two threads reaching the factory for the first time at once and building every type together:
// one factory, and every class-wide table filled once before either thread reads it.

#include "grindace/DistType.h"
#include "grindace/DistoFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

TEST(DistoFactoryRace, TwoThreadsTakeTheFactoryAndBuildEveryTypeTogether) {
  const DistoFactory* seen[2] = {};
  std::vector<float> out[2];
  auto run = [&](int i) {
    const DistoFactory& f = DistoFactory::use_instance();
    seen[i] = &f;
    std::vector<float> x(64, 0.3f);
    for (int t = 0; t < DistType::NBR_TYPES; ++t) {
      DistoPair pair;
      f.create_gain_mapped_disto(pair, t);
      pair[0]->set_pre_gain(4);
      pair[0]->update();
      pair[0]->process_block(x.data(), 64);
      out[i].push_back(x.back());
    }
  };
  std::thread a(run, 0);
  std::thread b(run, 1);
  a.join();
  b.join();
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], &DistoFactory::use_instance());
  ASSERT_EQ(out[0].size(), out[1].size());
  for (size_t t = 0; t < out[0].size(); ++t) {
    EXPECT_TRUE(std::isfinite(out[0][t])) << t;
  }
}

}  // namespace
