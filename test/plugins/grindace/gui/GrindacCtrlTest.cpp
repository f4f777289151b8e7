// The main display: its composition of layers, its start-up screen on the test clock, the view
// toggled by a press, its timer rule, and what it leaves behind; then its bands drawn from the
// bound controls and its spectra from the engine's taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "GuiTestRig.h"
#include "direzi/AlphaPicData24.h"
#include "direzi/MouseClick.h"
#include "direzi/Redraw.h"
#include "direzi/SetTimer.h"
#include "grindace/FftDataMgrInterface.h"

namespace {

using grindace_test::Display;
using grindace_test::set_clock;

// The up-time clock counts each 2^32 ns as 4.294967295 s, so spans are exact only within one
// such step: the tests run inside the one that starts at 1000 x 2^32 ns.
constexpr double T0 = 1000 * 4.294967296 + 0.0625;

direzi::MouseClick click(int state) {
  return direzi::MouseClick(direzi::Rect(10, 30, 11, 31), direzi::Coord2D(10, 30), direzi::MouseMessage::MouseState(state),
                            direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
}

// Counts the invalidations a display asks for, shown or not.
class CountingCtrl : public GrindacCtrl {
public:
  int invalidate_all() override {
    ++_count;
    return GrindacCtrl::invalidate_all();
  }
  int _count = 0;
};

}  // namespace

TEST(GrindacCtrl, LayerSumsComposeRedThenWhite) {
  Display d;
  d.end_startup(T0);
  ASSERT_FALSE(d.gc->is_startup_running());
  struct Case {
    int band, handle, in, out;
    bool in_on, out_on;
    std::uint8_t b, g, r, a;
  };
  const Case cases[] = {
      {100, 0, 0, 0, true, true, 0, 0, 255, 100},   {200, 55, 0, 0, true, true, 0, 0, 255, 255},
      {128, 0, 0, 128, true, true, 0, 0, 255, 255}, {200, 100, 100, 0, true, true, 90, 90, 255, 255},
      {255, 255, 153, 0, true, true, 255, 255, 255, 255}, {255, 255, 255, 255, true, true, 255, 255, 255, 255},
      // A spectrum switched off leaves the sum though its layer keeps its content.
      {200, 55, 0, 200, true, false, 0, 0, 255, 255}, {0, 0, 200, 0, false, true, 0, 0, 255, 0}};
  // A pixel near the start and the last one: the pixels go by groups, the last few alone.
  const std::size_t last = d.gc->use_screen_pixels().size() - 1;
  for (const Case& c : cases) {
    for (const std::size_t i : {std::size_t(7), last}) {
      d.gc->use_band_layer()[i] = std::uint8_t(c.band);
      d.gc->use_handle_layer()[i] = std::uint8_t(c.handle);
      d.gc->use_spec_layer(GrindacCtrl::Spectrum_IN)[i] = std::uint8_t(c.in);
      d.gc->use_spec_layer(GrindacCtrl::Spectrum_OUT)[i] = std::uint8_t(c.out);
    }
    d.gc->enable_fft_in(c.in_on);
    d.gc->enable_fft_out(c.out_on);
    d.gc->mask();
    for (const std::size_t i : {std::size_t(7), last}) {
      const direzi::AlphaRGB p = d.gc->use_screen_pixels()[i];
      EXPECT_EQ(std::vector<int>({p._b, p._g, p._r, p._a}), std::vector<int>({c.b, c.g, c.r, c.a}))
          << c.band + c.handle + c.in + c.out << " at " << i;
    }
  }
}

TEST(GrindacCtrl, StartUpFadesOpensAndEndsOnTheClock) {
  set_clock(T0);
  Display d;
  d.gc->activate();
  const std::vector<std::uint8_t>& m = d.gc->use_mask();
  auto all = [&](std::uint8_t v) { return std::all_of(m.begin(), m.end(), [v](std::uint8_t b) { return b == v; }); };
  set_clock(T0 + 0.25);
  d.paint();
  EXPECT_TRUE(all(95));
  EXPECT_EQ(d.gc->use_screen_pixels()[100]._r, 95);
  EXPECT_EQ(d.gc->use_screen_pixels()[100]._a, 255);
  set_clock(T0 + 1);
  d.paint();
  EXPECT_TRUE(all(191));
  set_clock(T0 + 2);
  d.paint();
  set_clock(T0 + 2.125);
  d.paint();
  // From 193 (the opening at 2 s) out to 96 and 289 (the opening now), blending 191 into the
  // picture; outside still 191.
  std::vector<direzi::AlphaRGB> pic(386 * 122);
  grindace_test::loaded_skin().get_pic(long(grindace_test::loaded_skin().get_startup_pic_index(T0)))
      .get_data()->copy(pic.data());
  for (int y : {20, 60, 121}) {
    const std::uint8_t* row = &m[std::size_t(y * 386)];
    EXPECT_EQ(row[95], 191) << y;
    EXPECT_EQ(row[290], 191) << y;
    EXPECT_EQ(row[96], 191) << y;
    EXPECT_EQ(row[193], pic[std::size_t(y * 386 + 193)]._r) << y;
    const float t = float(150 - 96) / float(193 - 96);
    EXPECT_EQ(row[150], std::uint8_t((1 - t) * 191 + t * pic[std::size_t(y * 386 + 150)]._r)) << y;
  }
  EXPECT_TRUE(d.gc->is_startup_running());
  set_clock(T0 + 4);
  d.paint();
  EXPECT_FALSE(d.gc->is_startup_running());
  // A second activation does not replay it.
  d.gc->deactivate();
  d.gc->activate();
  set_clock(T0 + 4.1);
  d.paint();
  EXPECT_FALSE(d.gc->is_startup_running());
}

// A paint keeps the screen made by the one before while the mask, the layers and the modes are
// as they were: after each step of a session, the screen is the one made afresh from what the
// display holds then.
TEST(GrindacCtrl, APaintKeepsTheScreenOnlyWhileItsInputsStay) {
  struct Tap : FftDataMgrInterface {
    float rate = 44100;
    int frames = 0;  // frames still to give
    float get_sample_freq() const override { return rate; }
    long get_spectrum_length() const override { return 4096; }
    bool update_spectrum(float* s) override {
      if (frames == 0) return false;
      --frames;
      for (int i = 0; i < 4096; ++i) s[i] = (i == 300 || i == 2048 + 300) ? 40.0f : 0.0f;
      return true;
    }
  } in, out;
  using Screen = std::vector<direzi::AlphaRGB>;
  const auto same = [](const Screen& a, const Screen& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(direzi::AlphaRGB)) == 0;
  };
  set_clock(T0);
  Display d;
  d.gc->set_fft_mgr(in, out);
  d.gc->activate();
  const auto step = [&](const char* what) {
    d.paint();
    const Screen kept = d.gc->use_screen_pixels();
    d.gc->mask();
    EXPECT_TRUE(same(kept, d.gc->use_screen_pixels())) << what;
    return kept;
  };
  set_clock(T0 + 0.25);
  step("fading in");
  set_clock(T0 + 1);
  step("faded in");
  step("faded in, again");
  set_clock(T0 + 2.125);
  step("opening");
  set_clock(T0 + 4);
  d.paint();
  const auto bare = step("analysis");
  d.set_splits(0.25, 0.5, 0.75);
  for (int b = 0; b < 4; ++b) {
    for (int g : {Display::VOL, Display::GAIN, Display::BODY, Display::GATE_AMT}) d.set(g, b, 0.5);
  }
  EXPECT_FALSE(same(step("bands set"), bare));
  in.frames = 1;
  const auto with_in = step("a frame in");
  step("no new frame");
  out.frames = 1;
  const auto both = step("a frame out");
  EXPECT_FALSE(same(both, with_in));
  d.gc->enable_fft_out(false);
  EXPECT_FALSE(same(step("output spectrum off"), both));
  d.gc->enable_fft_out(true);
  EXPECT_TRUE(same(step("output spectrum on again"), both));
  in.rate = 96000;
  EXPECT_FALSE(same(step("another rate"), both));
  direzi::MouseClick press = click(1);
  d.gc->mouse_click(press);
  const auto picture = step("picture view");
  step("picture view, again");
  d.gc->mouse_click(press);
  step("analysis again");
  d.gc->mouse_click(press);
  EXPECT_TRUE(same(step("picture view once more"), picture));
}

