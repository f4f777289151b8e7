#include "direzi/Knob.h"

#include "direzi/AlphaPicData24.h"
#include "direzi/Messages.h"
#include "support/direzi/NoisePixels.h"
#include "support/direzi/PixelBuffer.h"
#include "sys/sys_mac/PersistentKeyList.h"
#include "support/AllocCounter.h"
#include "WidgetWindow.h"
#include "support/direzi/TestWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using direzi::Coord2D;
using direzi::Knob;
using direzi::PotBehaviour;
using direzi::Rect;
namespace cg = platform::coregraphics;

const double PI = 3.14159265358979323846;

// A 30 x 30 knob at (100, 50), value 0.5, with its listener.
class KnobTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    knob.set_box(Rect(0, 0, 30, 30));
    knob.set_listener(&listener);
    knob.set_val_auto(0.5, 1);
    add(knob, 100, 50);
  }
  void TearDown() override {
    knob.stop_user_action();
    WidgetWindow::TearDown();
  }
  std::string stored_behaviour() {
    sys::PersistentKeyList keys("Zolt Werks", false);
    std::string text;
    return keys.get_key("MouseCompatibility", text) >= 0 ? text : "<none>";
  }
  const PotBehaviour& beh() { return knob.use_behaviour(); }

  Knob knob;
  zolt_test::RecListener listener;
};

TEST_F(KnobTest, EndlessDragMovesTheTargetOnePixelIn200HiddenCursorBackAtTheEnd) {
  open();
  move_to(115, 65);
  press();
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_DRAGGING);
  EXPECT_EQ(cg::get_cursor_hide_count(), 1);
  drag(0, -10);
  drag(0, -6);
  EXPECT_NEAR(beh().get_target(), 0.5 + 16.0 / 200, 1e-12);
  EXPECT_EQ(cg::get_cursor_position().x, 215);  // held in place
  EXPECT_EQ(cg::get_cursor_position().y, 165);
  // The value follows at 3 Hz on the 0.03 s ticks, as user changes of priority 200.
  pump(0.03);
  const double gap = 16.0 / 200;
  EXPECT_NEAR(knob.get_val(), 0.5 + gap * (1 - std::exp(-0.03 * 3 * 2 * PI)), 1e-9);
  ASSERT_FALSE(listener._user_arr.empty());
  EXPECT_EQ(listener._user_arr.back()._priority, 200);
  release();
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  EXPECT_EQ(cg::get_cursor_position().x, 215);
  listener._user_arr.clear();
  pump_for(2.0, 0.03);
  EXPECT_EQ(knob.get_val(), beh().get_target());  // landed exactly on the target
  EXPECT_NEAR(knob.get_val(), 0.5 + gap, 1e-12);
  ASSERT_FALSE(listener._user_arr.empty());
  for (const auto& c : listener._user_arr) EXPECT_EQ(c._priority, 50);
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_IDLE);  // settled: timer withdrawn
  EXPECT_EQ(beh().get_timer_id(), -1);
  EXPECT_EQ(stored_behaviour(), "0");
}

// The listener's holds as a host bridge sees them: at no moment between the press and the last
// settling step is the value left without one, and the settling hold goes once it has settled.
TEST_F(KnobTest, ReleaseHandsTheHoldToTheSettlingPriorityUntilTheValueHasSettled) {
  struct HoldListener : zolt_test::RecListener {
    bool reserve_num_val(int priority) override {
      _log.push_back("reserve " + std::to_string(priority));
      return true;
    }
    void release_num_val(int priority) override { _log.push_back("release " + std::to_string(priority)); }
    double change_num_val_user(double val, int priority) override {
      if (_log.empty() || _log.back() != "value " + std::to_string(priority)) {
        _log.push_back("value " + std::to_string(priority));
      }
      return RecListener::change_num_val_user(val, priority);
    }
    std::vector<std::string> _log;
  } holds;
  knob.set_listener(&holds);
  open();
  move_to(115, 65);
  press();
  drag(0, -10);
  drag(0, -10);
  release();  // at once: the value has everything left to settle
  pump_for(2.0, 0.03);
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_IDLE);
  std::vector<std::string> folded;
  for (const std::string& e : holds._log) {
    if (e == "reserve 200" && !folded.empty() && folded.back() == "reserve 200") continue;
    folded.push_back(e);
  }
  EXPECT_EQ(folded, (std::vector<std::string>{"release 200", "reserve 50", "value 50", "release 50"}));
  knob.set_listener(&listener);
}

