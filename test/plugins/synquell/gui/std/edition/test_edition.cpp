#include <utility>

#include <gtest/gtest.h>

#include "rezi/TimeUnit.h"
#include "synquell/ParamTempo.h"

// The standard edition shows the tempo with three decimals, still in seven characters.
TEST(StdEdition, TempoTextHasThreeDecimals) {
  rezi::TimeUnit tu;
  ParamTempo p;
  p.init(120, 0, tu);
  char txt[32];
  for (auto [bpm, text] : {std::pair{120.0, "120.000"}, {240.0, "240.000"}, {60.0, "60.000"}}) {
    p.print_val(txt, sizeof txt, bpm);
    EXPECT_STREQ(txt, text);
  }
}
