// The text field through the window server: clicks, drags, keys, typed text, the Edit menu and
// the pasteboard, the focus chain, the caret's blink and the sideways scrolling, on DejaVu Sans
// from the test bundle.
#include "zolt/pinst/WidgetTextField.h"

#include "zolt/kival/Application.h"
#include "zolt/kival/Data.h"
#include "zolt/kival/FontManager.h"
#include "MainThreadFonts.h"
#include "zolt/pinst/WidgetClickZone.h"

#include "WidgetFixture.h"
#include "WidgetPixels.h"
#include "../../../lib/zolt/kival/DejaVuFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zolt::pinst {
namespace {

using namespace test;
namespace drv = platform::carbon;

// Mac virtual key codes.
enum : UInt32 {
  Vk_C = 0x08,
  Vk_X = 0x07,
  Vk_V = 0x09,
  Vk_TAB = 0x30,
  Vk_BACKSPACE = 0x33,
  Vk_DELETE = 0x75,
  Vk_HOME = 0x73,
  Vk_END = 0x77,
  Vk_LEFT = 0x7B,
  Vk_RIGHT = 0x7C,
  Vk_DOWN = 0x7D,
  Vk_UP = 0x7E,
  Vk_RETURN = 0x24,
};

// A field whose editing frame's events are logged on their way to the widget.
class LoggedField : public WidgetTextField {
public:
  void log_events() {
    get_edit_frame()->listener = util::Delegate::make<LoggedField, FrameTextField::Event, &LoggedField::on_event>(*this);
  }
  void on_event(FrameTextField::Event& event) {
    kinds.push_back(event.kind);
    handle_frame_text_field_event(event);
  }
  uint32_t anchor() const { return get_edit_frame()->get_anchor_pos(); }
  uint32_t caret() const { return get_edit_frame()->get_caret_pos(); }

  std::vector<int> kinds;
};

class TextFieldTest : public WidgetTest {
protected:
  static void SetUpTestSuite() { register_main_thread_fonts(); }
  static void TearDownTestSuite() { release_fonts(); }
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(kival::test::have_fonts()) << "install fonts-dejavu-core (scripts/deps.txt)";
    _window_uptr = make_window(300, 100);
  }
  void TearDown() override { _window_uptr.reset(); }

  // As the engine makes one, shown in the shown window.
  void make_field(LoggedField& field, int x, int y, int width, const std::string& text) {
    bind(field);
    field.dress("file://nowhere/field", 4, 4, 2, 2, "DejaVuSans", 12);
    field.layout(x, y, width, 20);
    field.set_text(text);
    field.log_events();
    field.show();
    _window_uptr->show();
    _main.pump();
    settle();
  }
  WindowRef w() const { return sys(*_window_uptr); }
  void click(double x, double y, UInt32 clicks = 1) {
    drv::move_mouse_to(w(), x, y);
    drv::press_mouse(w(), kEventMouseButtonPrimary, 0, clicks);
    drv::release_mouse(w(), kEventMouseButtonPrimary);
    _main.pump();
  }
  void key(UInt32 code, UInt32 modifiers = 0, const std::string& chars = std::string()) {
    drv::press_key(w(), code, modifiers, chars);
    _main.pump();
  }
  static std::string pasteboard_text() {
    kival::Data data;
    kival::Application::use_instance().get_pasteboard(data);
    if (data.items.empty() || data.items.front().count("text/plain") == 0) {
      return "<none>";
    }
    const kival::Data::Bytes& b = data.items.front().at("text/plain");
    return std::string(b.begin(), b.end());
  }

  std::unique_ptr<WidgetWindow> _window_uptr;
};