TEST_F(KnobTest, PlainDragFirstMoveOnlySetsTheReference) {
  store_mouse_behaviour(1);
  open();
  move_to(115, 65);
  press();
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  drag(0, -10);
  EXPECT_EQ(beh().get_target(), 0.5);
  drag(0, -10);
  EXPECT_NEAR(beh().get_target(), 0.55, 1e-12);
  drag(0, 4);
  EXPECT_NEAR(beh().get_target(), 0.53, 1e-12);
  release();
}

TEST_F(KnobTest, SidewaysMovesSwitchToTheFineAxisAndBack) {
  knob.set_xy_rate(1.0f / 32);
  open();
  move_to(115, 65);
  press();
  drag(5, 0);  // smoothed (0.1, 4.5): well under pi/8
  EXPECT_EQ(beh().get_axis(), 1u);
  EXPECT_NEAR(beh().get_target(), 0.5 + 5.0 / 32 / 200, 1e-12);
  // Vertical moves bring the coarse axis back once the smoothed angle reaches 3 pi / 8.
  drag(0, -1);
  EXPECT_EQ(beh().get_axis(), 1u);  // (0.91, 0.45): atan 1.11 < 1.178
  drag(0, -1);
  EXPECT_EQ(beh().get_axis(), 0u);  // (0.991, 0.045)
  release();
}

TEST_F(KnobTest, NotchesHoldUntilThreeTimesNearerAndTheValueGlidesThere) {
  const std::vector<double> notches = {0, 0.5, 1};
  knob.set_notch_list(notches);
  knob.set_val_auto(0, 1);
  open();
  move_to(115, 65);
  press();
  for (int i = 0; i < 74; ++i) drag(0, -1);
  EXPECT_NEAR(beh().get_raw_target(), 0.37, 1e-12);
  EXPECT_EQ(beh().get_target(), 0.0);
  drag(0, -2);  // 0.38: past 0.375
  EXPECT_EQ(beh().get_target(), 0.5);
  release();
  pump_for(2.0, 0.03);
  EXPECT_EQ(knob.get_val(), 0.5);
}

TEST_F(KnobTest, CornersAttractTheBodyDrags) {
  open();
  struct Case {
    int x, y;
    PotBehaviour::Mode mode;
    float speed;
  };
  const Case cases[] = {{2, 28, PotBehaviour::Mode_ATTRACTING, -1.0f},
                        {28, 28, PotBehaviour::Mode_ATTRACTING, 1.0f},
                        {15, 28, PotBehaviour::Mode_DRAGGING, 0.0f}};
  for (const Case& c : cases) {
    knob.stop_user_action();
    move_to(100 + c.x, 50 + c.y);
    press();
    EXPECT_EQ(beh().get_mode(), c.mode) << c.x;
    if (c.mode == PotBehaviour::Mode_ATTRACTING) {
      EXPECT_EQ(knob.get_commanded_speed(), c.speed) << c.x;
    }
    release();
  }
}

TEST_F(KnobTest, AttractionEasesTowardItsSpeedThenDecaysAndASideMoveCommandsASquareLaw) {
  open();
  move_to(128, 78);  // lower right: up at 1 unit per second
  press();
  listener._user_arr.clear();
  pump(0.03);
  EXPECT_NEAR(beh().get_attract_speed(), 8 * 0.03 / 64, 1e-12);
  EXPECT_EQ(listener._user_arr.back()._priority, 200);
  const double s1 = beh().get_attract_speed();
  pump(0.03);
  EXPECT_NEAR(beh().get_attract_speed(), s1 + 8 * 0.03 / 64 * (1 - s1), 1e-12);
  // Sideways by up to 4 pixels changes nothing; by 10, the speed is 10 * 10 / 65536.
  drag(4, 0);
  EXPECT_EQ(knob.get_commanded_speed(), 1.0f);
  drag(6, 0);
  EXPECT_FLOAT_EQ(knob.get_commanded_speed(), 100.0f / 65536);
  EXPECT_TRUE(beh().is_attract_mvt_uniform());
  release();
  knob.stop_user_action();
  // Released without a side move: the speed decays by 8 dt of itself each tick, priority 50.
  knob.set_val_auto(0.5, 1);
  move_to(128, 78);
  press();
  pump_for(0.3, 0.03);
  release();
  const double s = beh().get_attract_speed();
  listener._user_arr.clear();
  pump(0.03);
  EXPECT_NEAR(beh().get_attract_speed(), s * (1 - 8 * 0.03), 1e-12);
  EXPECT_EQ(listener._user_arr.back()._priority, 50);
  pump_for(3.0, 0.03);
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_IDLE);
}

