#include "platform/cocoa/WindowServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cocoa/CxxClass.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"
#include "support/TempHome.h"

namespace {

using platform::cocoa::MouseButton;
using platform::cocoa::msg_send;
namespace cg = platform::coregraphics;

// What the probe views saw.
struct Seen {
  std::string what;  // selector
  NSPoint view_pos{0, 0};
  NSUInteger flags = 0;
  NSInteger clicks = 0;
  double dx = 0;
  double dy = 0;
  unsigned short key = 0;
};
std::vector<Seen> seen;
std::vector<std::vector<NSRect>> drawn;  // per drawRect:, the rectangles being drawn
uint32_t fill_colour = 0;

BOOL answer_yes(id, SEL) { return YES; }

void record_event(id self, SEL op, id ev) {
  NSEvent* e = static_cast<NSEvent*>(ev);
  Seen s;
  s.what = sel_getName(op);
  s.view_pos = static_cast<NSView*>(self)->convertPoint_fromView(e->locationInWindow(), nullptr);
  s.flags = e->modifierFlags();
  s.clicks = e->clickCount();
  s.dx = e->deltaX();
  s.dy = e->deltaY();
  s.key = e->keyCode();
  seen.push_back(s);
}

// Fills what it is asked to draw with fill_colour.
void draw_rect(id self, SEL, NSRect) {
  const NSRect* rects = nullptr;
  NSInteger n = 0;
  static_cast<NSView*>(self)->getRectsBeingDrawn_count(&rects, &n);
  drawn.emplace_back(rects, rects + n);
  CGContextRef c = NSGraphicsContext::currentContext()->graphicsPort();
  CGContextSetRGBFillColor(c, ((fill_colour >> 16) & 255) / 255.0, ((fill_colour >> 8) & 255) / 255.0,
                           (fill_colour & 255) / 255.0, 1);
  for (NSInteger i = 0; i < n; ++i) CGContextFillRect(c, rects[i]);
}

// A flipped view that records its events and fills what it draws.
Class probe_class() {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSView::zw_class(), "ZwProbeView", 0);
    class_addMethod(c, sel_registerName("isFlipped"), reinterpret_cast<IMP>(answer_yes), "c@:");
    class_addMethod(c, sel_registerName("acceptsFirstResponder"), reinterpret_cast<IMP>(answer_yes), "c@:");
    class_addMethod(c, sel_registerName("drawRect:"), reinterpret_cast<IMP>(draw_rect), "v@:{CGRect=dddd}");
    for (const char* name : {"mouseDown:", "rightMouseDown:", "mouseUp:", "rightMouseUp:", "mouseMoved:", "mouseDragged:",
                             "rightMouseDragged:", "scrollWheel:", "keyDown:"}) {
      class_addMethod(c, sel_registerName(name), reinterpret_cast<IMP>(record_event), "v@:@");
    }
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

NSView* make_probe(NSRect frame) {
  return static_cast<NSView*>(class_createInstance(probe_class(), 0))->initWithFrame(frame);
}

// A view that is not flipped and fills what it draws.
NSView* make_plain_filler(NSRect frame) {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSView::zw_class(), "ZwPlainFillerView", 0);
    class_addMethod(c, sel_registerName("drawRect:"), reinterpret_cast<IMP>(draw_rect), "v@:{CGRect=dddd}");
    objc_registerClassPair(c);
    return c;
  }();
  return static_cast<NSView*>(class_createInstance(cls, 0))->initWithFrame(frame);
}

class WindowServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    pool = NSAutoreleasePool::alloc()->init();
    cg::reset_cursor();
    platform::cocoa::reset_mouse_buttons();
    seen.clear();
    drawn.clear();
    // A 200 x 100 window whose content's top-left corner is at (300, 150) on a 1440 x 900 display.
    window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(300, 900 - 150 - 100, 200, 100),
                                                                            NSBorderlessWindowMask,
                                                                            NSBackingStoreBuffered, NO);
    probe = make_probe(NSMakeRect(10, 20, 120, 60));  // content view coordinates: y up
    window->contentView()->addSubview(probe);
    probe->release();
  }
  void TearDown() override {
    window->release();
    pool->drain();
  }

  NSAutoreleasePool* pool = nullptr;
  NSWindow* window = nullptr;
  NSView* probe = nullptr;
};

