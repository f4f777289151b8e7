// The built Grindace skin against what its editor relies on: knob frames turning about the
// centre of their box, selection rings whose click zones lie inside them and show, labels beside
// their controls and clear of every control, and the main display's trace still readable under
// the mask and the reflection laid over it.

#include "SkinPixels.h"
#include "skingen/core/Fonts.h"
#include "skingen/core/Grindace.h"
#include "skingen/core/Painter.h"
#include "skingen/core/Skin.h"
#include "grindace/GrindaceSkinPos.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

using P = GrindaceSkinPos;

// One built picture: size and straight 0xAARRGGBB pixels, read from its file.
struct Pic {
  int _w = 0, _h = 0;
  std::vector<std::uint32_t> _px;
  std::uint32_t at(int x, int y) const { return _px[std::size_t(y) * std::size_t(_w) + std::size_t(x)]; }
};

Pic load(const std::string& name) {
  Pic p;
  p._px = skintest::apic_pixels(std::string(SKIN_GRINDACE_DIR) + "/" + name + ".apic", p._w, p._h);
  if (p._px.empty()) {
    ADD_FAILURE() << "cannot read " << name;
  }
  return p;
}

std::string frame_name(const char* stem, const char* fmt, int k) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, stem, k);
  return buf;
}

struct Box {
  int _x1, _y1, _x2, _y2;
};
bool overlap(const Box& a, const Box& b) { return a._x1 < b._x2 && b._x1 < a._x2 && a._y1 < b._y2 && b._y1 < a._y2; }
bool inside(const Box& b, int x, int y) { return x >= b._x1 && x < b._x2 && y >= b._y1 && y < b._y2; }
Box box_of(const skingen::GrindaceLabelBox& b) { return {b._x1, b._y1, b._x2, b._y2}; }

// The pointers' and handles' line: opaque, bright, warm (blue well below red); the caps'
// highlights are cool.
bool warm_white(std::uint32_t v) {
  const std::uint32_t r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
  return (v >> 24) > 200 && r > 235 && g > 170 && b < 200 && b + 40 < r;
}

// The direction of a knob frame's pointer: the centroid of its near-white pixels about the box's
// centre, in degrees counter-clockwise from the right (y up).
double pointer_angle(const Pic& p) {
  const double cx = p._w / 2.0, cy = p._h / 2.0;
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < p._h; ++y) {
    for (int x = 0; x < p._w; ++x) {
      const std::uint32_t v = p.at(x, y);
      if (warm_white(v)) {
        sx += x + 0.5 - cx;
        sy += cy - (y + 0.5);
        ++n;
      }
    }
  }
  return n == 0 ? 1000 : std::atan2(sy, sx) * 180 / 3.14159265358979;
}

// Every knob kind: its frames are its box's size, and the pointer of frame 0, the middle frame
// and the last one points lower left, up and lower right about the box's centre (the pivot,
// inside the picture).
TEST(GrindaceSkin, KnobFramesFillTheirBoxAndTurnAboutItsCentre) {
  int knobs = 0;
  for (const GrindaceSkinKnob& k : GRINDACE_SKIN_KNOBS) {
    SCOPED_TRACE(k._pic);
    for (int f = 0; f < k._frames; f += std::max(1, k._frames / 4)) {
      const Pic p = load(frame_name(k._pic, "%s%02d", f));
      EXPECT_EQ(p._w, k._w);
      EXPECT_EQ(p._h, k._h);
    }
    const std::string stem = k._pic;
    if (stem == "vu" || stem == "vudyn" || stem == "vol" || stem == "bias") {
      continue; // meters and sliders: no pointer
    }
    ++knobs;
    const double expected[3] = {225, 90, -45};
    const int frames[3] = {0, (k._frames - 1) / 2, k._frames - 1};
    for (int i = 0; i < 3; ++i) {
      const double a = pointer_angle(load(frame_name(k._pic, "%s%02d", frames[i])));
      double d = std::fabs(a - expected[i]);
      d = std::min(d, 360 - d);
      EXPECT_LT(d, 16) << "frame " << frames[i] << " points at " << a;
    }
  }
  EXPECT_EQ(knobs, 22);
  // The top-layer marks drawn at a knob's centre have their hot spot on their own lit centre.
  for (const auto& [name, hx, hy] : {std::tuple<const char*, int, int>{"tl_02_0", 3, 3}, {"tl_02_1", 4, 3}}) {
    const Pic p = load(name);
    ASSERT_TRUE(hx < p._w && hy < p._h) << name;
    EXPECT_GT(p.at(hx, hy) >> 24, 200u) << name;
  }
}