TEST_F(KnobTest, DoubleClickResetsWithPriorityOneEvenWhenDisabled) {
  knob.set_neutral_val(0.25);
  knob.disable();
  open();
  move_to(115, 65);
  press(2);
  ASSERT_EQ(listener._user_arr.size(), 1u);
  EXPECT_EQ(listener._user_arr[0]._val, 0.25);
  EXPECT_EQ(listener._user_arr[0]._priority, 1);
  release();
  // A plain press on the disabled knob does nothing.
  press();
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_IDLE);
  release();
}

TEST_F(KnobTest, RefusedChangeEndsTheGesture) {
  open();
  move_to(115, 65);
  press();
  drag(0, -20);
  listener._refuse_flag = true;
  pump(0.03);
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_IDLE);
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  release();
}

TEST_F(KnobTest, FramesByAngleAndARotatedSingleFrame) {
  const std::uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  knob.set_nbr_button_frames(4);
  for (int i = 0; i < 4; ++i) knob.set_button_pic(i, pics.solid(30, 30, colours[i]));
  open();
  // Angle in turns 0.625 - 0.75 v; frame floor(((0.125 + angle) mod 1) x 4).
  const struct {
    double v;
    int frame;
  } cases[] = {{0, 3}, {0.5, 1}, {1, 0}, {0.2, 2}, {std::nan(""), 3}, {7.0, 0}};
  for (const auto& c : cases) {
    knob.set_val_auto(c.v, 1);
    display();
    EXPECT_EQ(pixel(115, 65), colours[c.frame]) << c.v;
    EXPECT_EQ(knob.get_shown_frame(), c.frame) << c.v;
  }
  // The frames' layout changed one thing at a time: the frame drawn follows it (the frame shown
  // is kept from one redraw to the next), base and step in turns.
  const struct {
    float base;
    float per;
    int nbr;
    double v;
    int frame;
  } layouts[] = {{0, 1, 4, 0.5, 1},         {0, 0.5f, 4, 0.5, 2},      {0.25f, 0.5f, 4, 0.5, 0},
                 {0.25f, 0.5f, 4, 0.2, 2}, {0.25f, 0.5f, 2, 0.2, 1}};
  for (const auto& l : layouts) {
    knob.set_button_angle_base(l.base);
    knob.set_button_angle_per(l.per);
    if (l.nbr != knob.get_nbr_button_frames()) {
      knob.set_nbr_button_frames(l.nbr);  // the frames made anew
      for (int i = 0; i < l.nbr; ++i) knob.set_button_pic(i, pics.solid(30, 30, colours[i]));
    }
    knob.set_val_auto(l.v, 1);
    direzi::Invalidate knob_area(100, 50, 130, 80);
    win->send_message(knob_area);
    display();
    EXPECT_EQ(pixel(115, 65), colours[l.frame]) << l.base << " " << l.per << " " << l.nbr;
    EXPECT_EQ(knob.get_shown_frame(), l.frame);
  }
  // One frame, left half red and right half blue, its hot spot at its centre, rotating: at
  // the angle 0 turn it is drawn upright, at half a turn upside down.
  Knob rot;
  std::vector<std::uint32_t> px(30 * 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) px[std::size_t(y * 30 + x)] = x < 15 ? 0xFFFF0000u : 0xFF0000FFu;
  direzi::Picture p = pics.make(skingen::make_alpha24(30, 30, px));  // rotation needs alpha data
  p.set_hot(Coord2D(15, 15));
  rot.set_button_pic(0, p);
  rot.set_rotating_button_flag(true);
  rot.set_box(Rect(-15, -15, 15, 15));
  add(rot, 300, 100);
  rot.set_val_auto(0.625 / 0.75, 1);  // angle 0
  direzi::Invalidate all(0, 0, 600, 300);
  win->send_message(all);
  display();
  EXPECT_EQ(pixel(290, 100), 0xFF0000u);
  EXPECT_EQ(pixel(310, 100), 0x0000FFu);
  rot.set_val_auto(0.125 / 0.75, 1);  // half a turn
  display();
  EXPECT_GT(pixel(290, 100) & 0xFF, 0xF0u);  // interpolated: within a step of pure blue
  EXPECT_LT(pixel(290, 100) >> 16, 0x10u);
  EXPECT_GT(pixel(310, 100) >> 16, 0xF0u);
  EXPECT_LT(pixel(310, 100) & 0xFF, 0x10u);
  ctrls.erase(rot);
}

