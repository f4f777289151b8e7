// What the engine's usual sub-block passes over: the level units and the distortions resting
// behind one wake each, and the delay's rings once they need no more zeros. What gives one of
// them something to do reaches it, however late it comes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FourbrineRig.h"
#include "fourbrine/FullFourbParamBase.h"

namespace {

using fourbrine::FullFourbParamBase;
using fourbrine::test::FourbRig;
using fourbrine::test::Stereo;

Stereo tone(long n, float amp) {
  Stereo s(n);
  for (long i = 0; i < n; ++i) {
    s.l[std::size_t(i)] = s.r[std::size_t(i)] = amp * float(std::cos(2 * M_PI * double(i) / 64.0));
  }
  return s;
}

// Holds the notifications a value sends its unit (its change flag's raises) until pass_on:
// a change flag raised on another thread that lands after the audio thread took the value's
// wake, here held for as long as the value takes to settle and rest.
class HeldFlag : public rezi::NotifiedInterface {
public:
  explicit HeldFlag(FullFourbParamBase& value) : _value(value), _flag(value.get_notified()) {
    _value.set_notified(this);
  }
  void notify(rezi::NotifierInterface& /*source*/) override { _held = true; }
  // The flag raised as the value would have raised it, and the value's notifications going
  // straight to it again.
  void pass_on() {
    _value.set_notified(_flag);
    if (_held && _flag != nullptr) _flag->notify(_value);
  }
  bool was_held() const { return _held; }

private:
  FullFourbParamBase& _value;
  rezi::NotifiedInterface* _flag;
  bool _held = false;
};

double max_diff(const Stereo& a, const Stereo& b, long beg, long end) {
  double d = 0;
  for (long i = beg; i < end; ++i) {
    const std::size_t k = std::size_t(i);
    d = std::max({d, double(std::fabs(a.l[k] - b.l[k])), double(std::fabs(a.r[k] - b.r[k]))});
  }
  return d;
}

// A value changed after a long rest whose change flag reaches its unit only once the value's
// own wake was taken and the value rests again: the unit takes the change all the same, and
// once both have settled the output is the one of a change whose flag came at once. Catches a
// unit or stage that rests behind its wake without the flag raising it.
TEST(FourbRest, AChangeFlagLandingAfterItsValuesWakeReachesTheUnit) {
  const long rest = 8192;
  const long hold = 8192;  // past the distortion values' smoothing
  const long tail = 16384;
  const struct {
    const char* what;
    int index;
    double val;
  } cases[] = {
      {"B1 Gain", 7, 0.5},
      {"B1 Dist Lvl", 443, 0.5},
      {"B1 Dist Fat", 458, 1.0},
  };
  for (const auto& c : cases) {
    FourbRig at_once;
    FourbRig late;
    // The distortion's loudness moves with its density only while it is driven.
    for (FourbRig* rig : {&at_once, &late}) {
      if (c.index == 458) rig->param(443).set_val(0.8);
      rig->render(tone(rest, 0.5f), 256);
    }
    const Stereo unchanged = FourbRig().render(tone(hold + tail, 0.5f), 256);
    at_once.param(c.index).set_val(c.val);
    const Stereo want = at_once.render(tone(hold + tail, 0.5f), 256);
    FullFourbParamBase* value = late.owner->get_fourb_param(&late.param(c.index));
    ASSERT_NE(value, nullptr) << c.what;
    HeldFlag flag(*value);
    late.param(c.index).set_val(c.val);
    Stereo got = late.render(tone(hold, 0.5f), 256);
    ASSERT_TRUE(flag.was_held()) << c.what;
    flag.pass_on();
    const Stereo rest_of = late.render(tone(tail, 0.5f), 256);
    got.l.insert(got.l.end(), rest_of.l.begin(), rest_of.l.end());
    got.r.insert(got.r.end(), rest_of.r.begin(), rest_of.r.end());
    const long end = hold + tail;
    EXPECT_GT(max_diff(want, unchanged, end - 1024, end), 0.05) << c.what;
    EXPECT_LT(max_diff(got, want, end - 1024, end), 1e-3) << c.what;
  }
}

// A gain change made while the ramp of the one before runs waits for the ramp's end, which no
// value raises: the level settles at the second change's all the same (half the first's).
// Catches a unit that rests with a change waiting and nothing to wake it when the ramp ends.
TEST(FourbRest, AGainChangeWaitingForTheRampsEndIsTaken) {
  FourbRig ref;
  const float base = float(fourbrine::test::rms(ref.render(tone(8192, 0.5f), 256).l, 4096, 8192));
  ASSERT_GT(base, 0.1f);
  for (const long blk : {8L, 64L, 256L}) {
    FourbRig rig;
    rig.render(tone(4096, 0.5f), blk);
    rig.param(7).set_val(0.5);
    rig.render(tone(64, 0.5f), blk);
    rig.param(7).set_val(0.25);
    const Stereo out = rig.render(tone(8192, 0.5f), blk);
    EXPECT_NEAR(fourbrine::test::rms(out.l, 4096, 8192) / base, 0.25, 0.01) << blk;
    EXPECT_NEAR(fourbrine::test::rms(out.r, 4096, 8192) / base, 0.25, 0.01) << blk;
  }
}

// A routing that needs one ring more, set once the rings are fresh all round (past their
// length of playing): the engine takes the ring made for it and the band behind it plays as it
// does when the same change comes early on. Catches a sub-block that no longer looks at the
// count of rings made once the rings need no more zeros.
TEST(FourbDelayRings, ARingMadeOnceTheRingsAreFreshAllRoundIsTaken) {
  const long tail = 16384;
  const auto render = [&](long played) {
    FourbRig rig;
    rig.param(38).set_val(1.0);  // band 2 heard
    rig.param(443).set_val(0.8);  // band 1 driven, so that band 2 behind it sounds apart
    rig.render(tone(played, 0.5f), 256);
    EXPECT_EQ(rig.owner->get_nbr_delay_rings(), 1);
    rig.param(3).set_val(1.0);  // band 2 behind band 1: a ring for band 1's output
    rig.owner->make_routing_rings();
    EXPECT_EQ(rig.owner->get_nbr_delay_rings(), 2);
    return rig.render(tone(tail, 0.5f), 256);
  };
  FourbRig parallel;
  parallel.param(38).set_val(1.0);
  parallel.param(443).set_val(0.8);
  parallel.render(tone(4096, 0.5f), 256);
  const Stereo unchanged = parallel.render(tone(tail, 0.5f), 256);
  const Stereo early = render(4096);
  const Stereo late = render(300000);  // past the rings' 262144 frames at 44.1 kHz
  EXPECT_GT(max_diff(early, unchanged, tail - 1024, tail), 0.05);
  EXPECT_LT(max_diff(late, early, tail - 1024, tail), 0.01);
}

}  // namespace
