// The main display's bands and handles, drawn from the bound controls into its layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "GuiTestRig.h"

namespace {

using grindace_test::Display;
using G = Display::Group;

// Four even bands at half volume, gain and pan, opaque in the middle (shape 0, body 1), no gate
// pattern, nothing muted or soloed, no feedback.
void plain(Display& d) {
  d.set_splits(0.25, 0.5, 0.75);
  for (int b = 0; b < 4; ++b) {
    for (int g : {G::VOL, G::GAIN, G::PAN, G::GATE_ATT, G::GATE_REL}) d.set(g, b, 0.5);
    d.set(G::SHAPE, b, 0);
    d.set(G::BODY, b, 1);
    d.set(G::GATE_AMT, b, 1);
    for (int g : {G::GATE_THR, G::SOLO, G::MUTE, G::FDBK}) d.set(g, b, 0);
  }
}

int max_in(const std::vector<std::uint8_t>& layer, int x0, int x1) {
  int m = 0;
  for (int y = 0; y < 122; ++y) {
    for (int x = x0; x < x1; ++x) m = std::max(m, int(layer[std::size_t(y * 386 + x)]));
  }
  return m;
}

// The row of the band layer where band b is most opaque, over its inner columns.
std::vector<int> densest_row(Display& d, int x0, int x1) {
  const auto& l = d.gc->use_band_layer();
  int best = 0, best_sum = -1;
  for (int y = 0; y < 122; ++y) {
    int s = 0;
    for (int x = x0; x < x1; ++x) s += l[std::size_t(y * 386 + x)];
    if (s > best_sum) best_sum = s, best = y;
  }
  std::vector<int> row;
  for (int x = x0; x < x1; ++x) row.push_back(l[std::size_t(best * 386 + x)]);
  return row;
}

int period_of(const std::vector<int>& row) {
  for (int p = 1; p < int(row.size()) / 2; ++p) {
    bool ok = true;
    for (std::size_t c = 0; c + std::size_t(p) < row.size() && ok; ++c) ok = row[c] == row[c + std::size_t(p)];
    if (ok) return p;
  }
  return 0;
}

}  // namespace

TEST(GrindacCtrlBands, GateThresholdSetsThePatternPeriod) {
  Display d;
  plain(d);
  d.set(G::GATE_THR, 1, 0.5);
  d.set(G::GATE_THR, 2, 1.0);
  d.set(G::GATE_THR, 3, 0.01);
  d.gc->draw_bands();
  EXPECT_EQ(d.gc->use_gate_alpha(1).size(), 80u);
  EXPECT_EQ(d.gc->use_gate_alpha(2).size(), 160u);
  EXPECT_EQ(d.gc->use_gate_alpha(3), std::vector<std::uint8_t>{255});
  // Inner columns of each band, away from its soft ends.
  EXPECT_EQ(period_of(densest_row(d, 100, 190)), 5);
  EXPECT_EQ(period_of(densest_row(d, 196, 286)), 10);
  EXPECT_EQ(period_of(densest_row(d, 292, 382)), 1) << "no pattern";
  // Amount 0.5 flattens it to 127.
  d.set(G::GATE_AMT, 1, 0.5);
  d.gc->draw_bands();
  const auto& t = d.gc->use_gate_alpha(1);
  EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](std::uint8_t v) { return v == 127; }));
}

TEST(GrindacCtrlBands, ShapeHalfGivesAFlatMiddleAndClearEdges) {
  for (double body : {0.2, 1.0}) {
    Display d;
    plain(d);
    d.set(G::SHAPE, 2, 0.5);
    d.set(G::BODY, 2, body);
    d.gc->draw_bands();
    for (int r = 0; r < 16; ++r) {
      const int v = d.gc->get_shape_body_alpha(2, std::uint8_t(r * 16));
      if (r == 0 || r == 15) { EXPECT_EQ(v, 0) << r << " body " << body; }
      if (r >= 5 && r <= 10) { EXPECT_EQ(v, 127) << r << " body " << body; }
    }
  }
}