// Counts the blits and rotations drawn with its pixels; marked as pixels that never change (as
// a bundle's pictures are) or not.
class CountingAlpha : public direzi::AlphaPicData24 {
public:
  CountingAlpha(const Coord2D& size, const direzi::AlphaRGB* pix_ptr, bool fixed) : AlphaPicData24(size, pix_ptr) {
    if (fixed) set_fixed_pixels();
  }
  void blit(const Rect& dest, direzi::RenderingBufferInterface& buf, const Rect& clip) const override {
    ++_nbr_draws;
    AlphaPicData24::blit(dest, buf, clip);
  }
  void blit_rotate(float x, float y, const Coord2D& size, float angle, direzi::RenderingBufferInterface& buf,
                   const Rect& clip) const override {
    ++_nbr_draws;
    AlphaPicData24::blit_rotate(x, y, size, angle, buf, clip);
  }
  void blit_rotate_alpha(float x, float y, const Coord2D& size, float angle, direzi::RenderingBufferInterface& buf,
                         const Rect& clip, float alpha) const override {
    ++_nbr_draws;
    AlphaPicData24::blit_rotate_alpha(x, y, size, angle, buf, clip, alpha);
  }
  void do_blit_subpix(float x, float y, const Coord2D& size, direzi::RenderingBufferInterface& buf,
                      const Rect& clip) const override {
    ++_nbr_draws;
    AlphaPicData24::do_blit_subpix(x, y, size, buf, clip);
  }
  void do_blit_subpix_alpha(float x, float y, const Coord2D& size, direzi::RenderingBufferInterface& buf,
                            const Rect& clip, float alpha) const override {
    ++_nbr_draws;
    AlphaPicData24::do_blit_subpix_alpha(x, y, size, buf, clip, alpha);
  }
  mutable int _nbr_draws = 0;
};

// A knob of every kind of layer (rotated frames, a graduation, a turning spot and its shadow,
// a mask and a selection) over noise pictures with clear, opaque and part-transparent pixels.
class LayeredKnob {
public:
  static constexpr int NBR_FRAMES = 3;
  explicit LayeredKnob(bool fixed) {
    const auto alpha_of = [](int x, int y, std::uint32_t v) {
      return (x + 2 * y) % 9 == 0 ? 0u : (x * y) % 5 == 1 ? v >> 24 : 255u;
    };
    const Coord2D sizes[] = {{31, 27}, {31, 27}, {31, 27}, {37, 30}, {9, 7}, {9, 7}, {25, 25}, {41, 39}};
    const Coord2D hots[] = {{15, 13}, {15, 13}, {15, 13}, {18, 11}, {4, 3}, {4, 3}, {12, 12}, {20, 19}};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
      _pix[i] = zolt_test::noise_pixels(sizes[i]._x, sizes[i]._y, std::uint32_t(7 + 11 * i), alpha_of);
      _data[i] = std::make_unique<CountingAlpha>(sizes[i], _pix[i].data(), fixed);
      _pic[i].set_data(*_data[i]);
      _pic[i].set_hot(hots[i]);
    }
    _knob.set_nbr_button_frames(NBR_FRAMES);
    for (int i = 0; i < NBR_FRAMES; ++i) _knob.set_button_pic(i, _pic[std::size_t(i)]);
    _knob.set_rotating_button_flag(true);
    // At the value 0.5 (a quarter turn) the middle of frame 0: drawn upright.
    _knob.set_button_angle_base(0.25f);
    _knob.set_graduation_pic(_pic[3]);
    _knob.set_spot_pic(_pic[4]);
    _knob.set_spot_shadow_pic(_pic[5]);
    _knob.set_spot_shadow_offset(1.5f, -2.0f);
    _knob.set_rotating_spot_flag(true);
    _knob.set_radius(23.5f);  // the spot beyond the frames and the graduation
    _knob.set_mask_pic(_pic[6]);
    _knob.set_selection_pic(_pic[7]);
    _knob.set_box(Rect(-20, -20, 21, 21));
  }
  int nbr_draws() const {
    int n = 0;
    for (const auto& d : _data) n += d->_nbr_draws;
    return n;
  }
  std::vector<direzi::AlphaRGB> _pix[8];
  std::unique_ptr<CountingAlpha> _data[8];
  direzi::Picture _pic[8];
  Knob _knob;
};

