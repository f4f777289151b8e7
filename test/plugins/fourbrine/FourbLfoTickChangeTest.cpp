#include <gtest/gtest.h>

#include <cstring>

#include "fourbrine/FullFourbParamBase.h"
#include "ModRig.h"
#include "rezi/ModChannelContainer.h"
#include "rezi/ModSrc.h"

namespace {

using namespace fourbrine;

using TestParam = FullFourbParam<test::AddModifier>;

// A value of 0 .. 100 with its own host and channels.
struct ValueRig {
  static constexpr float FS = 44100;
  test::Host host;
  rezi::ModChannelContainer<6> ef_chn;
  rezi::ModChannelContainer<6> event_chn;
  rezi::ModSrc ef_src[6];
  rezi::ModSrc event_src[6];
  TestParam p;

  explicit ValueRig(double base) {
    host.set_tempo(120);
    for (int i = 0; i < 6; ++i) {
      ef_chn.use_channel(i).set_src(ef_src[i]);
      event_chn.use_channel(i).set_src(event_src[i]);
    }
    test::ValParam* v = new test::ValParam;
    basic::SharedPtr<rezi::NormalizedParamInterface> sp(v);
    v->init(base, 7, "B1 Gain");
    p.init(sp, host, 100, ef_chn, event_chn);
    p.set_sample_freq(FS);
    p.set_default_state(base);
  }
  rezi::NormalizedParamInterface& sub(int offset) { return host.use_param(offset); }
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

}  // namespace

// A running LFO's change is what recomputes a value whose result stays the base (the base at
// the top of the range, the LFO's upper half clamped to it): each tick's result is the one a
// value worked out again after every tick gives, through the clamped half and back below it.
TEST(FourbLfoTickChange, AClampedValueFollowsItsLfoAsOneRecomputedAtEachTick) {
  for (const int block : {8, 7, 64}) {
    ValueRig told(100);
    ValueRig general(100);
    for (ValueRig* r : {&told, &general}) r->sub(FullFourbParamBase::Index_LFO_DEPTH).set_val(0.5);
    int nbr_clamped = 0;
    int nbr_below = 0;
    const int nbr = int(2.0f * ValueRig::FS / float(block));
    for (int b = 0; b < nbr; ++b) {
      told.p.tick(block);
      general.p.tick(block);
      general.p.update_val();
      ASSERT_TRUE(same_bits(told.p.get_result(), general.p.get_result()))
          << "block " << block << ", tick " << b << ": " << told.p.get_result() << " vs "
          << general.p.get_result();
      if (told.p.get_result() == 100) ++nbr_clamped;
      if (told.p.get_result() < 98) ++nbr_below;
    }
    EXPECT_GT(nbr_clamped, nbr / 4) << block;
    EXPECT_GT(nbr_below, nbr / 4) << block;
  }
}