TEST_F(WindowServerTest, ConversionsFollowFramesAndFlips) {
  // The probe's top edge is 100 - 80 = 20 pixels below the content's top; it is flipped.
  const NSPoint base = probe->convertPoint_toView(NSMakePoint(5, 7), nullptr);
  EXPECT_EQ(base.x, 15);
  EXPECT_EQ(base.y, 80 - 7);
  const NSPoint back = probe->convertPoint_fromView(base, nullptr);
  EXPECT_EQ(back.x, 5);
  EXPECT_EQ(back.y, 7);
  NSView* inner = make_probe(NSMakeRect(30, 10, 20, 20));  // in the flipped probe: y down
  probe->addSubview(inner);
  inner->release();
  const NSPoint in_probe = inner->convertPoint_toView(NSMakePoint(1, 2), probe);
  EXPECT_EQ(in_probe.x, 31);
  EXPECT_EQ(in_probe.y, 12);
  EXPECT_EQ(inner->window(), window);
  const NSPoint screen = window->convertBaseToScreen(base);
  EXPECT_EQ(screen.x, 315);
  EXPECT_EQ(screen.y, 650 + 73);
  const CGPoint d = platform::cocoa::window_to_display(*window, CGPointMake(15, 27));
  EXPECT_EQ(d.x, 315);
  EXPECT_EQ(d.y, 177);
  EXPECT_EQ(probe->hitTest(NSMakePoint(45, 65)), inner);
  EXPECT_EQ(window->contentView()->hitTest(NSMakePoint(5, 5)), window->contentView());
}

TEST_F(WindowServerTest, DisplayPassDrawsTheMarkedRectanglesAndTheSubviewsOverThem) {
  window->display();  // nothing marked: nothing drawn
  EXPECT_TRUE(drawn.empty());
  probe->setNeedsDisplayInRect(NSMakeRect(-5, 2, 10, 3));
  probe->setNeedsDisplayInRect(NSMakeRect(100, 50, 40, 40));
  const auto marks = probe->zw_dirty_rects();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].origin.x, 0);  // cut to the bounds
  EXPECT_EQ(marks[0].size.width, 5);
  EXPECT_EQ(marks[1].size.height, 10);
  // A mark inside another adds nothing.
  probe->setNeedsDisplayInRect(NSMakeRect(101, 51, 2, 2));
  EXPECT_EQ(probe->zw_dirty_rects().size(), 2u);
  fill_colour = 0x336699;
  window->display();
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].size(), 2u);
  EXPECT_EQ(drawn[0][1].origin.x, 100);
  EXPECT_FALSE(probe->needsDisplay());
  // Window pixels, top left: the probe's (0, 2) is at (10, 22).
  EXPECT_EQ(window->zw_pixel(10, 22), 0x336699u);
  EXPECT_EQ(window->zw_pixel(14, 24), 0x336699u);
  EXPECT_EQ(window->zw_pixel(15, 22), NSWindow::BACKGROUND);
  EXPECT_EQ(window->zw_pixel(10, 21), NSWindow::BACKGROUND);
  EXPECT_EQ(window->zw_pixel(110, 70), 0x336699u);
  EXPECT_EQ(window->zw_pixel(129, 79), 0x336699u);
  EXPECT_EQ(window->zw_pixel(130, 79), NSWindow::BACKGROUND);  // beyond the probe: clipped
  // A view drawn over by its superview redraws that part.
  NSView* inner = make_probe(NSMakeRect(30, 10, 20, 20));
  probe->addSubview(inner);
  inner->release();
  drawn.clear();
  probe->setNeedsDisplayInRect(NSMakeRect(0, 0, 40, 15));
  window->display();
  ASSERT_EQ(drawn.size(), 2u);
  ASSERT_EQ(drawn[1].size(), 1u);
  EXPECT_EQ(drawn[1][0].origin.x, 0);
  EXPECT_EQ(drawn[1][0].size.width, 10);
  EXPECT_EQ(drawn[1][0].size.height, 5);
}

