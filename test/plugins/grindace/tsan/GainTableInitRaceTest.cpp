// Two threads building the first distortion type of a kind at the same moment: the gain table
// and the waveshaper table are filled once, and both threads read the finished tables.

#include "grindace/DistType.h"
#include "grindace/DistoDspInterpolator.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/DistoGainMap.h"
#include "grindace/DistoGainMapLog.h"
#include "grindace/WshpTable.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Map = DistoGainMap<DistoGainMapLog::MapWshpKest, 4, 0>;
using Table = WshpTable<12, DistType::FncTubeDizi>;
using Crest = DistoDspInterpolator<DistoDspWshp<Table>, Map>;

TEST(GainTableInitRace, TwoThreadsBuildTheFirstTypeTogether) {
  float gain[2] = {};
  float shaped[2] = {};
  auto run = [&](int i) {
    Crest c;
    c.set_pre_gain(16);
    c.update();
    gain[i] = c.get_gain();
    shaped[i] = Table::eval(0.5f);
  };
  std::thread a(run, 0);
  std::thread b(run, 1);
  a.join();
  b.join();
  EXPECT_TRUE(Map::Table::is_init());
  EXPECT_TRUE(Table::is_init());
  EXPECT_NEAR(gain[0], 0.168298f, 1e-6f);
  EXPECT_EQ(gain[0], gain[1]);
  EXPECT_EQ(shaped[0], shaped[1]);
  EXPECT_EQ(shaped[0], Table::eval(0.5f));
}

}  // namespace