// A series of redraws of the whole knob through its memo, each into a tile of noise that the
// same knob on pictures not marked as unchanging (drawn layer by layer every time) gets too:
// every tile must come out as the other's, and the layers are drawn exactly where the memo
// cannot know the result (a first draw, pixels underneath changed, another value or tile, the
// selection shown, another opacity, a picture set anew); frames and spots upright too.
TEST(KnobMemoTest, PutsBackWhatTheLayersDrewAndNothingElse) {
  LayeredKnob memo(true);
  LayeredKnob plain(false);
  struct Step {
    double _val;
    Coord2D _tile;  // the tile's top-left corner in the window
    std::uint32_t _seed;
    bool _selected;
    float _transparency;
    bool _new_frame;  // a frame's picture set again before the draw
    bool _drawn;
    bool _upright_spot = false;  // the spot and its shadow never turn: the sub-pixel blit
  };
  const double upright = 0.5;
  const Step steps[] = {
      {0.3, {0, 0}, 1, false, 1.0f, false, true},  // first draw
      {0.3, {0, 0}, 1, false, 1.0f, false, false},  // the same over the same pixels
      {0.3, {0, 0}, 2, false, 1.0f, false, true},  // the pixels underneath changed
      {0.3, {0, 0}, 2, false, 1.0f, false, false},
      {0.3001, {0, 0}, 2, false, 1.0f, false, true},  // another value
      {0.3, {0, 0}, 2, false, 1.0f, false, false},  // both kept
      {0.3001, {0, 0}, 2, false, 1.0f, false, false},
      {0.3, {80, 0}, 2, false, 1.0f, false, true},  // the tile to its right: cut by the left edge
      {0.3, {80, 0}, 2, false, 1.0f, false, false},
      {0.3, {80, 56}, 2, false, 1.0f, false, true},  // cut by the top left corner
      {0.3, {0, 0}, 2, true, 1.0f, false, true},  // selected
      {0.3, {0, 0}, 2, true, 1.0f, false, false},
      {0.3, {0, 0}, 2, true, 0.5f, false, true},  // part-transparent: the alpha forms
      {0.3, {0, 0}, 2, true, 0.5f, false, false},
      {0.3, {0, 0}, 2, true, 0.001f, false, false},  // too faint to draw
      {0.3, {0, 0}, 2, true, 0.5f, false, false},
      {0.3, {0, 0}, 2, true, 0.6f, false, true},
      {upright, {0, 0}, 2, false, 1.0f, false, true},  // the frame upright (the sub-pixel blit)
      {upright, {0, 0}, 2, false, 1.0f, false, false},
      {upright, {0, 0}, 2, false, 1.0f, true, true},  // forgotten with a picture set
      {upright, {0, 0}, 2, false, 1.0f, false, false},
      {upright, {0, 0}, 3, false, 1.0f, false, true},
      {0.3, {0, 0}, 3, false, 1.0f, false, true, true},  // the spot upright, at a sub-pixel place
      {0.3, {0, 0}, 3, false, 1.0f, false, false, true},
      {0.3, {0, 0}, 4, false, 1.0f, false, true, true},
      {0.3, {80, 56}, 4, false, 1.0f, false, true, true},
      {0.3, {80, 56}, 4, false, 1.0f, false, false, true},
      {0.3, {80, 56}, 4, false, 0.5f, false, true, true},
      {0.3, {80, 56}, 4, false, 0.5f, false, false, true},
      {upright, {80, 56}, 4, false, 0.5f, false, true, true},
      {upright, {80, 56}, 4, false, 0.5f, false, false, true},
      {0.3, {0, 0}, 4, false, 1.0f, false, true},  // turning again
  };
  // The knob's centre at (100, 70) of the window, near the corner of a tile 100 x 72.
  const Coord2D at(100, 70);
  memo._knob.refresh_coord(at);
  plain._knob.refresh_coord(at);
  zolt_test::PixelBuffer memo_buf(Coord2D(100, 72));
  zolt_test::PixelBuffer plain_buf(Coord2D(100, 72));
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    for (LayeredKnob* k : {&memo, &plain}) {
      k->_knob.set_val_auto(s._val, 1);
      if (s._selected) {
        k->_knob.activate();
      } else {
        k->_knob.deactivate();
      }
      k->_knob.set_transparency(s._transparency);
      k->_knob.set_rotating_spot_flag(!s._upright_spot);
      if (s._new_frame) k->_knob.set_button_pic(0, k->_pic[0]);
    }
    zolt_test::fill_noise(memo_buf, s._seed);
    zolt_test::fill_noise(plain_buf, s._seed);
    const Rect tile(s._tile, s._tile + Coord2D(100, 72));
    direzi::Redraw plain_msg(plain_buf, tile);
    plain._knob.redraw(plain_msg);
    const int before = memo.nbr_draws();
    direzi::Redraw memo_msg(memo_buf, tile);
    memo._knob.redraw(memo_msg);
    EXPECT_EQ(memo.nbr_draws() != before, s._drawn);
    EXPECT_EQ(std::memcmp(memo_buf._pix_arr.data(), plain_buf._pix_arr.data(), memo_buf._pix_arr.size() * 4), 0);
  }
}