// The display draws its screen pixels blended over what lies beneath, through the start-up
// screen, the analysis view and the picture view alike.
TEST(GrindacCtrl, TheScreenDrawsAsItsPixelsBlendedOverTheBuffer) {
  struct Buf : direzi::RenderingBufferInterface {
    std::vector<direzi::AlphaRGB> px;
    Buf() : RenderingBufferInterface(direzi::Coord2D(386, 122)) {
      for (int i = 0; i < 386 * 122; ++i) {
        px.push_back(direzi::AlphaRGB(std::uint8_t(i), std::uint8_t(i >> 3), std::uint8_t(i >> 7), std::uint8_t(i >> 5)));
      }
    }
    direzi::AlphaRGB* get_data_ptr() override { return px.data(); }
    void blit(const direzi::Coord2D&, const direzi::Coord2D&) override {}
  };
  set_clock(T0);
  Display d;
  d.gc->activate();
  d.set_splits(0.25, 0.5, 0.75);
  for (int b = 0; b < 4; ++b) d.set(Display::VOL, b, 0.5);
  direzi::MouseClick press = click(1);
  const struct {
    double t;
    bool toggle;
  } steps[] = {{T0 + 0.25, false}, {T0 + 1, false}, {T0 + 2.125, false}, {T0 + 4, false}, {T0 + 4.1, false},
               {T0 + 4.2, true}, {T0 + 4.3, true}};
  for (const auto& k : steps) {
    set_clock(k.t);
    if (k.toggle) d.gc->mouse_click(press);
    d.paint();
    Buf drawn;
    direzi::Redraw msg(drawn, direzi::Rect(0, 0, 386, 122));
    d.gc->redraw(msg);
    Buf blended;
    direzi::AlphaPicData24 screen(direzi::Coord2D(386, 122), d.gc->use_screen_pixels().data());
    screen.blit(direzi::Rect(0, 0, 386, 122), blended, direzi::Rect(0, 0, 386, 122));
    EXPECT_EQ(std::memcmp(drawn.px.data(), blended.px.data(), drawn.px.size() * sizeof(direzi::AlphaRGB)), 0) << k.t;
  }
}