TEST_F(TextFieldTest, FirstClickSelectsAllThenTheCaretGoesUnderThePointerAndADragExtends) {
  LoggedField field;
  make_field(field, 10, 10, 200, "Applications");
  EXPECT_FALSE(field.get_edit_frame()->is_editing());
  click(20, 20);
  EXPECT_TRUE(field.get_edit_frame()->is_editing());
  EXPECT_EQ(field.kinds, (std::vector<int> {5, 0, 5}));
  EXPECT_EQ(field.anchor(), 0u);
  EXPECT_EQ(field.caret(), 12u);
  settle();
  EXPECT_EQ(field.get_text_prim()->caret_pos.get_cur_val(), 0);
  EXPECT_EQ(field.get_text_prim()->selection_pos.get_cur_val(), 12);

  // A second press inside puts both ends under the pointer; a drag moves the caret end only.
  const float x4 = field.get_edit_frame()->get_caret_location(4);
  const float x9 = field.get_edit_frame()->get_caret_location(9);
  drv::move_mouse_to(w(), 10 + x4 + 0.5, 20);
  drv::press_mouse(w(), kEventMouseButtonPrimary);
  _main.pump();
  EXPECT_EQ(field.anchor(), 4u);
  EXPECT_EQ(field.caret(), 4u);
  drv::move_mouse_to(w(), 10 + x9 + 0.5, 20);
  _main.pump();
  EXPECT_EQ(field.anchor(), 4u);
  EXPECT_EQ(field.caret(), 9u);
  drv::release_mouse(w(), kEventMouseButtonPrimary);
  _main.pump();
  EXPECT_EQ(field.caret(), 9u);
  // A double click selects all again.
  click(20, 20, 2);
  EXPECT_EQ(field.anchor(), 0u);
  EXPECT_EQ(field.caret(), 12u);
}

// Each key from the selection 2 .. 5 of "abcdefgh" (anchor 2, caret 5).
TEST_F(TextFieldTest, KeysMoveTheCaretAndTheAnchor) {
  LoggedField field;
  make_field(field, 10, 10, 200, "abcdefgh");
  click(20, 20);
  const struct {
    const char* name_0;
    UInt32 code, modifiers;
    uint32_t anchor, caret;
    const char* text_0;
  } cases[] = {
      {"Left", Vk_LEFT, 0, 2, 2, "abcdefgh"},
      {"Right", Vk_RIGHT, 0, 5, 5, "abcdefgh"},
      {"Shift+Right", Vk_RIGHT, shiftKey, 2, 6, "abcdefgh"},
      {"Shift+Left", Vk_LEFT, shiftKey, 2, 4, "abcdefgh"},
      {"Home", Vk_HOME, 0, 0, 0, "abcdefgh"},
      {"Up", Vk_UP, 0, 0, 0, "abcdefgh"},
      {"Shift+Home", Vk_HOME, shiftKey, 2, 0, "abcdefgh"},
      {"End", Vk_END, 0, 8, 8, "abcdefgh"},
      {"Down", Vk_DOWN, 0, 8, 8, "abcdefgh"},
      {"Shift+End", Vk_END, shiftKey, 2, 8, "abcdefgh"},
      {"Backspace on the selection", Vk_BACKSPACE, 0, 2, 2, "abfgh"},
      {"Delete on the selection", Vk_DELETE, 0, 2, 2, "abfgh"},
      {"Return passes on", Vk_RETURN, 0, 2, 5, "abcdefgh"},
  };
  for (const auto& c : cases) {
    field.set_text("abcdefgh");
    key(Vk_HOME);
    key(Vk_RIGHT);
    key(Vk_RIGHT);
    for (int i = 0; i < 3; ++i) {
      key(Vk_RIGHT, shiftKey);
    }
    ASSERT_EQ(field.anchor(), 2u) << c.name_0;
    ASSERT_EQ(field.caret(), 5u) << c.name_0;
    key(c.code, c.modifiers);
    EXPECT_EQ(field.anchor(), c.anchor) << c.name_0;
    EXPECT_EQ(field.caret(), c.caret) << c.name_0;
    EXPECT_EQ(field.get_text(), c.text_0) << c.name_0;
  }
  // Backspace at 0 erases nothing but still reports a change of the text; Delete at the end too.
  for (UInt32 code : {Vk_BACKSPACE, Vk_DELETE}) {
    key(code == Vk_BACKSPACE ? Vk_HOME : Vk_END);
    field.kinds.clear();
    key(code);
    EXPECT_EQ(field.get_text(), "abcdefgh");
    EXPECT_EQ(field.kinds, (std::vector<int> {4})) << code;
  }
  key(Vk_END);
  key(Vk_BACKSPACE);
  key(Vk_HOME);
  key(Vk_DELETE);
  EXPECT_EQ(field.get_text(), "bcdefg");
}