// The fader's handle and the bias slider's handle move across their hit areas.
TEST(GrindaceSkin, FaderAndBiasHandlesMoveInsideTheirHitAreas) {
  struct Case {
    const char* _stem;
    const int* _hit;
    int _frames;
    bool _vertical;
  };
  for (const Case& c : {Case{"vol", GRINDACE_SKIN_FADER_HIT, 40, true}, Case{"bias", GRINDACE_SKIN_BIAS_HIT, 24, false}}) {
    SCOPED_TRACE(c._stem);
    double last = 0;
    for (int f : {0, c._frames - 1}) {
      const Pic p = load(frame_name(c._stem, "%s%02d", f));
      // Centre of the handle's bright pixels.
      double s = 0;
      int n = 0;
      const Box hit{c._hit[0], c._hit[1], c._hit[2], c._hit[3]};
      for (int y = 0; y < p._h; ++y) {
        for (int x = 0; x < p._w; ++x) {
          const std::uint32_t v = p.at(x, y);
          if (warm_white(v)) {
            EXPECT_TRUE(inside(hit, x, y)) << x << "," << y;
            s += c._vertical ? y : x;
            ++n;
          }
        }
      }
      ASSERT_GT(n, 0);
      if (f > 0) {
        // Up for the fader (its value 1 at y 40 to 53), right for the bias.
        EXPECT_GT(c._vertical ? last - s / n : s / n - last, c._vertical ? 30 : 20);
      }
      last = s / n;
    }
  }
}

// A selection ring is its box's size; its click zones lie inside it, each with a point no
// earlier zone takes, and show ink; its frames light up from the first to the last.
TEST(GrindaceSkin, RingZonesLieInsideTheRingShowAndTheRingLightsUp) {
  int rings = 0, zones = 0;
  for (int kind = 0; kind < 26; ++kind) {
    const GrindaceSkinKnob& k = GRINDACE_SKIN_KNOBS[kind];
    if (k._sel_frames == 0) {
      EXPECT_STREQ(k._sel_pic, "");
      continue;
    }
    SCOPED_TRACE(k._sel_pic);
    ++rings;
    EXPECT_EQ(k._sel_frames, 8);
    double previous = -1;
    std::vector<Pic> frames;
    for (int f = 0; f < 8; ++f) {
      frames.push_back(load(frame_name(k._sel_pic, "%s_sel%02d", f)));
      const Pic& p = frames.back();
      ASSERT_EQ(p._w, k._sel_w);
      ASSERT_EQ(p._h, k._sel_h);
      double light = 0;
      for (std::uint32_t v : p._px) {
        light += double(v >> 24) / 255 * skingen::luminance(v & 0xFFFFFF);
      }
      EXPECT_GT(light, previous) << "frame " << f;
      previous = light;
    }
    // The knob's centre, where the ring is drawn around, in the ring's coordinates.
    EXPECT_TRUE(inside(Box{0, 0, k._sel_w, k._sel_h}, k._w / 2 - k._sel_x, k._h / 2 - k._sel_y));
    std::vector<Box> earlier;
    for (const GrindaceSkinZone& z : GRINDACE_SKIN_ZONES) {
      if (z._kind != kind) {
        continue;
      }
      ++zones;
      const Box b{z._x1, z._y1, z._x2, z._y2};
      EXPECT_TRUE(b._x1 >= 0 && b._y1 >= 0 && b._x2 <= k._sel_w && b._y2 <= k._sel_h && b._x1 < b._x2 && b._y1 < b._y2)
          << "zone " << z._x1 << "," << z._y1;
      bool reachable = false, ink = false;
      for (int y = b._y1; y < b._y2; ++y) {
        for (int x = b._x1; x < b._x2; ++x) {
          reachable = reachable || std::none_of(earlier.begin(), earlier.end(), [&](const Box& e) { return inside(e, x, y); });
          ink = ink || ((frames[7].at(x, y) >> 24) > 128 && skingen::luminance(frames[7].at(x, y) & 0xFFFFFF) > 0.3);
        }
      }
      EXPECT_TRUE(reachable) << "zone " << z._x1 << "," << z._y1;
      EXPECT_TRUE(ink) << "zone " << z._x1 << "," << z._y1 << " shows nothing";
      earlier.push_back(b);
    }
  }
  EXPECT_EQ(rings, 22);
  EXPECT_EQ(zones, 71);
}