// The platform's dirty-rectangle list grows as it likes: here the window is the test back end,
// whose records have room reserved, so that only the knob's own work is counted.
TEST(KnobAllocTest, DragAttractionAndTicksAllocateNothing) {
  zolt_test::TestWindow tw;
  direzi::CtrlGroupItem root;
  tw.set_ctrl_group_root(root);
  root.refresh_coord(Coord2D(0, 0));
  Knob k;
  k.set_box(Rect(0, 0, 30, 30));
  zolt_test::RecListener l;
  l._user_arr.reserve(1000);
  k.set_listener(&l);
  root.push_back(k);
  ASSERT_EQ(tw.open(nullptr), 0);
  tw._invalid_arr.reserve(1000);
  tw._cleared_arr.reserve(10);
  for (const Coord2D at : {Coord2D(15, 15), Coord2D(28, 28)}) {  // body, then a corner
    tw.click(at, direzi::MouseMessage::MouseState_MAIN);
    const int id = k.use_behaviour().get_timer_id();
    ASSERT_GE(id, 0);
    zolt::test::AllocCounter count;
    for (int i = 0; i < 20; ++i) {
      direzi::MouseMove mv(Rect(0, 0, 0, 0), Coord2D(i % 3 - 1, -3));
      k.send_message(mv);
      tw.tick(id, 1000.0 + 0.03 * (i + 1));
    }
    tw.click(at, direzi::MouseMessage::MouseState_RELEASED);
    for (int i = 20; i < 40; ++i) tw.tick(id, 1000.0 + 0.03 * (i + 1));
    EXPECT_EQ(count.count(), 0);
    k.stop_user_action();
  }
  tw.close();
}

TEST_F(KnobTest, DestructorWithdrawsTimerAndCaptureAndIsSilentWhenIdle) {
  open();
  // A group of its own under the window, so that nothing else refers to the knob.
  direzi::CtrlGroupItem side;
  side.set_father(win);
  auto* k = new Knob;
  k->set_box(Rect(0, 0, 30, 30));
  side.push_back(*k);
  direzi::MouseClick down(Rect(5, 5, 5, 5), Coord2D(5, 5), direzi::MouseMessage::MouseState_MAIN,
                          direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
  k->send_message(down);
  const int id = k->use_behaviour().get_timer_id();
  ASSERT_GE(id, 0);
  EXPECT_EQ(win->get_mouse_capturer(), k);
  EXPECT_EQ(cg::get_cursor_hide_count(), 1);
  delete k;
  EXPECT_EQ(win->get_component_with_timer_id(id), nullptr);
  EXPECT_EQ(win->get_mouse_capturer(), nullptr);
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  // An idle knob outside any window sends nothing.
  { Knob idle; }
}

}  // namespace