TEST_F(TextFieldTest, TypedTextReplacesTheSelectionButNotWithCommandHeld) {
  LoggedField field;
  make_field(field, 10, 10, 200, "old");
  click(20, 20);
  drv::type_text(w(), "New ");
  _main.pump();
  EXPECT_EQ(field.get_text(), "New ");
  key(Vk_END, 0, "x");
  EXPECT_EQ(field.get_text(), "New x");
  // Command+B chooses nothing and types nothing.
  key(0x0B, cmdKey, "b");
  EXPECT_EQ(field.get_text(), "New x");
  EXPECT_EQ(field.caret(), 5u);
  settle();
  EXPECT_EQ(field.get_text_prim()->text.get_cur_val().get_utf8_str(), "New x");
}

// Copy and cut through the Edit menu's Command keys; paste only of "text/plain" data.
TEST_F(TextFieldTest, EditMenuCopiesCutsAndPastesThroughThePasteboard) {
  LoggedField field;
  make_field(field, 10, 10, 200, "\xC3\xA9" "a");  // é then a: two characters, three bytes
  kival::Data none;
  kival::Application::use_instance().set_pasteboard(none);
  key(Vk_C, cmdKey);
  EXPECT_EQ(pasteboard_text(), "<none>") << "not editing: the menu item does nothing here";
  click(20, 20);
  ASSERT_EQ(field.caret(), 2u);
  key(Vk_C, cmdKey);
  EXPECT_EQ(pasteboard_text(), "\xC3\xA9" "a");
  EXPECT_EQ(field.get_text(), "\xC3\xA9" "a");
  // Nothing selected: copy leaves the pasteboard alone.
  key(Vk_END);
  kival::Data other;
  other.items.push_back({{"public.file-url", {'f'}}});
  kival::Application::use_instance().set_pasteboard(other);
  key(Vk_C, cmdKey);
  EXPECT_EQ(pasteboard_text(), "<none>");
  key(Vk_V, cmdKey);
  EXPECT_EQ(field.get_text(), "\xC3\xA9" "a") << "no text/plain: nothing pasted";
  // Cut of the first character, then paste it at the end.
  key(Vk_HOME);
  key(Vk_RIGHT, shiftKey);
  key(Vk_X, cmdKey);
  EXPECT_EQ(pasteboard_text(), "\xC3\xA9");
  EXPECT_EQ(field.get_text(), "a");
  key(Vk_END);
  key(Vk_V, cmdKey);
  EXPECT_EQ(field.get_text(), "a\xC3\xA9");
  EXPECT_EQ(field.caret(), 2u);
}

