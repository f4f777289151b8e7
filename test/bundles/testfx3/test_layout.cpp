// The revision-3 test effect's layout: every control and every label of its background inside
// the editor, no two overlapping, each label just below its control.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "skingen/core/Fonts.h"
#include "skingen/core/Painter.h"
#include "test_effect/TestfxSkin.h"

namespace {

namespace S = testfx_skin;

// The comparisons are strict, so boxes that only share an edge do not overlap: x 0 with w 10 and x
// 10 fail 10 < 10.
bool overlap(const S::Box& a, const S::Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// The far edges may equal WIDTH and HEIGHT, since x + w is one past the box's last column.
bool inside(const S::Box& b) { return b.x >= 0 && b.y >= 0 && b.x + b.w <= S::WIDTH && b.y + b.h <= S::HEIGHT; }

class Layout : public testing::Test {
protected:
  void SetUp() override {
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, S::WIDTH, S::HEIGHT);
    _cr = cairo_create(_surface);
    _painter = std::make_unique<skingen::Painter>(_cr, _surface, S::WIDTH, S::HEIGHT,
                                                  skingen::Fonts::shared(SKIN_FONT_DIR), 1);
  }
  void TearDown() override {
    // The painter was built on _cr and _surface, so it goes first; left to the fixture's
    // destructor, it would outlive both.
    _painter.reset();
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
  }
  // The box a label's text takes, as the background draws it (align 1 centred, 0 left).
  S::Box text_box(const char* text, double x, int y, int align) {
    // Rounded up with a pixel to spare, then widened to whole pixels: a text 30.2 wide gives w 32,
    // and centred on 50.5 it spans 34.5 to 66.5, so the box runs from 34 to 67.
    const double w = std::ceil(_painter->text_width(text, S::LABEL_SIZE)) + 1;
    const double left = align == 1 ? x - w / 2 : x;
    return {int(std::floor(left)), y, int(std::ceil(left + w)) - int(std::floor(left)), S::LABEL_ROWS};
  }

  cairo_surface_t* _surface = nullptr;
  cairo_t* _cr = nullptr;
  std::unique_ptr<skingen::Painter> _painter;
};

}  // namespace

TEST_F(Layout, ControlsAndLabelsStayInsideAndApart) {
  std::vector<std::pair<S::Box, std::string>> labels;
  for (const S::Label& l : S::LABELS) {
    labels.emplace_back(text_box(l.text, l.box.cx(), l.box.y + l.box.h + S::LABEL_GAP, 1), l.text);
    // Below its own control, nearer to it than to any other.
    EXPECT_LE(labels.back().first.y - (l.box.y + l.box.h), S::LABEL_GAP) << l.text;
  }
  // The title belongs to no control, so it skips the gap check but joins the checks below.
  labels.emplace_back(text_box(S::PRESETS_TITLE, S::PRESETS_TITLE_X, S::PRESETS_TITLE_Y, 0), S::PRESETS_TITLE);
  for (std::size_t i = 0; i < std::size(S::CONTROLS); ++i) {
    EXPECT_TRUE(inside(S::CONTROLS[i])) << "control " << i;
    // Starting at i + 1 takes each pair once and never a control with itself.
    for (std::size_t k = i + 1; k < std::size(S::CONTROLS); ++k) {
      EXPECT_FALSE(overlap(S::CONTROLS[i], S::CONTROLS[k])) << "controls " << i << " and " << k;
    }
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_TRUE(inside(labels[i].first)) << labels[i].second;
    // A label is held against its own control too.
    for (std::size_t c = 0; c < std::size(S::CONTROLS); ++c) {
      EXPECT_FALSE(overlap(labels[i].first, S::CONTROLS[c])) << labels[i].second << " covers control " << c;
    }
    for (std::size_t k = i + 1; k < labels.size(); ++k) {
      EXPECT_FALSE(overlap(labels[i].first, labels[k].first)) << labels[i].second << " and " << labels[k].second;
    }
  }
  // An unmeasured text of width 0 would give a box at most 2 wide, and the checks above would pass
  // without proving much.
  EXPECT_GT(labels.front().first.w, 10) << "the label's text was not measured";
}
