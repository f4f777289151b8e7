// The standard edition's scopes as the oscilloscope section configures them: opaque 118 x 50
// displays over a ring of 128 columns, the trace in light green on dark green, and the refresh
// that adds one column per 1/30 s.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <FBTessalyGui.h>
#include <GuiOscilloMgr.h>

#include "direzi/Redraw.h"
#include "platform/carbon/events/DriverServices.h"
#include "support/AllocCounter.h"
#include "support/direzi/PixelBuffer.h"

namespace {

using Scope = GuiOscilloMgr::Scope;
using Disp = direzi::ScrScrollDispTpl<direzi::PictureDrawableTpl<direzi::PicData24>>;

constexpr int W = 118;
constexpr int H = 50;
constexpr double TICK = 1.0 / 30;

bool is_fill(const direzi::AlphaRGB& p) { return p._r == 18 && p._g == 50 && p._b == 18; }

// The section's scopes configured by its init, emptied as its build and its start leave them,
// on the test clock; the LFO probe is fed directly (val -1 puts the trace at the bottom, 1 at
// the top, 0 on the middle line).
class StdScopes : public testing::Test {
protected:
  void SetUp() override {
    zolt_test_clock_set(std::uint64_t(200) * 1000000000ull);
    ASSERT_EQ(mgr.init(gui), 0);
    mgr.select(nullptr);  // the live probes
    for (Scope* s : scopes()) {
      s->do_use_display().do_enable_prefilling(true);
      s->do_use_display().do_clear_buffers();
      s->use_renderer().clear_buffers();
    }
  }
  void TearDown() override { zolt_test_clock_release(); }

  std::vector<Scope*> scopes() { return {&mgr.use_param_scope(), &mgr.use_lfo_scope(), &mgr.use_adsr_scope()}; }
  Scope& lfo() { return mgr.use_lfo_scope(); }
  Disp& disp() { return lfo().use_disp(); }
  void feed(float val) { mgr.use_lfo_probe().tick(64, val, 1.0f); }
  // One refresh of the section after s seconds.
  void refresh_after(double s) {
    zolt_test_clock_advance(std::uint64_t(s * 1e9));
    direzi::Notify tick(0, 0);
    mgr.send_message(tick);
  }
  // The LFO scope drawn over a magenta ground.
  zolt_test::PixelBuffer view() {
    zolt_test::PixelBuffer buf(direzi::Coord2D(W, H), direzi::AlphaRGB(200, 0, 200, 255));
    direzi::Redraw msg(buf, direzi::Rect(0, 0, W, H));
    lfo().redraw(msg);
    return buf;
  }
  static std::vector<std::uint32_t> column(zolt_test::PixelBuffer& buf, int x) {
    std::vector<std::uint32_t> c;
    for (int y = 0; y < H; ++y) c.push_back(buf.word(x, y));
    return c;
  }

  FBTessalyGui gui;  // not built: the section needs its window object only to be initialised
  GuiOscilloMgr mgr;
};

TEST_F(StdScopes, EachDisplayIs148By70WithARingOf128Columns) {
  for (Scope* s : scopes()) {
    Disp& d = s->use_disp();
    EXPECT_EQ(d.get_back_buffer_size()._x, 148);
    EXPECT_EQ(d.get_back_buffer_size()._y, 70);
    EXPECT_EQ(d.get_cur_col(), 118);
    d.do_scroll(9);
    EXPECT_EQ(d.get_cur_col(), 127);
    d.do_scroll(1);
    EXPECT_EQ(d.get_cur_col(), 0);
    d.do_scroll(128);
    EXPECT_EQ(d.get_cur_col(), 0);
  }
}

TEST_F(StdScopes, UntracedPixelsShowTheFillOverWhateverLayBelow) {
  for (int i = 0; i < 40; ++i) {
    feed(0.0f);
    refresh_after(TICK);
  }
  zolt_test::PixelBuffer buf = view();
  int traced = 0;
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y < H; ++y) {
      const direzi::AlphaRGB p = buf.at(x, y);
      ASSERT_FALSE(p._r == 200 && p._b == 200) << x << "," << y;
      traced += is_fill(p) ? 0 : 1;
    }
  }
  EXPECT_GE(traced, 40);
}