// Tab ends the editing in the first field (3, 7, 1) and begins it in the next one with all its
// text selected; Shift+Tab goes back.
TEST_F(TextFieldTest, TabWalksTheFocusChain) {
  LoggedField first;
  LoggedField second;
  make_field(first, 10, 10, 120, "first");
  make_field(second, 10, 50, 120, "second");
  first.bind_next_keyboard_focus(second);
  click(20, 20);
  ASSERT_TRUE(first.get_edit_frame()->is_editing());
  first.kinds.clear();
  key(Vk_TAB);
  EXPECT_FALSE(first.get_edit_frame()->is_editing());
  ASSERT_GE(first.kinds.size(), 3u);
  EXPECT_EQ(std::vector<int>(first.kinds.end() - 3, first.kinds.end()), (std::vector<int> {3, 7, 1}));
  EXPECT_TRUE(second.get_edit_frame()->is_editing());
  EXPECT_EQ(second.anchor(), 0u);
  EXPECT_EQ(second.caret(), 6u);
  drv::type_text(w(), "2");
  _main.pump();
  EXPECT_EQ(second.get_text(), "2");
  EXPECT_EQ(first.get_text(), "first");
  key(Vk_TAB, shiftKey);
  EXPECT_TRUE(first.get_edit_frame()->is_editing());
  EXPECT_FALSE(second.get_edit_frame()->is_editing());
  EXPECT_EQ(first.caret(), 5u);
}

// A press outside ends the editing, hides the caret and reaches what lies below, beside the
// field too (its editing frame is far wider than the field).
TEST_F(TextFieldTest, APressOutsideEndsEditingAndReachesTheWidgetBelow) {
  std::vector<int> signals;
  _engine.set_signal_listener([&](int ref) { signals.push_back(ref); });
  WidgetClickZone zone;
  bind(zone);
  zone.layout(150, 5, 100, 30);
  zone.show();
  LoggedField field;
  make_field(field, 10, 10, 100, "text");
  for (double x : {200.0, 40.0}) {
    click(20, 20);
    ASSERT_TRUE(field.get_edit_frame()->is_editing());
    settle();
    field.kinds.clear();
    click(x, x > 100 ? 20 : 80);
    EXPECT_FALSE(field.get_edit_frame()->is_editing()) << x;
    ASSERT_GE(field.kinds.size(), 3u);
    EXPECT_EQ(std::vector<int>(field.kinds.end() - 3, field.kinds.end()), (std::vector<int> {3, 7, 1})) << x;
    settle();
    EXPECT_FLOAT_EQ(field.get_text_prim()->caret_color.a.get_cur_val(), 0.f) << x;
  }
  EXPECT_EQ(signals, (std::vector<int> {zone.get_ref()}));
}

