#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AUTestFixture.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/carbon/DriverServices.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/cocoa/NSView.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/PresetGuiInterpolator.h"

using autest::Heard;
using autest::Unit;

namespace {

constexpr int GAIN = 0, FREQ = 1, RELEASE = 2, WAVE = 3, STEP = 4;

// The product's GUI timer and the clock of the notifications move together.
struct Glide {
  Glide() : extra(0, 1) { zolt_test_clock_set(uint64_t(1000) * 1000000000ull); }
  ~Glide() {
    u.gui().close();
    if (view != nullptr) view->release();
    pool->drain();
    zolt_test_clock_release();
  }

  // The editor open in a host view, so that its window runs timers.
  void start_unit() {
    ASSERT_EQ(u.init(44100), 0);
    view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 200, 100));
    u.gui().open(view);
    interp.init(u.dsp(), *u.gui().get_host(), window());
    // The values the glides start from, then time enough for their priority to run out.
    rezi::ProgramSlot start = program("Start", 0.2f, 0.3f, 0.4f, 0.f, 0.1f);
    u.gui().get_host()->set_program(start, 200);
    advance(1.0);
    u.heard().clear();
  }
  direzi::WindowCocoa& window() { return *static_cast<direzi::WindowCocoa*>(u.gui().get_msg_mgr_ptr()); }
  rezi::ProgramSlot program(const char* name, float gain, float freq, float rel, float wave, float step) const {
    rezi::ProgramSlot p;
    p.set_nbr_param(u.dsp().get_nbr_param());
    const float v[] = {gain, freq, rel, wave, step};
    for (int i = 0; i < p.get_nbr_param(); ++i) p.set_param(i, v[i]);
    p.set_name(name);
    return p;
  }
  float val(int i) const { return u.dsp().get_param_ref(i).get_val_norm(); }
  // A new timer is armed by the next pass of the event loop and ticks one period later.
  void start(const rezi::ProgramSlot& target, float time_s) {
    interp.start_interpolation(target, time_s);
    autest::pump(0);
  }
  void advance(double s) {
    zolt_test_clock_advance(uint64_t(s * 1e9 + 0.5));
    autest::pump(s + 1e-6);
  }
  // The GUI's changes of a parameter at a priority.
  int gui_changes(int index, int priority) const {
    int n = 0;
    for (const auto& c : u.gui().use_changes()) n += c.index == index && c.priority == priority;
    return n;
  }

  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  NSView* view = nullptr;
  const TesttoneDsp::ExtraParams extra;
  Unit u;
  rezi::PresetGuiInterpolator interp;
};

}  // namespace

// A 1 s glide through the adapter: the target's name at once, then about ten steps on the line
// every 0.1 s; the stepped parameter jumps at the first step, the waveform (not morphable)
// keeps the DSP's value; the host hears the moving values; a control the user drags (200)
// keeps its display and the host hears nothing of it for 0.5 s, host automation (99) loses.
TEST(GuiInterpolator, OneSecondGlideThroughTheAdapter) {
  Glide g;
  g.start_unit();
  const int timers = zolt_event_loop_nbr_timers();
  g.start(g.program("Target", 0.8f, 0.9f, 0.4f, 1.f, 0.7f), 1.0f);
  ASSERT_TRUE(g.interp.is_interpolating());
  EXPECT_EQ(zolt_event_loop_nbr_timers(), timers + 1);
  EXPECT_EQ(g.u.dsp().get_program_name(), "Target");
  EXPECT_FLOAT_EQ(g.val(GAIN), 0.2f);
  EXPECT_FLOAT_EQ(g.val(STEP), 0.1f);

  std::vector<float> gains;
  int freq_140 = 0;
  std::size_t heard_at_drag = 0;
  for (int k = 0; k < 30 && g.interp.is_interpolating(); ++k) {
    g.advance(0.1);
    gains.push_back(g.val(GAIN));
    EXPECT_FLOAT_EQ(g.val(STEP), 0.7f) << k;
    EXPECT_FLOAT_EQ(g.val(WAVE), 0.f) << k;
    if (k == 3) {
      // The user takes the frequency; the host automates the gain.
      ASSERT_TRUE(g.u.gui().get_host()->set_param(FREQ, 0.05f, 200));
      freq_140 = g.gui_changes(FREQ, 140);
      heard_at_drag = g.u.heard().size();
      const float before = g.val(GAIN);
      EXPECT_EQ(AudioUnitSetParameter(g.u.au(), GAIN, kAudioUnitScope_Global, 0, -55.f, 0), 0);
      EXPECT_FLOAT_EQ(g.val(GAIN), before);
    } else if (k == 7) {
      EXPECT_EQ(g.gui_changes(FREQ, 140), freq_140);  // held 0.5 s after the drag
      for (std::size_t h = heard_at_drag; h < g.u.heard().size(); ++h) EXPECT_NE(g.u.heard()[h].id, unsigned(FREQ));
    }
  }
  EXPECT_GT(g.gui_changes(FREQ, 140), freq_140);  // the glide has the control again
  EXPECT_FALSE(g.interp.is_interpolating());
  EXPECT_EQ(zolt_event_loop_nbr_timers(), timers);
  ASSERT_GE(gains.size(), 10u);
  ASSERT_LE(gains.size(), 11u);
  for (std::size_t k = 0; k < gains.size(); ++k) {
    const double t = std::min(1.0, 0.1 * double(k + 1));
    EXPECT_NEAR(gains[k], 0.2 + 0.6 * t, 1e-4) << k;
  }
  EXPECT_FLOAT_EQ(g.val(GAIN), 0.8f);
  EXPECT_FLOAT_EQ(g.val(FREQ), 0.9f);

  int heard_gain = 0;
  float last_gain = 0;
  for (const Heard& h : g.u.heard()) {
    if (h.type == kAudioUnitEvent_ParameterValueChange && h.id == GAIN) {
      ++heard_gain;
      last_gain = h.value;
    }
  }
  EXPECT_GE(heard_gain, 9);
  EXPECT_FLOAT_EQ(last_gain, 0.8f);
}

