// The script widgets on the offscreen window server: windows placed on the 1440 x 900 main
// screen with their Edit menus, widgets without a window or outliving theirs, and the mouse
// injected as the user gives it.
#include "zolt/kiva/widget/BundleView.h"
#include "zolt/kival/Window.h"
#include "zolt/kivak/RectFilled.h"
#include "zolt/pinst/Engine.h"
#include "zolt/kivak/GraphicContext.h"
#include "zolt/pinst/WidgetButton.h"
#include "zolt/pinst/WidgetClickZone.h"
#include "zolt/pinst/WidgetImage.h"
#include "zolt/pinst/WidgetLabel.h"
#include "zolt/pinst/WidgetWindow.h"

#include "WidgetFixture.h"
#include "../../../lib/zolt/kival/PngFixtures.h"
#include "../../../lib/zolt/kival/RecordingContext.h"

#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/carbon/hitoolbox/Menus.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

namespace zolt::pinst {
namespace {

using namespace test;
namespace drv = platform::carbon;
using kivak::test::list_atoms;
using kivak::test::replay;

// The expected corner is half the difference between screen and content size on each axis: (1440 -
// 800) / 2 = 320 and (900 - 600) / 2 = 150. A window wider than the screen is not pushed back to
// its left edge, so 1600 gives (1440 - 1600) / 2 = -80. The height 101 rounds as the width does:
// 399.5 becomes 400.
TEST_F(WidgetTest, WindowIsCentredOnTheMainScreenAndHiddenUntilShown) {
  const struct {
    int width, height, x, y;
  } cases[] = {
      {800, 600, 320, 150},
      {1600, 600, -80, 150},  // wider than the screen
      {201, 101, 620, 400},   // (1440 - 201) / 2 = 619.5 rounds up
  };
  for (const auto& c : cases) {
    std::unique_ptr<WidgetWindow> window_uptr = make_window(c.width, c.height);
    ::Rect r {};
    // The content region is measured, so no title bar or border enters the numbers. A failed call
    // stops the test here, since r would not hold the window's bounds.
    ASSERT_EQ(GetWindowBounds(sys(*window_uptr), kWindowContentRgn, &r), noErr);
    EXPECT_EQ(r.left, c.x) << c.width;
    EXPECT_EQ(r.top, c.y) << c.width;
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    EXPECT_FALSE(IsWindowVisible(sys(*window_uptr)));
    window_uptr->show();
    EXPECT_TRUE(IsWindowVisible(sys(*window_uptr)));
  }
}

// Menus are counted against the number found at the start, so an Edit menu already in the bar does
// not disturb the result. Releasing the first window must leave the count at two more.
TEST_F(WidgetTest, EachWindowAddsAnEditMenuThatOutlivesIt) {
  const int before = count_edit_menus();
  std::unique_ptr<WidgetWindow> first_uptr = make_window(800, 600);
  std::unique_ptr<WidgetWindow> second_uptr = make_window(800, 600);
  EXPECT_EQ(count_edit_menus(), before + 2);
  first_uptr.reset();
  EXPECT_EQ(count_edit_menus(), before + 2);

  // The record is kept in a local because edit refers into it. The newest menu is taken to be the
  // last one, and the check for an empty bar has to come before back().
  const drv::MenuBarRecord bar = drv::menu_bar();
  ASSERT_FALSE(bar.menus.empty());
  const drv::MenuRecord& edit = bar.menus.back();
  EXPECT_EQ(edit.title, "Edit");
  const struct {
    const char* title_0;
    UInt16 key;
  } items[] = {{"Cut", 'X'}, {"Copy", 'C'}, {"Paste", 'V'}, {"Select All", 'A'}};
  // A different number of items ends the test here, before the loop indexes both lists with the
  // same i.
  ASSERT_EQ(edit.items.size(), std::size(items));
  for (size_t i = 0; i < std::size(items); ++i) {
    EXPECT_EQ(edit.items[i].title, items[i].title_0);
    EXPECT_TRUE(edit.items[i].has_command_key) << i;
    EXPECT_EQ(edit.items[i].key, items[i].key) << i;
    EXPECT_EQ(edit.items[i].modifiers, 0) << i << ": Command alone";
  }
}

// Showing sends what was recorded: the background and the widgets made before are in the
// scene when the window comes up.
TEST_F(WidgetTest, ShowSendsTheBackgroundAndEarlierWidgets) {
  std::unique_ptr<WidgetWindow> window_uptr = make_window(800, 600);
  WidgetPatch patch;
  bind(patch);
  kivak::PrimitiveContainer& slot = *window_uptr->get_bundle_view()->get_slot_layer(0);
  // There is no replay() between this call and the checks: show() itself has to send what was
  // recorded, or the list would not be empty and the slot would lack its children.
  window_uptr->show();
  EXPECT_TRUE(list_atoms().empty());
  // The two children are the window's background and the patch's rectangle.
  ASSERT_EQ(slot.get_children().size(), 2u);
  ASSERT_NE(patch.get_patch(), nullptr);
  EXPECT_EQ(patch.get_patch()->get_parents().size(), 1u);
}

// Without a current window the patch gets no slot layer in do_bind(), so it creates no rectangle,
// and move() then finds nothing to change.
TEST_F(WidgetTest, WithoutAWindowAWidgetMakesNothing) {
  // Never a window, then one released: the engine has none current either way.
  for (bool had_window : {false, true}) {
    if (had_window) {
      std::unique_ptr<WidgetWindow> window_uptr = make_window(800, 600);
      EXPECT_EQ(_engine.get_current_window(), window_uptr.get());
    }
    // Sends whatever making and releasing the window recorded, so that the empty list checked at
    // the end of the pass speaks for the patch alone.
    replay();
    EXPECT_EQ(_engine.get_current_window(), nullptr) << had_window;
    WidgetPatch patch;
    bind(patch);
    patch.move(10);
    EXPECT_EQ(patch.get_window(), nullptr);
    EXPECT_EQ(patch.get_patch(), nullptr);
    EXPECT_TRUE(list_atoms().empty()) << had_window;
  }
}

// A released window that was not the current one leaves the current one alone.
TEST_F(WidgetTest, ReleasingAnOlderWindowKeepsTheCurrentOne) {
  std::unique_ptr<WidgetWindow> first_uptr = make_window(800, 600);
  std::unique_ptr<WidgetWindow> second_uptr = make_window(800, 600);
  // The second window became current when it was made. Releasing the first may clear the engine's
  // current window only if it is that very window, which it no longer is.
  first_uptr.reset();
  EXPECT_EQ(_engine.get_current_window(), second_uptr.get());
}

TEST_F(WidgetTest, WidgetsOutlivingTheirWindowLetGoOfIt) {
  // The patch is made outside the window's block to outlive it, and held by pointer so that its
  // destruction can be checked before the test ends.
  auto patch_uptr = std::make_unique<WidgetPatch>();
  {
    std::unique_ptr<WidgetWindow> window_uptr = make_window(800, 600);
    bind(*patch_uptr);
    replay();
    ASSERT_NE(patch_uptr->get_patch(), nullptr);
    EXPECT_EQ(patch_uptr->get_window(), window_uptr.get());
  }
  // Sends what the window's release recorded. From here to the last check nothing is replayed, so
  // a change recorded by move() or by the patch's destructor would still be in the list.
  replay();
  EXPECT_EQ(patch_uptr->get_window(), nullptr);
  EXPECT_EQ(patch_uptr->get_patch(), nullptr);
  patch_uptr->move(5);
  patch_uptr.reset();
  EXPECT_TRUE(list_atoms().empty());
}


// A missing picture shows nothing, a good one shows at the widget's place, and one that cannot
// be read or decoded leaves the picture shown before.
TEST_F(WidgetTest, ImageKeepsItsPictureWhenTheNextCannotBeRead) {
  const std::string dir = zolt::test::make_temp_dir("widget");
  write_file(dir + "/good.png", kival::test::encode_rgba(3, 2, std::vector<uint32_t>(6, 0xFF102030u)));
  write_file(dir + "/junk.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
  write_file(dir + "/empty.png", {});
  std::unique_ptr<WidgetWindow> window_uptr = make_window(200, 100);
  WidgetImage image;
  bind(image);
  image.layout(5, 7);
  const struct {
    const char* name_0;
    unsigned long width, height;
  } steps[] = {
      {"missing", 0, 0}, {"good", 3, 2}, {"junk", 3, 2}, {"empty", 3, 2}, {"missing", 3, 2},
  };
  // The steps share one widget and their order matters: the first "missing" gives 0 x 0 because no
  // picture came before it, while the last one gives 3 x 2 because the good picture is kept.
  for (const auto& st : steps) {
    // The path is given without ".png"; the widget finds good.png from "good".
    image.dress("file://" + dir + "/" + st.name_0);
    settle();
    const kival::Bitmap& shown = image.get_picture()->bitmap.bitmap;
    EXPECT_EQ(shown.get_width(), st.width) << st.name_0;
    EXPECT_EQ(shown.get_height(), st.height) << st.name_0;
  }
  // The picture was written as 0xFF102030, so the top byte is the alpha, 0x10 the next and 0x30
  // the lowest. The two differ, so swapped channels would fail here; each may be off by 1.
  const uint32_t px = image.get_picture()->bitmap.bitmap.data()[0];
  EXPECT_EQ(px >> 24, 0xFFu);
  EXPECT_NEAR(double((px >> 16) & 0xFF), 0x10, 1);
  EXPECT_NEAR(double(px & 0xFF), 0x30, 1);
  EXPECT_FLOAT_EQ(image.get_picture()->origin.x.get_cur_val(), 5);
  EXPECT_FLOAT_EQ(image.get_picture()->origin.y.get_cur_val(), 7);
  // The picture is already loaded and placed, yet it stays invisible until show() and the frame
  // after it.
  EXPECT_FALSE(image.get_picture()->visibility.get_cur_val());
  image.show();
  settle();
  EXPECT_TRUE(image.get_picture()->visibility.get_cur_val());
}

// Through the window server: a zone signals only for a press and a release both inside it,
// and not before it is shown.
TEST_F(WidgetTest, ClickZoneSignalsForPressAndReleaseInside) {
  std::vector<int> signals;
  _engine.set_signal_listener([&](int ref) { signals.push_back(ref); });
  std::unique_ptr<WidgetWindow> window_uptr = make_window(200, 100);
  WidgetClickZone zone;
  bind(zone);
  // The zone covers x 20 to 70 and y 10 to 50. Of the points below, (30, 20) and (60, 45) lie
  // inside, (100, 20) is past the right edge and (10, 20) before the left one.
  zone.layout(20, 10, 50, 40);
  window_uptr->show();
  _main.pump();
  const WindowRef w = sys(*window_uptr);
  const struct {
    const char* name_0;
    bool shown;
    double press_x, press_y, release_x, release_y;
    size_t signals;
  } cases[] = {
      {"inactive", false, 30, 20, 30, 20, 0},
      {"inside", true, 30, 20, 60, 45, 1},
      {"released outside", true, 30, 20, 100, 20, 0},
      {"pressed outside", true, 10, 20, 30, 20, 0},
  };
  for (const auto& c : cases) {
    if (c.shown) {
      // Nothing hides the zone again, so the inactive case has to stay first in the table.
      zone.show();
    }
    // Clearing here makes the expected counts those of one case, not a running total.
    signals.clear();
    drv::move_mouse_to(w, c.press_x, c.press_y);
    drv::press_mouse(w, kEventMouseButtonPrimary);
    drv::move_mouse_to(w, c.release_x, c.release_y);
    drv::release_mouse(w, kEventMouseButtonPrimary);
    _main.pump();
    EXPECT_EQ(signals.size(), c.signals) << c.name_0;
    if (!signals.empty()) {
      EXPECT_EQ(signals[0], zone.get_ref()) << c.name_0;
    }
    // Parks the pointer outside the zone, so that the next case starts from there.
    drv::move_mouse_to(w, 190, 90);
  }
}

TEST_F(WidgetTest, LabelHoldsItsTextInItsClippedRectangle) {
  std::unique_ptr<WidgetWindow> window_uptr = make_window(200, 100);
  WidgetLabel label;
  bind(label);
  label.dress("DejaVuSans", 12);
  label.layout(10, 20, 60, 16);
  label.set_text("Destination \xC3\xA9");  // é is one character
  settle();
  // Characters are counted, not bytes: "Destination" is 11, the space makes 12 and the accented
  // letter 13, though the UTF-8 text is 14 bytes long.
  EXPECT_EQ(label.use_scripture().size(), 13u);
  kivak::LayerClip& clip = *label.get_clip();
  EXPECT_FLOAT_EQ(clip.clip_size.width.get_cur_val(), 60);
  EXPECT_FLOAT_EQ(clip.clip_size.height.get_cur_val(), 16);
  EXPECT_FLOAT_EQ(clip.origin.x.get_cur_val(), 10);
  ASSERT_EQ(clip.get_children().size(), 1u);
  // Visibility is held by the clip layer, so showing the label means showing the clip with the
  // text inside it.
  EXPECT_FALSE(clip.visibility.get_cur_val());
  label.show();
  settle();
  EXPECT_TRUE(clip.visibility.get_cur_val());
}

// Pictures of different sizes for the clickable widgets: the largest box is 12 x 8.
class ClickPictureTest : public WidgetTest {
protected:
  ClickPictureTest() : _dir(zolt::test::make_temp_dir("click")) {
    _signal_arr.reserve(8);
    _engine.set_signal_listener([this](int ref) { _signal_arr.push_back(ref); });
    // A widget attaches to the window that is current when it is bound, so this one has to exist
    // before a test binds its widgets.
    _window_uptr = make_window(200, 100);
  }
  // The pictures of the path with these suffixes, each w x h of one colour.
  std::string write_pictures(const char* stem_0, std::initializer_list<std::tuple<const char*, int, int>> pictures) {
    for (const auto& [suffix_0, w, h] : pictures) {
      write_file(_dir + "/" + stem_0 + suffix_0, kival::test::encode_rgba(w, h, std::vector<uint32_t>(size_t(w * h), 0xFF808080u)));
    }
    // The stem is returned without a suffix, because the widgets add their own: for "b" the files
    // are b.off.png and b.on.png and the path ends in "/b".
    return "file://" + _dir + "/" + stem_0;
  }
  WindowRef w() const { return sys(*_window_uptr); }
  void show_window() {
    _window_uptr->show();
    _main.pump();
  }
  // Leaves the mouse button down and, unlike release_at(), does not run the main loop. Each press
  // needs a release_at() after it, or the next step starts with the button held.
  void press_at(double x, double y) {
    drv::move_mouse_to(w(), x, y);
    drv::press_mouse(w(), kEventMouseButtonPrimary);
  }
  void release_at(double x, double y) {
    drv::move_mouse_to(w(), x, y);
    drv::release_mouse(w(), kEventMouseButtonPrimary);
    _main.pump();
  }

  std::string _dir;
  std::vector<int> _signal_arr;
  std::unique_ptr<WidgetWindow> _window_uptr;
};

// The mouse as the user moves it, from outside: the state after each step and the signals.
TEST_F(ClickPictureTest, ButtonFollowsTheMouseAndSignalsOnceOnRelease) {
  WidgetButton button;
  bind(button);
  button.dress(write_pictures("b", {{".off.png", 10, 8}, {".on.png", 12, 6}}));
  // The clickable box takes the larger width and the larger height of the pictures, 12 x 8, so it
  // covers x 20 to 32 and y 10 to 18. The corner point (31, 17) is 11 across and 7 down in it:
  // outside both pictures, inside the box.
  button.layout(20, 10);
  button.show();
  show_window();
  // Each step starts from the state the one before left, and the signal counts add up over the
  // whole table. Leaving with the button held shows the off picture, but coming back restores the
  // pressed state, and the release inside still signals.
  const struct {
    const char* name_0;
    int action;  // 0 move, 1 press, 2 release
    double x, y;
    PrimButton::State state;
    size_t signals;
  } steps[] = {
      {"in", 0, 25, 15, PrimButton::State_OVER, 0},
      {"pressed", 1, 25, 15, PrimButton::State_ON, 0},
      {"dragged out", 0, 100, 50, PrimButton::State_OFF, 0},
      {"dragged back", 0, 25, 15, PrimButton::State_ON, 0},
      {"released inside", 2, 25, 15, PrimButton::State_OVER, 1},
      {"out", 0, 100, 50, PrimButton::State_OFF, 1},
      // In the largest box only: past the off picture's width, below the on picture's height.
      {"pressed at the corner", 1, 31, 17, PrimButton::State_ON, 1},
      {"released at the corner", 2, 31, 17, PrimButton::State_OVER, 2},
      {"pressed again", 1, 31, 17, PrimButton::State_ON, 2},
      {"released outside", 2, 100, 50, PrimButton::State_OFF, 2},
  };
  for (const auto& st : steps) {
    if (st.action == 1) {
      press_at(st.x, st.y);
    } else if (st.action == 2) {
      release_at(st.x, st.y);
    } else {
      drv::move_mouse_to(w(), st.x, st.y);
    }
    // The events have to be handled before the frame is stepped: they assign the new state, and
    // get_cur_val() shows it only after the animator's tick.
    _main.pump();
    settle();
    EXPECT_EQ(button.get_prim()->state.get_cur_val(), st.state) << st.name_0;
    EXPECT_EQ(_signal_arr.size(), st.signals) << st.name_0;
  }
  EXPECT_FLOAT_EQ(button.get_frame()->get_bounds().width, 12);
  EXPECT_FLOAT_EQ(button.get_frame()->get_bounds().height, 8);
  ASSERT_FALSE(_signal_arr.empty());
  EXPECT_EQ(_signal_arr[0], button.get_ref());
}

// Without ".over.png" the pointer over the button draws nothing; the normal state draws the
// off picture in its size at the origin.
TEST_F(ClickPictureTest, ButtonDrawsNothingOverAMissingOverPicture) {
  WidgetButton button;
  bind(button);
  button.dress(write_pictures("m", {{".off.png", 10, 8}, {".on.png", 12, 6}}));
  button.layout(20, 10);
  const struct {
    PrimButton::State state;
    size_t draws;
    float width;
  } cases[] = {{PrimButton::State_OVER, 0, 0}, {PrimButton::State_OFF, 1, 10}, {PrimButton::State_ON, 1, 12}};
  for (const auto& c : cases) {
    // The state is set on the primitive itself, without the mouse, and needs a frame before
    // display() can see it.
    button.get_prim()->state.assign(c.state);
    settle();
    kival::test::RecordingContext rec(kiva::Size(200, 100));
    rec.set_clip_rect(kiva::Rect(0, 0, 200, 100));
    kivak::GraphicContext gc(rec);
    button.get_prim()->display(gc);
    size_t draws = 0;
    for (const auto& call : rec.calls) {
      // Each picture is drawn in its own size and not stretched to the common 12 x 8 box: 10 wide
      // when off, 12 when on.
      if (call.what == "draw") {
        ++draws;
        EXPECT_FLOAT_EQ(call.dst.origin.x, 20) << c.state;
        EXPECT_FLOAT_EQ(call.dst.size.width, c.width) << c.state;
      }
    }
    EXPECT_EQ(draws, c.draws) << c.state;
  }
}

// Two clicks end where they began; set then a click leaves it off; set itself signals nothing.
TEST_F(ClickPictureTest, FlipFlopClickedTwiceEndsAsItBegan) {
  const struct {
    const char* name_0;
    bool set_first;
    int clicks;
    bool on;
  } cases[] = {
      {"one click", false, 1, true},
      {"two clicks", false, 2, false},
      {"set, then a click", true, 1, false},
  };
  // All four pictures have the same size, so the point (25, 15) is inside the widget in each of
  // its states.
  const std::string path = write_pictures("f", {{".on.png", 10, 8}, {".on.over.png", 10, 8}, {".off.png", 10, 8}, {".off.over.png", 10, 8}});
  show_window();
  for (const auto& c : cases) {
    WidgetFlipFlop flip;
    bind(flip);
    flip.dress(path);
    flip.layout(20, 10);
    flip.show();
    // The count starts afresh for each case. In the last one a signal sent by set() would make two
    // where one click allows one.
    _signal_arr.clear();
    if (c.set_first) {
      flip.set(true);
    }
    for (int i = 0; i < c.clicks; ++i) {
      press_at(25, 15);
      settle();
      // The press changes what is drawn, while is_on() follows on the release. Over two clicks the
      // picture shows on, then off, and is_on() becomes true, then false.
      EXPECT_EQ(flip.get_prim()->on_flag.get_cur_val(), !flip.is_on()) << c.name_0 << ": pressed shows the next state";
      release_at(25, 15);
    }
    settle();
    EXPECT_EQ(flip.is_on(), c.on) << c.name_0;
    EXPECT_EQ(flip.get_prim()->on_flag.get_cur_val(), c.on) << c.name_0;
    // The pointer still rests at (25, 15) after the release, so the rollover picture stays.
    EXPECT_TRUE(flip.get_prim()->rollover.get_cur_val()) << c.name_0;
    EXPECT_EQ(_signal_arr.size(), size_t(c.clicks)) << c.name_0;
    // Takes the pointer off the widget before it is destroyed, so that the next one is not made
    // under it.
    drv::move_mouse_to(w(), 190, 90);
    _main.pump();
  }
}

// Every kind of widget outliving its window: what it had there is let go, and its later changes
// and its end record nothing.
TEST_F(ClickPictureTest, EveryWidgetOutlivingItsWindowTouchesNothingOfIt) {
  const std::string path = write_pictures("o", {{".png", 4, 4}, {".off.png", 4, 4}, {".on.png", 4, 4}});
  // One kind of widget: make() binds it while its window is alive, and change() alters it once the
  // window is gone. The cast in change() is valid because it is handed only what the make() of the
  // same entry returned.
  struct Kind {
    const char* name_0;
    std::function<std::unique_ptr<WidgetBase>()> make;
    std::function<void(WidgetBase&)> change;
  };
  const Kind kinds[] = {
      {"image",
       [&] {
         auto w = std::make_unique<WidgetImage>();
         bind(*w);
         w->dress(path);
         return std::unique_ptr<WidgetBase>(std::move(w));
       },
       [&](WidgetBase& w) {
         auto& image = static_cast<WidgetImage&>(w);
         image.dress(path);
         image.layout(1, 2);
         EXPECT_EQ(image.get_picture(), nullptr);
       }},
      {"click zone",
       [&] {
         auto w = std::make_unique<WidgetClickZone>();
         bind(*w);
         return std::unique_ptr<WidgetBase>(std::move(w));
       },
       [](WidgetBase& w) {
         auto& zone = static_cast<WidgetClickZone&>(w);
         zone.layout(1, 2, 3, 4);
         EXPECT_EQ(zone.get_zone(), nullptr);
       }},
      {"label",
       [&] {
         auto w = std::make_unique<WidgetLabel>();
         bind(*w);
         w->set_text("Welcome");
         return std::unique_ptr<WidgetBase>(std::move(w));
       },
       [](WidgetBase& w) {
         auto& label = static_cast<WidgetLabel&>(w);
         label.layout(1, 2, 3, 4);
         label.set_text("Goodbye");
         EXPECT_EQ(label.get_clip(), nullptr);
       }},
      {"button",
       [&] {
         auto w = std::make_unique<WidgetButton>();
         bind(*w);
         w->dress(path);
         return std::unique_ptr<WidgetBase>(std::move(w));
       },
       [&](WidgetBase& w) {
         auto& button = static_cast<WidgetButton&>(w);
         button.dress(path);
         button.layout(1, 2);
         EXPECT_EQ(button.get_prim(), nullptr);
         EXPECT_EQ(button.get_frame(), nullptr);
       }},
      {"flip-flop",
       [&] {
         auto w = std::make_unique<WidgetFlipFlop>();
         bind(*w);
         return std::unique_ptr<WidgetBase>(std::move(w));
       },
       [](WidgetBase& w) {
         auto& flip = static_cast<WidgetFlipFlop&>(w);
         flip.set(true);
         flip.layout(1, 2);
         // The on state lives in the widget and not in its primitive, so set() still takes effect
         // when there is nothing left to draw.
         EXPECT_TRUE(flip.is_on());
         EXPECT_EQ(flip.get_prim(), nullptr);
       }},
  };
  for (const Kind& k : kinds) {
    // A window of its own for each kind, which becomes the current one in place of the fixture's;
    // the widget made next therefore binds to it, as the check below confirms.
    std::unique_ptr<WidgetWindow> window_uptr = make_window(200, 100);
    std::unique_ptr<WidgetBase> widget_uptr = k.make();
    // Sends what the binding recorded while the window still exists, so that its release is tested
    // on a widget that is really in the scene.
    settle();
    ASSERT_EQ(widget_uptr->get_window(), window_uptr.get()) << k.name_0;
    window_uptr.reset();
    // Sends what the release recorded. No frame follows in this pass, so anything that the change,
    // show() or the widget's destructor records is still in the list when it is checked.
    settle();
    EXPECT_EQ(widget_uptr->get_window(), nullptr) << k.name_0;
    k.change(*widget_uptr);
    widget_uptr->show();
    widget_uptr.reset();
    EXPECT_TRUE(list_atoms().empty()) << k.name_0;
  }
  _window_uptr.reset();
}

}  // namespace
}  // namespace zolt::pinst