// The clocks are set at construction: a paint before any activation starts the screen.
TEST(GrindacCtrl, APaintBeforeActivationStartsTheStartUpFromConstruction) {
  set_clock(T0);
  Display d;
  set_clock(T0 + 1);
  d.paint();
  EXPECT_EQ(d.gc->use_mask()[0], 191);
  EXPECT_TRUE(d.gc->is_startup_running());
}

// A start-up picture smaller than the display is read within its own size: outside it the
// picture view shows nothing.
TEST(GrindacCtrl, ASmallStartUpPictureIsReadWithinItsSize) {
  Display d;
  d.gc->set_startup_pic(grindace_test::loaded_skin().get_pic("spot00"));  // 15 x 15
  d.end_startup(T0);
  direzi::MouseClick press = click(1);
  EXPECT_EQ(d.gc->mouse_click(press), 1);
  d.paint();
  EXPECT_EQ(d.gc->use_mask()[20 * 386 + 20], 0);
  EXPECT_EQ(d.gc->use_mask()[3 * 386 + 16], 0);
  EXPECT_EQ(d.gc->use_screen_pixels()[20 * 386 + 20]._a, 0);
}

TEST(GrindacCtrl, APressTogglesTheViewAReleaseDoesNothing) {
  Display d;
  d.end_startup(T0);
  const struct {
    int state, ret;
    bool analysis;
  } steps[] = {{0, 0, true}, {1, 1, false}, {0, 0, false}, {2, 1, true}, {1, 1, false}, {1, 1, true}};
  for (const auto& s : steps) {
    direzi::MouseClick c = click(s.state);
    EXPECT_EQ(d.gc->mouse_click(c), s.ret) << s.state;
    EXPECT_EQ(d.gc->is_analysis_view(), s.analysis) << s.state;
  }
}