// A band that is not heard is drawn at half strength before the brightness curve (254 -> 177).
TEST(GrindacCtrlBands, BandsNotHeardAreDrawnAtHalfStrength) {
  struct Case {
    double solo[4], mute[4];
    bool full[4];
  };
  const Case cases[] = {{{0, 0, 0, 0}, {0, 0, 0, 0}, {true, true, true, true}},
                        {{0, 0, 0, 0}, {1, 0, 0, 0}, {false, true, true, true}},
                        {{0, 1, 0, 0}, {0, 0, 0, 0}, {false, true, false, false}},
                        {{0, 1, 0, 0}, {0, 1, 1, 0}, {false, true, false, false}}};
  for (const Case& c : cases) {
    Display d;
    plain(d);
    for (int b = 0; b < 4; ++b) {
      d.set(G::SOLO, b, c.solo[b]);
      d.set(G::MUTE, b, c.mute[b]);
    }
    d.gc->draw_bands();
    for (int b = 0; b < 4; ++b) {
      const int m = max_in(d.gc->use_band_layer(), 96 * b + 10, 96 * b + 86);
      if (c.full[b]) {
        EXPECT_GE(m, 250) << b;
      } else {
        EXPECT_NEAR(m, 177, 4) << b;
      }
    }
  }
}

// Feedback 1 draws a handle of full colour over its band; 0 draws none; band 0's handle at the
// left edge stays inside the layer.
TEST(GrindacCtrlBands, FeedbackHandles) {
  Display d;
  plain(d);
  d.set(G::FDBK, 1, 1.0);
  d.gc->draw_bands();
  const auto& h = d.gc->use_handle_layer();
  EXPECT_EQ(max_in(h, 0, 96), 0);
  EXPECT_GE(max_in(h, 96, 193), 254);
  EXPECT_EQ(max_in(h, 193, 386), 0);
  int best_x = 0, best = -1;
  for (int x = 0; x < 386; ++x) {
    const int m = max_in(h, x, x + 1);
    if (m > best) best = m, best_x = x;
  }
  EXPECT_NEAR(best_x, 144, 3) << "over the band's centre";
  d.set_splits(0.02, 0.5, 0.75);
  d.set(G::FDBK, 0, 1.0);
  d.set(G::PAN, 0, 0.0);
  d.gc->draw_bands();
  EXPECT_GT(max_in(h, 0, 4), 0) << "cut at the left edge";
}

// Splits given out of order draw the bands of the sorted ones; equal splits draw a band of no
// width, whose handle still shows.
TEST(GrindacCtrlBands, SplitsOutOfOrderDrawSorted) {
  Display a, b;
  plain(a);
  plain(b);
  a.set_splits(0.8, 0.2, 0.5);
  b.set_splits(0.2, 0.5, 0.8);
  a.gc->draw_bands();
  b.gc->draw_bands();
  EXPECT_EQ(a.gc->get_split_pos(0), 0.2f);
  EXPECT_EQ(a.gc->get_split_pos(2), 0.8f);
  EXPECT_EQ(a.gc->use_band_layer(), b.gc->use_band_layer());
  EXPECT_GT(max_in(a.gc->use_band_layer(), 0, 1), 0) << "band 0 from column 0";
  EXPECT_GT(max_in(a.gc->use_band_layer(), 385, 386), 0) << "band 3 to the last column";
  Display e;
  plain(e);
  e.set_splits(0.5, 0.5, 0.9);
  e.set(G::FDBK, 1, 1.0);
  e.gc->draw_bands();
  EXPECT_GT(max_in(e.gc->use_handle_layer(), 170, 215), 0) << "the empty band's handle";
}

// Values outside 0..1 or not numbers draw as the nearest end (0 for not a number).
TEST(GrindacCtrlBands, ControlValuesAreClampedBeforeUse) {
  Display wild, tame;
  plain(wild);
  plain(tame);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    int g;
    double wild, tame;
  } sets[] = {{G::VOL, 7.0, 1.0}, {G::GAIN, -3.0, 0.0}, {G::GATE_THR, 5.0, 1.0}, {G::FDBK, 2.0, 1.0},
              {G::PAN, nan, 0.0}, {G::SHAPE, -1.0, 0.0}, {G::BODY, 9.0, 1.0}};
  for (const auto& s : sets) {
    for (int b = 0; b < 4; ++b) {
      wild.set(s.g, b, s.wild);
      tame.set(s.g, b, s.tame);
    }
  }
  wild.split[2].set_val_auto(3.0, 0);
  tame.split[2].set_val_auto(1.0, 0);
  wild.gc->draw_bands();
  tame.gc->draw_bands();
  EXPECT_EQ(wild.gc->use_gate_alpha(0).size(), 160u);
  EXPECT_EQ(wild.gc->use_band_layer(), tame.gc->use_band_layer());
  EXPECT_EQ(wild.gc->use_handle_layer(), tame.gc->use_handle_layer());
}