// Time 0 sends the start program at once and factor 1 at the first step, then clears the
// timer; a restart in the middle of a glide starts from the glided values; an interpolator
// destroyed while gliding takes its timer with it.
TEST(GuiInterpolator, ZeroTimeRestartAndDestruction) {
  Glide g;
  g.start_unit();
  const int timers = zolt_event_loop_nbr_timers();

  // A target of more parameters than the DSP's (a program of a larger product): only the
  // DSP's ones are stepped.
  rezi::ProgramSlot wide = g.program("Wide", 0.7f, 0.3f, 0.4f, 1.f, 0.5f);
  wide.set_nbr_param(g.u.dsp().get_nbr_param() + 3);
  g.start(wide, 0.f);
  g.advance(0.1);
  EXPECT_FLOAT_EQ(g.val(GAIN), 0.7f);
  g.advance(1.0);

  g.start(g.program("Now", 0.6f, 0.3f, 0.4f, 1.f, 0.5f), 0.f);
  EXPECT_EQ(g.u.dsp().get_program_name(), "Now");
  EXPECT_FLOAT_EQ(g.val(GAIN), 0.7f);
  g.advance(0.1);
  EXPECT_FLOAT_EQ(g.val(GAIN), 0.6f);
  EXPECT_FLOAT_EQ(g.val(STEP), 0.5f);
  EXPECT_FLOAT_EQ(g.val(WAVE), 0.f);
  EXPECT_FALSE(g.interp.is_interpolating());
  EXPECT_EQ(zolt_event_loop_nbr_timers(), timers);
  g.interp.stop_interpolation();  // idle: nothing to clear
  EXPECT_EQ(zolt_event_loop_nbr_timers(), timers);

  g.advance(1.0);
  g.start(g.program("A", 0.0f, 0.3f, 0.4f, 0.f, 0.5f), 1.0f);
  g.advance(0.1);
  g.advance(0.1);
  g.advance(0.1);
  g.advance(0.1);
  g.advance(0.1);
  const float half = g.val(GAIN);
  EXPECT_NEAR(half, 0.3f, 1e-4);
  g.start(g.program("B", 1.0f, 0.3f, 0.4f, 0.f, 0.5f), 1.0f);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), timers + 1);  // the first timer was cleared
  for (int k = 0; k < 5; ++k) g.advance(0.1);
  EXPECT_NEAR(g.val(GAIN), half + (1.0f - half) * 0.5f, 1e-4);

  {
    rezi::PresetGuiInterpolator other;
    other.init(g.u.dsp(), *g.u.gui().get_host(), g.window());
    other.start_interpolation(g.program("C", 0.5f, 0.3f, 0.4f, 0.f, 0.5f), 5.0f);
    autest::pump(0);
    EXPECT_EQ(zolt_event_loop_nbr_timers(), timers + 2);
  }
  EXPECT_EQ(zolt_event_loop_nbr_timers(), timers + 1);
  g.advance(0.1);  // only the first interpolator's timer still ticks
  g.interp.stop_interpolation();
  EXPECT_EQ(zolt_event_loop_nbr_timers(), timers);
}