class GrindaceLayout : public ::testing::Test {
protected:
  void SetUp() override {
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    _cr = cairo_create(_surface);
    _painter = new skingen::Painter(_cr, _surface, 8, 8, skingen::Fonts::shared(SKIN_FONT_DIR), 1);
  }
  void TearDown() override {
    delete _painter;
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
  }
  cairo_surface_t* _surface = nullptr;
  cairo_t* _cr = nullptr;
  skingen::Painter* _painter = nullptr;
};

// Every label is in the window, near its control and clear of every control's hit area, the
// ticks of its seat and the other labels; every knob, switch and fader has one.
TEST_F(GrindaceLayout, LabelsSitNearTheirControlAndClearOfEveryControl) {
  int labels = 0;
  std::vector<std::pair<Box, const char*>> seen;
  for (const GrindaceSkinCtrl& c : GRINDACE_SKIN_CTRLS) {
    const std::string d = c._design;
    const bool needs = d == "switch" || d == "fader" || d == "bias" ||
                       std::any_of(std::begin(GRINDACE_SKIN_KNOBS), std::end(GRINDACE_SKIN_KNOBS),
                                   [&](const GrindaceSkinKnob& k) { return d == k._pic && d != "vudyn"; });
    if (c._label[0] == 0) {
      EXPECT_FALSE(needs) << d << " at " << c._x << "," << c._y << " has no label";
      continue;
    }
    ++labels;
    const Box lab = box_of(skingen::grindace_label_box(*_painter, c));
    EXPECT_TRUE(lab._x1 >= 0 && lab._y1 >= 0 && lab._x2 <= P::W_TOTAL && lab._y2 <= P::H_TOTAL) << c._label;
    if (d != "caption") {
      const Box own = box_of(skingen::grindace_seat_box(c));
      const Box near{own._x1 - 40, own._y1 - 24, own._x2 + 40, own._y2 + 24};
      EXPECT_TRUE(overlap(lab, near)) << c._label << " is far from its control";
    }
    for (const GrindaceSkinCtrl& o : GRINDACE_SKIN_CTRLS) {
      if (std::strcmp(o._design, "caption") == 0) {
        continue; // names a group; takes no box
      }
      const int ox = o._x + P::ORIGIN_X, oy = o._y + P::ORIGIN_Y;
      const Box hit{ox + o._l, oy + o._t, ox + o._r, oy + o._b};
      EXPECT_FALSE(overlap(lab, hit)) << c._label << " covers " << o._design << " at " << o._x << "," << o._y;
      EXPECT_FALSE(overlap(lab, box_of(skingen::grindace_seat_box(o))))
          << c._label << " covers the seat of " << o._design << " at " << o._x << "," << o._y;
    }
    for (const auto& [other, text] : seen) {
      EXPECT_FALSE(overlap(lab, other)) << c._label << " covers the label " << text;
    }
    seen.emplace_back(lab, c._label);
  }
  EXPECT_GT(labels, 90);
}

