#include "direzi/Bullet.h"
#include "direzi/ControlInterface.h"
#include "direzi/HighlightMixin.h"
#include "direzi/Messages.h"
#include "direzi/PictureLayer.h"
#include "direzi/PotInterp.h"
#include "direzi/SideClick.h"
#include "direzi/VuMeterWrapper.h"

#include "WidgetWindow.h"
#include "support/AllocCounter.h"

#include <cmath>
#include <limits>

namespace {

using direzi::Coord2D;
using direzi::Picture;
using direzi::Rect;

class Mixin : public direzi::HighlightMixin {
public:
  using HighlightMixin::for_each_shown_highlight;
};

TEST(ControlR2, HighlightLevelsPerIndexAndIndexesOutsideChangeAndReadNothing) {
  direzi::ControlInterface c;
  c.highlight(2, 0.25f);
  EXPECT_TRUE(c.is_highlighted(2));
  EXPECT_FLOAT_EQ(c.get_highlight_val(2), 0.25f);
  c.highlight(1, -0.5f);
  EXPECT_FALSE(c.is_highlighted(1));
  c.highlight(2, false);
  EXPECT_FLOAT_EQ(c.get_highlight_val(2), 0.0f);
  c.highlight(3, true);
  EXPECT_FLOAT_EQ(c.get_highlight_val(3), 1.0f);
  for (int i : {-1, 4, 1000}) {
    c.highlight(i, 0.7f);
    EXPECT_FLOAT_EQ(c.get_highlight_val(i), 0.0f) << i;
    EXPECT_FALSE(c.is_highlighted(i)) << i;
  }
}

TEST(ControlR2, ListenerAndTopLayerIndexesOutsideTheirListsChangeAndReadNothing) {
  zolt_test::PicStore pics;
  direzi::ControlInterface c;
  zolt_test::RecListener l;
  c.set_listener(&l);
  EXPECT_EQ(c.get_listener(0), &l);
  EXPECT_EQ(c.get_listener(1), nullptr);
  EXPECT_EQ(c.get_listener(-1), nullptr);
  c.set_top_layer_nbr_pic(2);
  c.set_top_layer_pic(2, pics.solid(2, 2, 0));
  c.set_top_layer_pic(-1, pics.solid(2, 2, 0));
  EXPECT_EQ(c.get_top_layer_nbr_pic(), 2);
}

double twice(double v) { return 2 * v; }

TEST(HighlightMixinR2, ListsPerIndexMaskAndMapping) {
  zolt_test::PicStore pics;
  Mixin m;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.get_nbr_highlight_pic(i), 1);
    EXPECT_FALSE(m.has_highlight_pic(i));
  }
  const Picture p = pics.solid(2, 2, 0x123456);
  m.set_highlight_pic(2, p, 0);
  EXPECT_TRUE(m.has_highlight_pic(2));
  EXPECT_FALSE(m.has_highlight_pic(1));
  m.set_nbr_highlight_pic(2, 3);
  EXPECT_EQ(m.use_highlight_pic(2, 0).get_data(), p.get_data());
  EXPECT_FALSE(m.use_highlight_pic(2, 2).has_data());
  m.remove_highlight_pic(2);
  EXPECT_FALSE(m.has_highlight_pic(2));
  EXPECT_EQ(m.get_nbr_highlight_pic(2), 3);
  EXPECT_FALSE(m.use_highlight_pic(2, 0).has_data());
  EXPECT_DOUBLE_EQ(m.map_highlight_val(1, 0.3), 0.3);
  m.set_highlight_mapping(1, &twice);
  EXPECT_DOUBLE_EQ(m.map_highlight_val(1, 0.3), 0.6);
  m.set_highlight_mapping(1, nullptr);
  EXPECT_DOUBLE_EQ(m.map_highlight_val(1, 0.3), 0.3);
  // Outside the lists: nothing changes, nothing is read.
  m.set_highlight_pic(5, p, 0);
  m.set_highlight_pic(0, p, 7);
  m.set_nbr_highlight_pic(-1, 4);
  EXPECT_FALSE(m.has_highlight_pic(0));
  EXPECT_FALSE(m.has_highlight_pic(5));
  EXPECT_EQ(m.get_nbr_highlight_pic(9), 0);
  EXPECT_FALSE(m.use_highlight_pic(9, 0).has_data());
  // A highlighted index whose list was emptied draws nothing.
  direzi::ControlInterface c;
  c.highlight(0, 1.0f);
  m.set_highlight_pic(0, p, 0);
  m.set_nbr_highlight_pic(0, 0);
  int drawn = 0;
  m.for_each_shown_highlight(c, [&](const Picture&) { ++drawn; });
  EXPECT_EQ(drawn, 0);
}