// With both spectra off, the start-up over and nothing pending, ticks invalidate nothing; a
// control change makes the next tick repaint.
TEST(GrindacCtrl, TicksRepaintOnlyForSpectraStartUpOrPendingBands) {
  direzi::ControlInterface vol;
  auto gc = std::make_unique<CountingCtrl>();
  grindace_test::loaded_skin().setup_gc(*gc);
  gc->set_volume_ctrl(0, vol);
  gc->init();
  set_clock(T0);
  gc->activate();
  set_clock(T0 + 4);
  direzi::RedrawBegin msg(direzi::Rect(0, 0, 386, 122));
  gc->redraw_begin(msg);
  gc->redraw_begin(msg);
  direzi::Notify tick(0, T0 + 4);
  gc->_count = 0;
  gc->notify(tick);
  EXPECT_EQ(gc->_count, 1) << "spectra on";
  gc->enable_fft_in(false);
  gc->enable_fft_out(false);
  gc->_count = 0;
  for (int i = 0; i < 5; ++i) gc->notify(tick);
  EXPECT_EQ(gc->_count, 0);
  vol.set_val_auto(0.3, 0);
  EXPECT_TRUE(gc->is_bands_dirty());
  gc->_count = 0;
  gc->notify(tick);
  EXPECT_EQ(gc->_count, 1);
  gc->redraw_begin(msg);
  gc->_count = 0;
  gc->notify(tick);
  EXPECT_EQ(gc->_count, 0);
}

// The destructor leaves every bound control's listener list as it was before binding.
TEST(GrindacCtrl, DestructionLeavesTheControlsListenerLists) {
  Display d;
  EXPECT_EQ(d.split[1].get_nbr_listeners(), 1);
  EXPECT_EQ(d.band[Display::FDBK][3].get_nbr_listeners(), 1);
  d.gc.reset();
  EXPECT_EQ(d.split[1].get_nbr_listeners(), 0);
  for (auto& g : d.band) {
    for (auto& c : g) EXPECT_EQ(c.get_nbr_listeners(), 0);
  }
  d.split[1].set_val_auto(0.4, 0);  // no listener left to reach a freed display
}

namespace {

// A control group that grants timers and records what it was asked.
struct TimerGroup : direzi::CtrlGroupItem {
  std::vector<int> set, cleared;
  int send_message(direzi::MessageInterface& msg) override {
    if (auto* s = dynamic_cast<direzi::SetTimer*>(&msg)) set.push_back(s->get_id());
    if (auto* c = dynamic_cast<direzi::ClearTimer*>(&msg)) cleared.push_back(c->get_id());
    return 0;
  }
};

}  // namespace

// One timer while active, whatever the activations; deactivation and destruction cancel it.
TEST(GrindacCtrl, OneTimerWhileActiveCancelledByDeactivationAndDestruction) {
  TimerGroup group;
  Display d;
  d.gc->set_group(group);
  set_clock(T0);
  d.gc->deactivate();
  EXPECT_TRUE(group.cleared.empty()) << "no timer to cancel";
  d.gc->activate();
  set_clock(T0 + 1);
  d.gc->activate();
  ASSERT_EQ(group.set.size(), 1u);
  EXPECT_EQ(d.gc->get_timer_id(), group.set[0]);
  d.paint();
  EXPECT_EQ(d.gc->use_mask()[0], 191) << "the start-up clock kept from the first activation";
  d.gc->deactivate();
  EXPECT_EQ(group.cleared, group.set);
  d.gc->activate();
  ASSERT_EQ(group.set.size(), 2u);
  d.gc.reset();
  EXPECT_EQ(group.cleared, group.set) << "the destructor cancels the running timer";
}
