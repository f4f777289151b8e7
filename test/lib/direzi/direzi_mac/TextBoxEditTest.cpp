// A text box edited through the Cocoa window's line editor, events coming from the offscreen
// window server.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "direzi/ApicFile.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/DefaultEventListener.h"
#include "direzi/FontFactory.h"
#include "direzi/FontInterface.h"
#include "direzi/TextBox.h"
#include "direzi/direzi_mac/TextLineEditorCocoa.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/NSTextView.h"
#include "platform/cocoa/WindowServer.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"
#include "skingen/apic/ApicWriter.h"

namespace {

using direzi::Coord2D;

// Keeps the ids of custom events in arrival order and drops the pointer that comes with them, so a
// test can compare the whole sequence and notice a repeated or extra event.
class EventRecorder : public direzi::DefaultEventListener {
public:
  void send_custom_event(long id, void*) override { events.push_back(id); }
  std::vector<long> events;
};

class TextBoxEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    pool = NSAutoreleasePool::alloc()->init();
    platform::coregraphics::reset_cursor();
    platform::cocoa::reset_mouse_buttons();
    const skingen::Bytes apic = skingen::make_unicolor_font(10, skingen::make_glyph_table());
    font_bytes = apic;
    direzi::ApicFile file(font_bytes.data(), std::int64_t(font_bytes.size()), "font");
    font.reset(direzi::FontFactory::create_from(file, "font"));
    ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 200, 100), 0, 2, NO);
    win = std::make_unique<direzi::WindowCocoa>(Coord2D(100, 100));
    box.set_font(*font);
    box.set_rel_coord(Coord2D(100, 40));
    // The hot point is subtracted from the control's position: the frame's corner lands at (100 -
    // 2, 40 - 3) = (98, 37) and, at 60 x 14, it reaches (158, 51).
    box.set_text_hot_point(Coord2D(2, 3));
    box.set_frame_size(Coord2D(60, 14));
    box.set_text("-12.0");
    box.set_editable_flag(true);
    box.set_box(direzi::Rect(-2, -3, 58, 11));  // the frame, hot point at the control's position
    box.set_listener(&recorder);
    group.push_back(box);
    win->set_ctrl_group_root(group);
    group.refresh_coord(Coord2D(0, 0));
    win->set_size(Coord2D(200, 100));
    // A failed ASSERT only leaves SetUp; googletest then skips the test body but still runs
    // TearDown.
    ASSERT_EQ(win->open(ns_win->contentView()), 0);
    ns_win->display();
  }
  // The direzi window closes and goes while the NSWindow that hosts its view still exists; the
  // pool, opened first in SetUp, is drained last.
  void TearDown() override {
    win->close();
    win.reset();
    ns_win->release();
    pool->drain();
  }
  NSTextView* text_view() const {
    return dynamic_cast<direzi::TextLineEditorCocoa*>(win->use_text_line_editor())->use_text_view();
  }

  NSAutoreleasePool* pool = nullptr;
  // Declared before the font, and the font before the box, because members are destroyed in
  // reverse order: the box goes first, then the font set on it, then the bytes the font file was
  // read from.
  skingen::Bytes font_bytes;
  std::unique_ptr<direzi::FontInterface> font;
  NSWindow* ns_win = nullptr;
  std::unique_ptr<direzi::WindowCocoa> win;
  direzi::CtrlGroupItem group;
  direzi::TextBox box;
  EventRecorder recorder;
};

TEST_F(TextBoxEditTest, ReturnAfterTypingSetsTheBoxAndSendsEvent2) {
  platform::cocoa::click_at(*ns_win, 110, 45);
  ASSERT_TRUE(box.is_editing());
  const NSRect f = text_view()->frame();
  EXPECT_EQ(f.origin.x, 98);
  EXPECT_EQ(f.origin.y, 37);
  EXPECT_EQ(f.size.width, 60);
  EXPECT_EQ(f.size.height, 14);
  EXPECT_EQ(text_view()->string()->zw_text(), "-12.0");
  // The typed text replaces "-12.0" rather than adding to it, as the box's text shows after
  // Return.
  platform::cocoa::type_text(*ns_win, "12.5");
  platform::cocoa::press_key(*ns_win, kVK_Return);
  EXPECT_STREQ(box.get_text(), "12.5");
  EXPECT_EQ(recorder.events, std::vector<long>{2});
  EXPECT_FALSE(box.is_editing());
  EXPECT_EQ(text_view()->superview(), nullptr);
}

TEST_F(TextBoxEditTest, EscapeOrAPressCancelsAndThePressStillReachesTheControls) {
  platform::cocoa::click_at(*ns_win, 110, 45);
  // A kept edit would leave "3" in the box, so the unchanged "-12.0" shows that Escape dropped it.
  platform::cocoa::type_text(*ns_win, "3");
  platform::cocoa::press_key(*ns_win, kVK_Escape);
  EXPECT_STREQ(box.get_text(), "-12.0");
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(box.is_editing());
  platform::cocoa::click_at(*ns_win, 110, 45);
  ASSERT_TRUE(box.is_editing());
  platform::cocoa::type_text(*ns_win, "3");
  // The press ends the edit unkept, then reaches the box, which starts a new one.
  platform::cocoa::click_at(*ns_win, 110, 45);
  EXPECT_STREQ(box.get_text(), "-12.0");
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_TRUE(box.is_editing());
  // The new edit starts from the box's own text; the "3" typed into the cancelled one is not
  // carried over.
  EXPECT_EQ(text_view()->string()->zw_text(), "-12.0");
}

}  // namespace