// The controls the background seats are the editor's: every visible parameter control, hidden
// parameter knob and band control of the layout tables has its place in the background's list.
TEST_F(GrindaceLayout, EveryPlacedControlOfTheLayoutHasItsSeat) {
  auto seated = [](int x, int y) {
    return std::any_of(std::begin(GRINDACE_SKIN_CTRLS), std::end(GRINDACE_SKIN_CTRLS),
                       [&](const GrindaceSkinCtrl& c) { return c._x == x && c._y == y && std::strcmp(c._design, "caption") != 0; });
  };
  int checked = 0;
  auto check = [&](const int (*table)[2], int n, const char* what) {
    for (int i = 0; i < n; ++i) {
      const int x = table[i][0], y = table[i][1];
      if ((x == 0 && y == 0) || (x == -100 && y == -100)) {
        continue;
      }
      ++checked;
      EXPECT_TRUE(seated(x, y)) << what << " " << i << " at " << x << "," << y;
    }
  };
  check(P::PARAM_CTRL_POS, 100, "parameter");
  check(P::HIDDEN_PARAM_CTRL_POS, 7, "hidden parameter");
  // The spare entry 2 and the display's overlays sit over other controls.
  for (int i : {0, 1, 3, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}) {
    check(P::MISC_CTRL_POS + i, 1, "miscellaneous control");
  }
  for (int band = 0; band < 4; ++band) {
    for (int i : {0, 1, 2, 4}) {
      EXPECT_TRUE(seated(P::MISC_CTRL_BAND_POS[i][0] + P::band_offset(band), P::MISC_CTRL_BAND_POS[i][1]))
          << "band " << band << " control " << i;
    }
  }
  for (int band = 0; band < 4; ++band) {
    EXPECT_TRUE(seated(P::BAND_TYPE_NAME_POS[band][0], P::BAND_TYPE_NAME_POS[band][1])) << "band " << band << " type name";
  }
  EXPECT_EQ(checked, 114);
  EXPECT_EQ(P::band_offset(2), 267);
  EXPECT_EQ(P::band_offset(3), 400);
}

// The analysis view draws red (255, 0, 0) at the opacity of its layers over the display's
// ground; the mask is laid over it at full strength and the reflection is added on top, two
// rows lower. The measure: for every pixel of a test trace (a band's outline and handle at full
// opacity, a spectrum at half), the contrast ratio to the same pixel without the trace, less
// one, after the overlays as a share of before. At least 95% of the trace pixels keep 80% of it
// and the median keeps 90%. The composed picture is written beside the test for a look.
TEST(GrindaceSkin, DisplayTraceKeepsItsContrastUnderMaskAndReflection) {
  const Pic bkg = load("bkg");
  const Pic mask = load("screen_mask");
  const Pic reflect = load("reflect");
  ASSERT_EQ(mask._w, P::DISPLAY_W);
  ASSERT_EQ(reflect._w, P::REFLECT_W);
  const int W = P::DISPLAY_W, H = P::DISPLAY_H;
  // The display's well lies where the editor puts the display: its table position moved to the
  // editor's origin.
  const int dx = P::MISC_CTRL_POS[3][0] + P::ORIGIN_X, dy = P::MISC_CTRL_POS[3][1] + P::ORIGIN_Y;
  const int rx = P::MISC_CTRL_POS[5][0] - dx, ry = P::MISC_CTRL_POS[5][1] - dy;
  // The test trace: opacity 0..255 of each pixel, as the view's layers add up.
  std::vector<int> s(std::size_t(W) * std::size_t(H), 0);
  for (int x = 0; x < W; ++x) {
    const double t = double(x) / W;
    const int top = 18 + int(60 + 30 * std::sin(t * 9) * std::exp(-t));
    for (int y = top; y < H; ++y) {
      s[std::size_t(y) * W + x] = 128; // spectrum at intensity 0.5
    }
    const int line = 18 + int(40 + 35 * std::cos(t * 5));
    for (int y = std::max(18, line - 1); y <= std::min(H - 1, line + 1); ++y) {
      s[std::size_t(y) * W + x] = 255; // a band's outline
    }
  }
  for (int y = 60; y < 70; ++y) {
    for (int x = 150; x < 170; ++x) {
      s[std::size_t(y) * W + x] = 255; // a handle
    }
  }
  auto over = [](std::uint32_t under, std::uint32_t rgb, double a) {
    std::uint32_t out = 0;
    for (int sh = 0; sh <= 16; sh += 8) {
      const double v = ((under >> sh) & 255) * (1 - a) + ((rgb >> sh) & 255) * a;
      out |= std::uint32_t(std::lround(v)) << sh;
    }
    return out;
  };
  auto compose = [&](int x, int y, int opacity, bool overlays) {
    std::uint32_t v = bkg.at(dx + x, dy + y) & 0xFFFFFF;
    v = over(v, 0xFF0000, opacity / 255.0);
    if (!overlays) {
      return v;
    }
    const std::uint32_t m = mask.at(x, y);
    v = over(v, m & 0xFFFFFF, (m >> 24) / 255.0);
    const int qx = x - rx, qy = y - ry;
    if (qx >= 0 && qy >= 0 && qx < reflect._w && qy < reflect._h) {
      const std::uint32_t r = reflect.at(qx, qy);
      std::uint32_t out = 0;
      for (int sh = 0; sh <= 16; sh += 8) {
        const double add = ((r >> sh) & 255) * ((r >> 24) / 255.0);
        out |= std::uint32_t(std::min(255.0, std::round(((v >> sh) & 255) + add))) << sh;
      }
      v = out;
    }
    return v;
  };
  std::vector<double> kept;
  std::vector<std::uint32_t> shown(std::size_t(W) * std::size_t(H));
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const int o = s[std::size_t(y) * W + x];
      shown[std::size_t(y) * W + x] = compose(x, y, o, true);
      if (o == 0) {
        continue;
      }
      const double before = skingen::contrast(compose(x, y, o, false), compose(x, y, 0, false)) - 1;
      const double after = skingen::contrast(compose(x, y, o, true), compose(x, y, 0, true)) - 1;
      kept.push_back(after / before);
    }
  }
  ASSERT_GT(kept.size(), 10000u);
  std::sort(kept.begin(), kept.end());
  const double p5 = kept[kept.size() / 20], median = kept[kept.size() / 2];
  EXPECT_GE(p5, 0.8);
  EXPECT_GE(median, 0.9);
  std::printf("display trace: median share of contrast kept %.3f, 5th percentile %.3f\n", median, p5);
  // The composed display, for a look.
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_surface_flush(out);
  unsigned char* data = cairo_image_surface_get_data(out);
  const int stride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < H; ++y) {
    std::memcpy(data + std::size_t(y) * std::size_t(stride), &shown[std::size_t(y) * W], std::size_t(W) * 4);
  }
  cairo_surface_mark_dirty(out);
  // Into the test's temporary folder, never the folder the test was started from (a source tree).
  const std::string look = ::testing::TempDir() + "grindace_display_check.png";
  EXPECT_EQ(cairo_surface_write_to_png(out, look.c_str()), CAIRO_STATUS_SUCCESS);
  std::printf("display trace picture: %s\n", look.c_str());
  cairo_surface_destroy(out);
}