// Shown for half a second, hidden for half a second, from the start of the editing.
TEST_F(TextFieldTest, TheCaretBlinksWhileEditing) {
  LoggedField field;
  make_field(field, 10, 10, 200, "abc");
  const kivak::TextField& text = *field.get_text_prim();
  EXPECT_FLOAT_EQ(text.caret_color.a.get_cur_val(), 0.f);
  EXPECT_FLOAT_EQ(text.origin.x.get_cur_val(), 3.f);
  EXPECT_FLOAT_EQ(text.origin.y.get_cur_val(), 2.f);
  const kival::Color sel = text.selection_color.get_cur_value();
  EXPECT_FLOAT_EQ(sel.a, 1.f);
  EXPECT_FLOAT_EQ(sel.r, 1.f);
  EXPECT_NEAR(sel.g, 213.f / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(sel.b, 0.f);
  const double t0 = _time;
  click(20, 20);
  const struct {
    double at;
    float alpha;
  } blink[] = {{0.05, 1}, {0.45, 1}, {0.55, 0}, {0.95, 0}, {1.05, 1}, {1.6, 0}, {10.2, 1}};
  for (const auto& b : blink) {
    kivak::test::frame(t0 + b.at);
    EXPECT_FLOAT_EQ(text.caret_color.a.get_cur_val(), b.alpha) << b.at;
    EXPECT_FLOAT_EQ(text.caret_color.r.get_cur_val(), 0.f) << b.at;
  }
}

// 60 characters in a field of 100: End puts the caret at the right edge, Home back at the left;
// a text that fits never moves.
TEST_F(TextFieldTest, TheTextScrollsToKeepTheCaretInside) {
  LoggedField field;
  make_field(field, 10, 10, 100, std::string(60, 'w'));
  FrameTextField& edit = *field.get_edit_frame();
  const float width = edit.get_text_width();
  ASSERT_GT(width, 300.f);
  click(20, 20);
  const struct {
    UInt32 code;
    float offset;
  } steps[] = {{Vk_HOME, 0.f}, {Vk_END, 100.f - width}, {Vk_LEFT, 100.f - width}, {Vk_HOME, 0.f}, {Vk_END, 100.f - width}};
  for (const auto& st : steps) {
    key(st.code);
    settle();
    EXPECT_FLOAT_EQ(edit.get_origin().x, st.offset) << st.code;
    EXPECT_FLOAT_EQ(field.get_text_prim()->origin.x.get_cur_val(), st.offset + 3.f) << st.code;
  }
  // From the end, Left until the caret passes the visible start: it then sits at the left edge.
  const float start = -(100.f - width);
  uint32_t pos = 60;
  while (edit.get_caret_location(pos) >= start) {
    key(Vk_LEFT);
    --pos;
  }
  EXPECT_FLOAT_EQ(edit.get_origin().x, -edit.get_caret_location(pos));
  field.set_text("short");
  key(Vk_END);
  EXPECT_FLOAT_EQ(edit.get_origin().x, 0.f);
  key(Vk_HOME);
  EXPECT_FLOAT_EQ(edit.get_origin().x, 0.f);
}

// On the pixels: the text in black from the offset (3, 2) on, the whole of it behind the
// selection colour after the first click, and no selection colour once editing ended.
TEST_F(TextFieldTest, TheSelectionIsDrawnInItsColourBehindTheText) {
  ZOLT_PINST_SKIP_WITHOUT_PIXELS();
  LoggedField field;
  make_field(field, 10, 10, 200, "Applications");
  const auto count = [&](bool selection_flag) {
    settle();
    kival::Bitmap bm;
    draw_pixels(bm, *field.get_root(), 240, 40, &kival::FontManager::use_instance().get_font("DejaVuSans", 12));
    int n = 0;
    int left = 1000;
    for (unsigned long y = 0; y < bm.get_height(); ++y) {
      for (unsigned long x = 0; x < bm.get_width(); ++x) {
        const uint32_t px = bm(x, y);
        const unsigned a = px >> 24, r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        const bool yellow = a > 250 && r > 250 && g > 200 && g < 225 && b < 10;
        const bool ink = a > 200 && r < 60 && g < 60 && b < 60;
        if (selection_flag ? yellow : ink) {
          ++n;
          left = std::min(left, int(x));
        }
      }
    }
    return std::make_pair(n, left);
  };
  const auto [ink, ink_left] = count(false);
  EXPECT_GT(ink, 50);
  EXPECT_GE(ink_left, 13);
  EXPECT_LE(ink_left, 15);
  EXPECT_EQ(count(true).first, 0);
  click(20, 20);
  const auto [yellow, yellow_left] = count(true);
  EXPECT_GT(float(yellow), 0.5f * field.get_edit_frame()->get_text_width() * 10) << "behind the whole text";
  EXPECT_EQ(yellow_left, 13);
  click(20, 80);
  EXPECT_EQ(count(true).first, 0);
}

TEST_F(TextFieldTest, AFieldOutlivingItsWindowTouchesNothingOfIt) {
  LoggedField field;
  make_field(field, 10, 10, 100, "text");
  LoggedField next;
  make_field(next, 10, 50, 100, "next");
  click(20, 20);
  _window_uptr.reset();
  settle();
  EXPECT_EQ(field.get_edit_frame(), nullptr);
  EXPECT_EQ(field.get_text_prim(), nullptr);
  field.layout(1, 2, 3, 4);
  field.set_text("later");
  field.dress("file://nowhere/x", 1, 1, 1, 1, "DejaVuSans", 12);
  field.show();
  field.bind_next_keyboard_focus(next);
  EXPECT_EQ(field.get_text(), "text");
  EXPECT_TRUE(kivak::test::list_atoms().empty());
}

}  // namespace
}  // namespace zolt::pinst