TEST_F(WindowServerTest, ADisplayPassPlacesEachViewByTheFlipsOfItsWholeChain) {
  // Content (y up) > probe (flipped) > plain (y up) > flipped probe: each view's marked corner
  // lands where the flips of the view and of every superview put it.
  NSView* plain = make_plain_filler(NSMakeRect(30, 10, 20, 20));  // 10 down from the probe's top
  probe->addSubview(plain);
  plain->release();
  NSView* inner = make_probe(NSMakeRect(2, 4, 6, 6));  // its bottom 4 up from the plain's bottom
  plain->addSubview(inner);
  inner->release();
  window->display();
  drawn.clear();
  fill_colour = 0x5A5A5A;
  plain->setNeedsDisplayInRect(NSMakeRect(0, 0, 5, 3));  // the plain view's bottom left
  inner->setNeedsDisplayInRect(NSMakeRect(0, 0, 2, 1));  // the flipped view's top left
  window->display();
  EXPECT_EQ(drawn.size(), 2u);
  // The probe's top is window row 20, the plain view's rows 30 .. 49 from x = 40.
  EXPECT_EQ(window->zw_pixel(40, 47), 0x5A5A5Au);
  EXPECT_EQ(window->zw_pixel(44, 49), 0x5A5A5Au);
  EXPECT_EQ(window->zw_pixel(45, 49), NSWindow::BACKGROUND);
  EXPECT_EQ(window->zw_pixel(40, 46), NSWindow::BACKGROUND);
  EXPECT_EQ(window->zw_pixel(40, 50), NSWindow::BACKGROUND);
  // The flipped view's rows 40 .. 45 from x = 42.
  EXPECT_EQ(window->zw_pixel(42, 40), 0x5A5A5Au);
  EXPECT_EQ(window->zw_pixel(43, 40), 0x5A5A5Au);
  EXPECT_EQ(window->zw_pixel(44, 40), NSWindow::BACKGROUND);
  EXPECT_EQ(window->zw_pixel(42, 41), NSWindow::BACKGROUND);
  EXPECT_EQ(window->zw_pixel(42, 39), NSWindow::BACKGROUND);
}

TEST_F(WindowServerTest, PressesCarryModifiersAndClickCountsAndDragsStayWithThePressedView) {
  platform::cocoa::move_mouse_to(*window, 20, 30);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].what, "mouseMoved:");
  EXPECT_EQ(seen[0].view_pos.x, 10);
  EXPECT_EQ(seen[0].view_pos.y, 10);
  EXPECT_EQ(cg::get_cursor_position().x, 320);
  EXPECT_EQ(cg::get_cursor_position().y, 180);
  platform::cocoa::press_mouse(*window, MouseButton::LEFT, NSControlKeyMask | NSShiftKeyMask, 2);
  EXPECT_EQ(window->firstResponder(), probe);
  platform::cocoa::move_mouse_by(*window, 200, 3);  // far outside: still the probe's drag
  platform::cocoa::release_mouse(*window, MouseButton::LEFT);
  platform::cocoa::move_mouse_to(*window, 20, 30);
  platform::cocoa::press_mouse(*window, MouseButton::RIGHT, NSCommandKeyMask, 1);
  platform::cocoa::release_mouse(*window, MouseButton::RIGHT);
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[1].what, "mouseDown:");
  EXPECT_EQ(seen[1].flags, NSControlKeyMask | NSShiftKeyMask);
  EXPECT_EQ(seen[1].clicks, 2);
  EXPECT_EQ(seen[2].what, "mouseDragged:");
  EXPECT_EQ(seen[2].view_pos.x, 210);
  EXPECT_EQ(seen[2].view_pos.y, 13);
  EXPECT_EQ(seen[3].what, "mouseUp:");
  EXPECT_EQ(seen[5].what, "rightMouseDown:");
  EXPECT_EQ(seen[5].flags, NSCommandKeyMask);
  EXPECT_EQ(seen[6].what, "rightMouseUp:");
}

TEST_F(WindowServerTest, MovesAreRelativeToTheCursorWhichAWarpMoves) {
  platform::cocoa::move_mouse_to(*window, 50, 40);
  platform::cocoa::press_mouse(*window, MouseButton::LEFT);
  platform::cocoa::move_mouse_by(*window, 3, -2);
  CGWarpMouseCursorPosition(CGPointMake(350, 190));  // back where the drag began
  platform::cocoa::move_mouse_by(*window, 1, 1);
  platform::cocoa::release_mouse(*window, MouseButton::LEFT);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[2].view_pos.x, 43);
  EXPECT_EQ(seen[2].view_pos.y, 18);
  EXPECT_EQ(seen[3].view_pos.x, 41);
  EXPECT_EQ(seen[3].view_pos.y, 21);
  EXPECT_EQ(cg::get_cursor_position().x, 351);
}

TEST_F(WindowServerTest, WheelGoesUnderTheCursorAndKeysToTheFirstResponder) {
  platform::cocoa::move_mouse_to(*window, 20, 30);
  platform::cocoa::scroll_wheel(*window, 0.5, -2, NSShiftKeyMask);
  platform::cocoa::press_key(*window, 12, "q");  // no first responder yet
  EXPECT_EQ(window->zw_nbr_unhandled_keys(), 1);
  platform::cocoa::click_at(*window, 20, 30);
  platform::cocoa::type_text(*window, "a.");
  ASSERT_EQ(seen.size(), 7u);  // keys up go by the probe to the window, which drops them
  EXPECT_EQ(seen[1].what, "scrollWheel:");
  EXPECT_EQ(seen[1].dx, 0.5);
  EXPECT_EQ(seen[1].dy, -2);
  EXPECT_EQ(seen[1].flags, NSShiftKeyMask);
  EXPECT_EQ(seen[5].what, "keyDown:");
  EXPECT_EQ(seen[5].key, 0);
  EXPECT_EQ(seen[6].key, 47);
  // A view that leaves the window stops being its first responder.
  probe->retain();
  probe->removeFromSuperview();
  EXPECT_EQ(window->firstResponder(), nullptr);
  probe->release();
}

