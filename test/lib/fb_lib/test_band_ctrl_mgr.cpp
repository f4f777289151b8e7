// The greying of a band's nine knobs: each cause sets its own bit, an inactive band greys all
// nine, and a band made active again shows its own causes alone.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "direzi/Knob.h"
#include "fb_lib/GuiBandCtrlMgr.h"

namespace {

using fb_lib::GuiBandCtrlMgr;

class SpyKnob : public direzi::Knob {
public:
  void set_transparency(float t) override {
    Knob::set_transparency(t);
    transparency = t;
  }
  float transparency = -1;
};

struct Band {
  Band() { mgr.init(pot[0], pot[1], pot[2], pot[3], pot[4], pot[5], pot[6], pot[7], pot[8]); }
  // Per knob in offset order: x greyed, . drawn fully, ? never drawn.
  std::string drawn() const {
    std::string s;
    for (const SpyKnob& k : pot) s += k.transparency == 0.25f ? 'x' : (k.transparency == 1.0f ? '.' : '?');
    return s;
  }
  std::array<SpyKnob, 9> pot;
  GuiBandCtrlMgr mgr;
};

TEST(GuiBandCtrlMgr, InitDrawsNothingAndClearsBothMasks) {
  Band b;
  EXPECT_EQ(b.drawn(), "?????????");
  b.mgr.set_activity(false);
  b.mgr.set_ctrl_transparent(GuiBandCtrlMgr::RES, true);
  b.mgr.init(b.pot[0], b.pot[1], b.pot[2], b.pot[3], b.pot[4], b.pot[5], b.pot[6], b.pot[7], b.pot[8]);
  EXPECT_EQ(b.mgr.get_ctrl_mask(), 0);
  EXPECT_EQ(b.mgr.get_activity_mask(), 0);
  b.mgr.update_display();
  EXPECT_EQ(b.drawn(), ".........");
}

TEST(GuiBandCtrlMgr, SetActivityGreysEveryKnobOverTheirOwnCauses) {
  Band b;
  struct Step {
    int what;  // 0: set_activity, 1: set_ctrl_transparent
    int offset;
    bool flag;
    const char* drawn;
    int activity_mask;
  };
  const Step steps[] = {
      {0, 0, true, ".........", 0},
      {1, GuiBandCtrlMgr::DIST_TYPE, true, ".....x...", 0},
      {0, 0, false, "xxxxxxxxx", 0x1FF},
      {1, GuiBandCtrlMgr::DIST_TYPE, false, "xxxxxxxxx", 0x1FF},  // still inactive
      {1, GuiBandCtrlMgr::BAND_PAN, true, "xxxxxxxxx", 0x1FF},
      {0, 0, false, "xxxxxxxxx", 0x1FF},
      {0, 0, true, "........x", 0},  // the pan's own cause stays
      {1, GuiBandCtrlMgr::BAND_PAN, false, ".........", 0},
  };
  for (const Step& s : steps) {
    if (s.what == 0) {
      b.mgr.set_activity(s.flag);
    } else {
      b.mgr.set_ctrl_transparent(GuiBandCtrlMgr::CtrlOffset(s.offset), s.flag);
    }
    EXPECT_EQ(b.drawn(), s.drawn) << &s - steps;
    EXPECT_EQ(b.mgr.get_activity_mask(), s.activity_mask) << &s - steps;
  }
  EXPECT_EQ(b.mgr.get_ctrl_mask(), 0);
}

}  // namespace