namespace {

TEST(MouseSettingsTest, BadOrMissingValuesReadAsEndlessAndAreWrittenBack) {
  direzi::PersistentMouseSettings& s = direzi::PersistentMouseSettings::get_instance();
  const struct {
    const char* stored;  // null: no key
    int behaviour;
    const char* after;
  } cases[] = {{"1", 1, "1"}, {"0", 0, "0"}, {"2", 0, "0"}, {"x", 0, "0"}, {"1x", 0, "0"}, {"", 0, "0"}, {nullptr, 0, "0"}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string base = "Zolt Mouse Test " + std::to_string(n++);
    if (c.stored != nullptr) {
      sys::PersistentKeyList keys(base, false);
      keys.set_key("MouseCompatibility", c.stored);
    }
    s.set_base_path(base.c_str());
    s.forget_mouse_behaviour();
    EXPECT_EQ(s.get_mouse_behaviour(), c.behaviour) << base;
    sys::PersistentKeyList keys(base, false);
    std::string text;
    EXPECT_GE(keys.get_key("MouseCompatibility", text), 0);
    EXPECT_EQ(text, c.after) << base;
  }
  s.set_base_path("Zolt Werks");
  s.forget_mouse_behaviour();
}

}  // namespace

// A knob of part-transparent frames turned to values it was never shown at, the window redrawn
// after each: its frames go through the window buffer's memo, whose block for the knob's place
// was made at the first draw, so the turns allocate nothing; and each frame, shown again, looks
// as when it was first drawn.
TEST_F(KnobTest, TurningAKnobOfPartTransparentFramesAllocatesNothing) {
  constexpr int NBR_FRAMES = 8;
  knob.set_nbr_button_frames(NBR_FRAMES);
  for (int i = 0; i < NBR_FRAMES; ++i) {
    std::vector<std::uint32_t> px(30 * 30);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 30; ++x) {
        const int d2 = (x - 15) * (x - 15) + (y - 15) * (y - 15);
        const std::uint32_t a = d2 < 100 ? 255u : d2 < 225 ? std::uint32_t(480 - 2 * d2) & 0xFFu : 0u;
        px[std::size_t(y * 30 + x)] = (a << 24) | (std::uint32_t(0x102030 * (i + 1) + x * 7 + y) & 0xFFFFFFu);
      }
    }
    knob.set_button_pic(i, pics.make(skingen::make_alpha24(30, 30, px)));
  }
  set_background(0x405060);
  open();
  constexpr std::size_t AREA = 30 * 30;
  // The knob's pixels into a place made beforehand.
  const auto grab = [&](std::uint32_t* out) {
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) *out++ = pixel(100 + x, 50 + y);
  };
  const auto at_frame = [](int i) { return (0.5 + i) / NBR_FRAMES; };
  std::vector<std::uint32_t> first(AREA);
  std::vector<std::uint32_t> frames(AREA * NBR_FRAMES);
  std::vector<std::uint32_t> again(AREA);
  knob.set_val_auto(at_frame(0), 1);
  display();
  display();
  grab(first.data());
  zolt::test::AllocCounter count;
  for (int i = 1; i < NBR_FRAMES; ++i) {
    knob.set_val_auto(at_frame(i), 1);
    display();
    grab(frames.data() + AREA * std::size_t(i));
  }
  EXPECT_EQ(count.count(), 0);
  for (int i = 1; i < NBR_FRAMES; ++i) {
    knob.set_val_auto(at_frame(i), 1);
    display();
    grab(again.data());
    EXPECT_TRUE(std::equal(again.begin(), again.end(), frames.begin() + std::ptrdiff_t(AREA * std::size_t(i)))) << i;
    EXPECT_NE(again, first) << i;
  }
  knob.set_val_auto(at_frame(0), 1);
  display();
  grab(again.data());
  EXPECT_EQ(again, first);
}