TEST_F(WindowServerTest, PixelsGoToAPngAndBack) {
  probe->setNeedsDisplay(YES);
  fill_colour = 0xA01020;
  window->display();
  const std::string path = zolt::test::make_temp_dir() + "/w.png";
  std::string err;
  ASSERT_TRUE(platform::cocoa::write_png(*window, path, err)) << err;
  std::vector<uint32_t> pixels;
  int w = 0;
  int h = 0;
  ASSERT_TRUE(platform::cocoa::read_png(path, pixels, w, h, err)) << err;
  ASSERT_EQ(w, 200);
  ASSERT_EQ(h, 100);
  EXPECT_EQ(pixels, window->zw_pixels());
  EXPECT_EQ(pixels[std::size_t(25) * 200 + 15], 0xA01020u);
  EXPECT_FALSE(platform::cocoa::read_png(path + ".none", pixels, w, h, err));
  EXPECT_FALSE(platform::cocoa::write_png(zolt::test::temp_home() + "/no/such/dir/w.png", pixels, w, h, err));
}

std::vector<char> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_file(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Pixels that do not compress away, so that the file holds several kilobytes of picture data.
std::vector<uint32_t> noise_pixels(int w, int h) {
  std::vector<uint32_t> px(std::size_t(w) * std::size_t(h));
  uint32_t s = 12345;
  for (auto& p : px) {
    s = s * 1664525u + 1013904223u;
    p = s >> 8;
  }
  return px;
}

// A file cut short or damaged anywhere makes libpng give up part-way through its reading; each must
// come back as a clear error, leave the caller's picture as it was, and leak nothing (the test runs
// under leak detection).
TEST(WindowServerPng, BrokenFilesAreRefusedAndLeaveTheCallersPicture) {
  const std::string dir = zolt::test::make_temp_dir();
  const std::string good = dir + "/good.png";
  std::string err;
  ASSERT_TRUE(platform::cocoa::write_png(good, noise_pixels(120, 80), 120, 80, err)) << err;
  const std::vector<char> bytes = file_bytes(good);
  ASSERT_GT(bytes.size(), 20000u);

  struct Case {
    const char* what;
    std::vector<char> bytes;
  };
  const auto cut = [&](std::size_t n) { return std::vector<char>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)); };
  const auto flip = [&](std::size_t at) {
    std::vector<char> b = bytes;
    b[at] = char(b[at] ^ 0x5A);
    return b;
  };
  const Case cases[] = {
      {"empty", {}},
      {"signature only", cut(8)},
      {"header cut", cut(20)},
      {"header's check sum wrong", flip(29)},
      {"picture data cut after its start", cut(100)},
      {"picture data cut half-way", cut(bytes.size() / 2)},
      {"end marker missing", cut(bytes.size() - 12)},
      {"picture data damaged half-way", flip(bytes.size() / 2)},
      {"not a PNG", std::vector<char>(64, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir + "/broken.png";
    put_file(path, c.bytes);
    std::vector<uint32_t> pixels{1, 2, 3};
    int w = 3;
    int h = 1;
    err.clear();
    EXPECT_FALSE(platform::cocoa::read_png(path, pixels, w, h, err));
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_EQ(pixels, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 1);
  }
  // Still reads a sound file after all of them.
  std::vector<uint32_t> pixels;
  int w = 0;
  int h = 0;
  ASSERT_TRUE(platform::cocoa::read_png(good, pixels, w, h, err)) << err;
  EXPECT_EQ(pixels, noise_pixels(120, 80));
  zolt::test::remove_tree(dir);
}

// A device that takes no bytes fails libpng's own writes part-way through the picture.
TEST(WindowServerPng, AWriteThatFailsPartWayIsAnError) {
  std::string err;
  EXPECT_FALSE(platform::cocoa::write_png("/dev/full", noise_pixels(120, 80), 120, 80, err));
  EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;
  err.clear();
  EXPECT_FALSE(platform::cocoa::write_png("/dev/full", noise_pixels(2, 2), 2, 2, err));
  EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;
}

}  // namespace