// A row without recipe, or a recipe without row, stops the generator with a message and a
// failure status, so the build fails.
TEST(GrindaceSkin, RowsAndRecipesMustMatchBothWays) {
  const skingen::Product* real = skingen::find_product("grindace", 1);
  ASSERT_NE(real, nullptr);
  std::vector<skingen::Job> jobs;
  std::string error;
  ASSERT_TRUE(skingen::resolve(*real, jobs, error)) << error;
  EXPECT_EQ(jobs.size(), 1450u);
  std::vector<skingen::Recipe> recipes(real->_recipes, real->_recipes + real->_nbr_recipes);
  struct Case {
    const char* _what;
    std::vector<skingen::Recipe> _table;
    const char* _error;
  };
  std::vector<skingen::Recipe> missing = recipes;
  missing.erase(std::find_if(missing.begin(), missing.end(), [](const skingen::Recipe& r) { return std::strcmp(r._first, "vl_in") == 0; }));
  std::vector<skingen::Recipe> extra = recipes;
  extra.push_back({"spot05", nullptr, skingen::Look::PRODUCT, 15, 15, 0, "lamp"});
  for (const Case& c : {Case{"missing", missing, "row without recipe: vl_in"}, Case{"extra", extra, "recipe without row: spot05"}}) {
    SCOPED_TRACE(c._what);
    skingen::Product broken = *real;
    broken._recipes = c._table.data();
    broken._nbr_recipes = int(c._table.size());
    error.clear();
    EXPECT_FALSE(skingen::resolve(broken, jobs, error));
    EXPECT_EQ(error, c._error);
    const std::string out = zolt::test::make_temp_dir("grindace_broken");
    error.clear();
    EXPECT_NE(skingen::generate(broken, SKIN_FONT_DIR, out, "", error), 0);
    EXPECT_EQ(error, c._error);
  }
}

}  // namespace