// Knob frames of 2 x 1 pixels, each a solid grey.
class PotInterpFrames : public ::testing::Test {
protected:
  void make(const std::vector<int>& greys) {
    std::vector<Picture> arr;
    for (int g : greys) arr.push_back(pics.solid(2, 1, std::uint32_t(g * 0x010101)));
    knob.set_button_pics(arr);
  }
  int red(double v) {
    knob.build_sharp_frame(v);
    return knob.use_blend_buf()[0]._r;
  }
  zolt_test::PicStore pics;
  direzi::PotInterp knob;
};

TEST_F(PotInterpFrames, SharpFrameBlendsNeighboursAndSnapsNearAFrame) {
  make({0, 0, 0, 0, 255});
  EXPECT_EQ(red(0), 0);
  EXPECT_EQ(red(1), 255);
  // A quarter of the way from frame 3 to 4: weight floor(0.25 * 255) = 63.
  EXPECT_EQ(red(3.25 / 4), (63 * 255) >> 8);
  EXPECT_EQ(red((3 + 254.5 / 255) / 4), 255);  // just below frame 4: frame 4 unblended
  // Outside 0..1 and NaN are clamped (NaN as 0) before a frame is chosen.
  EXPECT_EQ(red(7.0), 255);
  EXPECT_EQ(red(-3.0), 0);
  EXPECT_EQ(red(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(PotInterpFrames, RefusesFramesOfAnotherSizeOrClassAndSkipsUnsetFrames) {
  make({10, 20, 30});
  EXPECT_FALSE(knob.set_button_pic(1, pics.solid(3, 1, 0xFFFFFF)));
  EXPECT_FALSE(knob.set_button_pic(1, pics.solid_alpha(2, 1, 0xFFFFFF)));
  EXPECT_FALSE(knob.set_button_pic(3, pics.solid(2, 1, 0xFFFFFF)));
  EXPECT_FALSE(knob.set_button_pic(-1, pics.solid(2, 1, 0xFFFFFF)));
  EXPECT_EQ(red(0.5), 20);
  knob.remove_button_pic(2);
  EXPECT_EQ(red(0.75), 20);  // the blend with an unset frame keeps the previous picture
  EXPECT_EQ(red(0), 10);
}

TEST_F(PotInterpFrames, MotionBlurAveragesSweptFramesLeavingUnsetOnesOut) {
  make({255, 255, 255, 255, 0});
  knob.remove_button_pic(1);
  knob.build_blurred_frame(0, 0.75);  // frames 0 to 3, three of them set
  EXPECT_EQ(knob.use_blend_buf()[0]._r, 254);
  knob.build_blurred_frame(0, 0.5);  // two steps: sharp
  EXPECT_EQ(knob.use_blend_buf()[0]._r, 255);
}

TEST_F(PotInterpFrames, TransparencyLightensOnlyAtItsTwoLevels) {
  struct Case {
    float t;
    int from_0;
    int from_255;
  };
  for (const Case& c : {Case{0.25f, 160, 223}, Case{0.5f, 128, 255}, Case{0.3f, 0, 255}, Case{1.0f, 0, 255}}) {
    direzi::PotInterp k;
    k.set_button_pics({pics.solid(2, 1, 0x000000), pics.solid(2, 1, 0xFFFFFF)});
    k.set_transparency(c.t);
    k.build_frame(0);
    EXPECT_EQ(k.use_blend_buf()[0]._g, c.from_0) << c.t;
    k.set_motion_blur(false);
    k.build_frame(1);
    EXPECT_EQ(k.use_blend_buf()[0]._g, c.from_255) << c.t;
  }
}

// A redraw at the value already shown keeps the frame it built; a new value, a blurred frame
// between, another transparency or another picture for a frame builds it again, and a frame
// lightened once is not lightened again.
TEST_F(PotInterpFrames, AFrameBuiltAgainAtTheSameValueShowsWhatChanged) {
  make({0, 100, 200});
  knob.set_motion_blur(false);
  const auto shown = [&](double v) {
    knob.build_frame(v);
    return int(knob.use_blend_buf()[0]._r);
  };
  EXPECT_EQ(shown(0.5), 100);
  EXPECT_EQ(shown(0.5), 100);
  ASSERT_TRUE(knob.set_button_pic(1, pics.solid(2, 1, 0x404040)));
  EXPECT_EQ(shown(0.5), 0x40);
  knob.build_blurred_frame(0, 1);
  EXPECT_EQ(shown(0.5), 0x40);
  knob.set_transparency(0.5f);
  EXPECT_EQ(shown(0.5), 128 + (0x40 >> 1));
  EXPECT_EQ(shown(0.5), 128 + (0x40 >> 1));
  knob.set_transparency(1.0f);
  EXPECT_EQ(shown(0.5), 0x40);
  EXPECT_EQ(shown(1.0), 200);
}

TEST_F(PotInterpFrames, BuildingFramesAndDrawingStrokesAllocateNothing) {
  make({0, 50, 100, 150, 200, 255});
  knob.build_frame(0);
  direzi::Bullet pen;
  pen.set_max_size(2, 2);
  pen.set_pattern_round(1, 4);
  std::vector<std::uint8_t> map(64 * 64);
  // The first blurred frame makes the room for the blur's sums, once per knob.
  knob.build_blurred_frame(0, 1);
  const zolt::test::AllocCounter allocs;
  knob.build_sharp_frame(0.5);
  knob.build_sharp_frame(0.55);
  knob.build_blurred_frame(0, 1);
  pen.draw_start(map.data(), 64, 64, 255);
  pen.draw_line(1, 1, 60, 40);
  pen.draw(10, 50);
  pen.draw_end();
  EXPECT_EQ(allocs.count(), 0);
}

// Revision-2 widgets in the offscreen window.
class WidgetsR2 : public zolt_test::WidgetWindow {
protected:
  void add_knob(int nbr_frames) {
    std::vector<Picture> arr;
    for (int i = 0; i < nbr_frames; ++i) arr.push_back(pics.solid(20, 100, std::uint32_t((i * 255 / (nbr_frames - 1)) * 0x010101)));
    knob.set_button_pics(arr);
    knob.set_box(Rect(0, 0, 20, 100));
    knob.set_listener(&listener);
    add(knob, 100, 50);
  }
  direzi::PotInterp knob;
  zolt_test::RecListener listener;
};

TEST_F(WidgetsR2, KnobDoubleClickResetsToNeutralAtPriorityOne) {
  add_knob(5);
  knob.set_val_auto(0.9, 1);
  open();
  move_to(110, 60);
  press(1);
  release();
  press(2);
  release();
  ASSERT_FALSE(listener._user_arr.empty());
  EXPECT_DOUBLE_EQ(listener._user_arr.back()._val, 0.5);
  EXPECT_EQ(listener._user_arr.back()._priority, 1);
  EXPECT_DOUBLE_EQ(knob.get_val(), 0.5);
  knob.stop_user_action();
}

TEST_F(WidgetsR2, KnobCursorCheckerTakesOnlyTheHandle) {
  add_knob(5);
  knob.enable_cursor_checker(40, 90, 13);
  open();
  move_to(110, 50 + 76);
  press();
  EXPECT_EQ(knob.use_behaviour().get_mode(), direzi::PotBehaviour::Mode_IDLE);
  release();
  move_to(110, 50 + 77);
  press();
  EXPECT_EQ(knob.use_behaviour().get_mode(), direzi::PotBehaviour::Mode_DRAGGING);
  release();
  knob.stop_user_action();
}

TEST_F(WidgetsR2, KnobDrawsTheBlendOfItsFramesAndASharpFrameAfterABlur) {
  add_knob(5);
  open();
  EXPECT_EQ(pixel(105, 60) & 0xFF, 0u);
  knob.set_val_auto(1, 1);  // four steps at once: blurred
  display();
  EXPECT_GE(knob.get_shot_timer_id(), 0);
  const std::uint32_t blurred = pixel(105, 60) & 0xFF;
  EXPECT_GT(blurred, 0u);
  EXPECT_LT(blurred, 255u);
  pump_for(0.1, 0.01);  // the shot timer's tick brings back a sharp frame
  EXPECT_EQ(knob.get_shot_timer_id(), -1);
  EXPECT_EQ(pixel(105, 60) & 0xFF, 255u);
}

// Half-transparent frames over a ground: each full redraw shows the frame of the value now,
// whether the knob rests (its last blit may be put back) or has moved, as a knob that shows that
// value from its first redraw.
TEST_F(WidgetsR2, KnobRedrawsShowTheFrameOfTheValueNow) {
  set_background(0x204060);
  std::vector<Picture> arr;
  for (int i = 0; i < 5; ++i) {
    const std::uint32_t argb = 0x80000000u | std::uint32_t(i * 60) * 0x010101u;
    arr.push_back(pics.make(skingen::make_alpha24(20, 100, std::vector<std::uint32_t>(20 * 100, argb))));
  }
  knob.set_button_pics(arr);
  knob.set_box(Rect(0, 0, 20, 100));
  knob.set_motion_blur(false);
  add(knob, 100, 50);
  direzi::PotInterp fresh;
  fresh.set_button_pics(arr);
  fresh.set_box(Rect(0, 0, 20, 100));
  fresh.set_motion_blur(false);
  add(fresh, 300, 50);
  const auto full_redraw = [&] {
    host_view->setNeedsDisplay(YES);
    display();
  };
  knob.set_val_auto(0.5, 1);
  open();
  const std::uint32_t at_half = pixel(110, 100);
  for (const double v : {0.5, 0.3, 0.3, 0.5, 0.75}) {
    knob.set_val_auto(v, 1);
    fresh.set_val_auto(v, 1);
    full_redraw();
    EXPECT_EQ(pixel(110, 100), pixel(310, 100)) << v;
    if (v == 0.5) {
      EXPECT_EQ(pixel(110, 100), at_half);
    }
  }
  EXPECT_NE(pixel(110, 100), at_half);
  ctrls.erase(fresh);
}

TEST_F(WidgetsR2, SideClickPointerMotionOfFivePixelsMakesTheMovementUniform) {
  add_knob(5);
  knob.set_side_click_speed(2.0f);
  direzi::SideClick sc;
  add(sc, 40, 50);
  knob.bind(sc);
  open();
  knob.start_side_click(1.0, Coord2D(3, 4));  // origin (43, 54)
  ASSERT_EQ(knob.use_behaviour().get_mode(), direzi::PotBehaviour::Mode_ATTRACTING);
  EXPECT_FLOAT_EQ(knob.get_attract_speed(), 2.0f);
  for (const auto& [dx, speed, uniform] : std::vector<std::tuple<int, float, bool>>{
           {4, 2.0f, false}, {5, 25 * 2.0f / 65536, true}, {-6, -36 * 2.0f / 65536, true}}) {
    direzi::MouseMove move(Rect(43 + dx, 54, 43 + dx, 54), Coord2D(43 + dx, 54));
    knob.send_message(move);
    EXPECT_FLOAT_EQ(knob.get_attract_speed(), speed) << dx;
    EXPECT_EQ(knob.use_behaviour().is_attract_mvt_uniform(), uniform) << dx;
  }
  knob.stop_user_action();
  ctrls.erase(sc);
}

TEST_F(WidgetsR2, SideClickFadesInOnTheThirdTickOutOnTheFifthAndClicksOnlyWhenShown) {
  add_knob(5);
  knob.set_val_auto(0.5, 1);
  direzi::SideClick sc;
  sc.set_box(Rect(0, 0, 60, 100));
  sc.add_zone(Rect(0, 0, 20, 100), 1.0);
  add(sc, 40, 50);
  knob.bind(sc);
  open();
  knob.activate();
  EXPECT_EQ(sc.get_fade_state(), direzi::SideClick::FadeState_FADING_IN);
  int ticks = 0;
  while (sc.get_fade_state() != direzi::SideClick::FadeState_SHOWN && ticks < 10) {
    pump(0.03);
    ++ticks;
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(sc.is_zone_active());
  EXPECT_EQ(sc.get_timer_id(), -1);
  // A double click in the zone jumps the knob to the zone's value.
  move_to(45, 60);
  press(1);
  release();
  press(2);
  release();
  EXPECT_DOUBLE_EQ(knob.get_val(), 1.0);
  knob.deactivate();
  EXPECT_FALSE(sc.is_zone_active());
  ticks = 0;
  while (sc.get_fade_state() != direzi::SideClick::FadeState_HIDDEN && ticks < 10) {
    pump(0.03);
    ++ticks;
  }
  EXPECT_EQ(ticks, 5);
  knob.set_val_auto(0.2, 1);
  move_to(45, 60);
  press(2);
  release();
  EXPECT_DOUBLE_EQ(knob.get_val(), 0.2);  // hidden zones take no click
  knob.stop_user_action();
  ctrls.erase(sc);
}

TEST_F(WidgetsR2, MeterWrapperRunsItsTimerWhileShownAndStopsItWhenHidden) {
  direzi::ControlInterface shown_ctrl;
  direzi::VuMeterWrapper vu;
  vu.set_time_refresh(0.05);
  vu.set_control(shown_ctrl);
  vu.set_listener(&listener);
  add(vu, 0, 0);
  EXPECT_EQ(vu.get_timer_id(), -1);
  open();
  EXPECT_GE(vu.get_timer_id(), 0);
  pump_for(0.15, 0.05);
  EXPECT_FALSE(listener._event_arr.empty());
  vu.set_val_auto(0.4, 1);
  pump_for(0.1, 0.05);
  EXPECT_DOUBLE_EQ(shown_ctrl.get_val(), 0.4);
  vu.select_built_in_timer(false);
  EXPECT_EQ(vu.get_timer_id(), -1);
  vu.select_built_in_timer(true);
  EXPECT_GE(vu.get_timer_id(), 0);
  ctrls.erase(vu);
  EXPECT_EQ(vu.get_timer_id(), -1);
}

// A group that answers timer requests and records the timers cleared through it.
class TimerGroup : public direzi::CtrlGroupItem {
public:
  int send_message(direzi::MessageInterface& msg) override {
    if (auto* c = dynamic_cast<direzi::ClearTimer*>(&msg)) _cleared_arr.push_back(c->get_id());
    if (dynamic_cast<direzi::SetTimer*>(&msg) != nullptr) return _refuse_flag ? -1 : 0;
    return 0;
  }
  std::vector<int> _cleared_arr;
  bool _refuse_flag = false;
};

TEST(TimersR2, DestroyedWidgetsClearTheirTimersAndARefusedFadeTimerIsAskedAgain) {
  TimerGroup group;
  int id = -1;
  {
    direzi::VuMeterWrapper vu;
    vu.set_group(group);
    vu.set_time_refresh(0.05);
    vu.activate_vu();
    id = vu.get_timer_id();
    ASSERT_GE(id, 0);
  }
  EXPECT_EQ(group._cleared_arr, std::vector<int>{id});
  group._cleared_arr.clear();
  {
    direzi::SideClick sc;
    sc.set_group(group);
    group._refuse_flag = true;
    sc.fade_in();
    EXPECT_EQ(sc.get_timer_id(), -1);
    sc.fade_out();
    group._refuse_flag = false;
    sc.fade_in();
    EXPECT_GE(sc.get_timer_id(), 0);
    id = sc.get_timer_id();
  }
  EXPECT_EQ(group._cleared_arr, std::vector<int>{id});
}

TEST_F(WidgetsR2, MultiplyLayerWithBlackPictureTurnsThePixelsBlack) {
  set_background(0x808080);
  direzi::PictureMultiply layer;
  layer.set_box(Rect(0, 0, 10, 10));
  add(layer, 10, 10);
  open();
  EXPECT_EQ(pixel(12, 12) & 0xFFFFFF, 0x808080u);
  layer.set(pics.solid(10, 10, 0x000000));
  layer.invalidate_all();
  display();
  EXPECT_EQ(pixel(12, 12) & 0xFFFFFF, 0u);
  EXPECT_EQ(pixel(25, 12) & 0xFFFFFF, 0x808080u);
  layer.remove();
  layer.invalidate_all();
  display();
  EXPECT_EQ(pixel(12, 12) & 0xFFFFFF, 0x808080u);
  ctrls.erase(layer);
}

// Both layer kinds over a grey ground, each with a picture that stays within the channels' range
// and one that saturates them: nothing changes on screen until the area is invalidated, then the
// covered pixels (and only those) take the kind's rule: added channels stop at 255, multiplied
// ones scale by the picture's channel / 256.
TEST_F(WidgetsR2, LayersCombineTheirPictureOnlyOnceInvalidated) {
  struct Case {
    bool add;
    std::uint32_t pic;
    std::uint32_t want;
  };
  const Case cases[] = {
      {true, 0x403020, 0xC0B0A0},
      {true, 0xA01000, 0xFF9080},
      {false, 0x804000, 0x402000},
      {false, 0xFFFFFF, 0x7F7F7F},
  };
  set_background(0x808080);
  direzi::PictureAdd add_arr[2];
  direzi::PictureMultiply mul_arr[2];
  direzi::PictureLayer* layer_arr[] = {&add_arr[0], &add_arr[1], &mul_arr[0], &mul_arr[1]};
  const auto x_of = [](int i) { return 10 + 20 * i; };
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(cases[i].add, i < 2);
    layer_arr[i]->set_box(Rect(0, 0, 10, 10));
    add(*layer_arr[i], x_of(i), 10);
  }
  open();
  for (int i = 0; i < 4; ++i) layer_arr[i]->set(pics.solid(10, 10, cases[i].pic));
  display();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel(x_of(i) + 2, 12) & 0xFFFFFF, 0x808080u) << "set alone redrew layer " << i;
  for (int i = 0; i < 4; ++i) layer_arr[i]->invalidate_all();
  display();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pixel(x_of(i), 10) & 0xFFFFFF, cases[i].want);
    EXPECT_EQ(pixel(x_of(i) + 9, 19) & 0xFFFFFF, cases[i].want);
    EXPECT_EQ(pixel(x_of(i) + 10, 12) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(pixel(x_of(i) + 2, 20) & 0xFFFFFF, 0x808080u);
  }
  for (direzi::PictureLayer* layer : layer_arr) ctrls.erase(*layer);
}

TEST(BulletR2, PatternsStampsAndBlends) {
  direzi::Bullet g;
  g.set_max_size(20, 20);
  g.set_pattern_gaussian(10);
  EXPECT_EQ(g.use_pattern(0)[10 * 21 + 10], 255);
  EXPECT_EQ(g.use_pattern(0)[10 * 21 + 0], 12);  // distance 10: floor(255 e^-3)
  EXPECT_EQ(g.use_pattern(0)[20 * 21 + 5], 0);   // the last row stays 0

  direzi::Bullet sq;
  sq.set_max_size(2, 2);
  sq.set_pattern_square();
  const std::vector<std::uint8_t> want{255, 255, 0, 255, 255, 0, 0, 0, 0};
  EXPECT_EQ(sq.use_pattern(0), want);
  std::vector<std::uint8_t> grey(16, 0);
  sq.draw(1, 1);  // outside a pass: nothing
  sq.draw_start(grey.data(), 4, 4, 255);
  sq.draw(1.0f, 1.0f);
  sq.draw(1.5f, 1.0f);  // overlapping stamps: one blend with the larger coverage
  sq.draw_end();
  // A stamp at (x, y) covers the pattern from pixel (x - 1, y - 1) on.
  EXPECT_EQ(grey[0], 254);
  EXPECT_EQ(grey[5], 254);
  EXPECT_EQ(grey[2], 0);

  direzi::Bullet disc;
  disc.set_max_size(2, 2);
  disc.set_pattern_round(1, 4);
  EXPECT_EQ(disc.get_nbr_patterns(), 16);
  std::vector<std::uint8_t> map(100, 0);
  disc.draw_start(map.data(), 10, 10, 255);
  for (const auto& [x, col] : std::vector<std::pair<float, int>>{{5.0f, 0}, {5.3f, 1}, {5.99f, 3}}) {
    disc.draw(x, 5.0f);
    EXPECT_EQ(disc.get_last_pattern(), col) << x;
  }
  disc.draw_end();
}

TEST(BulletR2, LinesAndFarStampsBlendEveryPixelOnce) {
  direzi::Bullet sq;
  sq.set_max_size(1, 1);
  sq.set_pattern_square();
  std::vector<std::uint8_t> map(100, 0);
  // A far jump first blends the whole buffer and restarts there.
  sq.draw_start(map.data(), 10, 10, 200);
  sq.draw(1, 1);
  sq.draw(8, 8);
  sq.draw_end();
  EXPECT_EQ(map[0], (255 * 200) >> 8);
  EXPECT_EQ(map[7 * 10 + 7], (255 * 200) >> 8);
  // A line of length 2.5 stamps at 0, 0.83, 1.67 and 2.5 pixels along; the stroke across the
  // edge draws only the inside pixels. Full coverage at alpha 255: 255 * 255 * 255 >> 16.
  std::vector<direzi::AlphaRGB> pix(4 * 1);
  sq.draw_start(pix.data(), 4, 1, direzi::AlphaRGB(0, 0, 255, 255));
  sq.draw_line(2.0f, 1.0f, 4.5f, 1.0f);
  sq.draw_line(4.0f, 1.0f, 7.0f, 1.0f);
  sq.draw_end();
  EXPECT_EQ(pix[0]._r, 0);
  for (int x = 1; x < 4; ++x) EXPECT_EQ(pix[std::size_t(x)]._r, 253) << x;
}

}  // namespace