// A steady trace spans 1.5 rows about row 25.5: its middle row is covered whole, at full
// intensity (255 x 15 / 1.5 clamped to 255), and takes the colour the full-weight blend gives.
TEST_F(StdScopes, ASteadyThinTraceIsDrawnAtFullIntensity) {
  for (int i = 0; i < 3; ++i) {
    feed(0.0f);
    refresh_after(TICK);
  }
  zolt_test::PixelBuffer buf = view();
  const direzi::AlphaRGB mid = buf.at(W - 1, 25);
  EXPECT_EQ(int(mid._r), 127);
  EXPECT_EQ(int(mid._g), 254);
  EXPECT_EQ(int(mid._b), 108);
  EXPECT_EQ(int(mid._a), 0);  // the fill's alpha, copied as it is
  // The quarter-covered rows beside it: gamma(64) = 97.
  EXPECT_EQ(int(buf.at(W - 1, 24)._g), 50 + ((205 * 97) >> 8));
  EXPECT_EQ(int(buf.at(W - 1, 26)._g), 50 + ((205 * 97) >> 8));
  EXPECT_TRUE(is_fill(buf.at(W - 1, 23)));
  EXPECT_TRUE(is_fill(buf.at(W - 1, 27)));
}

TEST_F(StdScopes, FirstRefreshAfterAClearAddsOneColumnFromZeroToTheReading) {
  feed(-1.0f);  // the bottom
  refresh_after(5.0);  // however long since
  EXPECT_EQ(disp().get_cur_col(), 119);
  zolt_test::PixelBuffer buf = view();
  for (int x = 0; x < W - 1; ++x) {
    for (int y = 0; y < H; ++y) ASSERT_TRUE(is_fill(buf.at(x, y))) << x << "," << y;
  }
  // The new column runs from the top (reading 0 after the clear) down to the bottom.
  int first = -1, last = -1;
  for (int y = 0; y < H; ++y) {
    if (!is_fill(buf.at(W - 1, y))) {
      if (first < 0) first = y;
      last = y;
    }
  }
  EXPECT_LE(first, 1);
  EXPECT_GE(last, H - 2);
}

TEST_F(StdScopes, AnEarlyRefreshAddsNothingAndKeepsTheProbesExtremes) {
  feed(0.0f);
  refresh_after(TICK);
  feed(0.0f);
  refresh_after(TICK);
  const int col = disp().get_cur_col();
  zolt_test::PixelBuffer before = view();
  feed(1.0f);  // the top, seen before the early refresh only
  refresh_after(0.4 * TICK);
  EXPECT_EQ(disp().get_cur_col(), col);
  zolt_test::PixelBuffer after = view();
  for (int x = 0; x < W; ++x) ASSERT_EQ(column(before, x), column(after, x)) << x;
  feed(0.0f);
  refresh_after(0.6 * TICK);
  EXPECT_EQ(disp().get_cur_col(), col + 1);
  // The new column reaches the top: the extreme stayed in the probe.
  zolt_test::PixelBuffer last = view();
  EXPECT_FALSE(is_fill(last.at(W - 1, 1)));
}

// Whatever the edges, only the visible rows of the back buffer are written; the view shifts by
// one column per refresh, across the ring's wrap too.
TEST_F(StdScopes, RowsOutsideTheViewStayUntouchedAndTheViewShiftsAcrossTheWrap) {
  zolt_test::PixelBuffer prev = view();
  for (int i = 0; i < 140; ++i) {
    feed(i % 2 == 0 ? 1.0f : -1.0f);  // full swings, the lower edge below the view
    refresh_after(TICK);
    zolt_test::PixelBuffer now = view();
    for (int x = 0; x + 1 < W; ++x) ASSERT_EQ(column(now, x), column(prev, x + 1)) << i << " " << x;
    prev = std::move(now);
  }
  EXPECT_EQ(disp().get_cur_col(), (118 + 140) % 128);
  const direzi::Coord2D size = disp().get_back_buffer_size();
  for (int x = 0; x < size._x; ++x) {
    for (int y : {0, 9, 60, 69}) {
      const direzi::AlphaRGB p = disp().use_back_pixel(x, y);
      ASSERT_TRUE(is_fill(p) && p._a == 0) << x << "," << y;
    }
  }
}

TEST_F(StdScopes, RefreshTicksAllocateNothing) {
  feed(0.0f);
  refresh_after(TICK);
  zolt::test::AllocCounter count;
  for (int i = 0; i < 60; ++i) {
    feed(i % 3 == 0 ? 0.7f : -0.2f);
    refresh_after(TICK);
  }
  EXPECT_EQ(count.count(), 0);
}

}  // namespace
