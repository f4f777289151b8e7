// What an open editor does at every tick, on the stand-ins, once it has done it before: start and
// stop a window timer, have timers fire, mark areas and run the display pass (drawing an image
// of its buffer per rectangle, as the toolkit's windows do), and take mouse presses, drags and
// releases made by the window server: none of it allocates.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/cocoa/NSTimer.h"
#include "platform/cocoa/WindowServer.h"
#include "support/AllocCounter.h"

namespace {

using platform::cocoa::msg_send;

// The views' own pixel buffer, 0x00RRGGBB words as a little-endian XRGB image: what a view
// shows is the part of it under the view's bounds.
constexpr int BUF_W = 64;
constexpr int BUF_H = 64;
std::vector<uint32_t> buffer(std::size_t(BUF_W) * BUF_H);
CGColorSpaceRef space = nullptr;
CGDataProviderRef provider = nullptr;
int nbr_draws = 0;
int nbr_fired = 0;
NSTimer* to_stop = nullptr;  // a timer that the target invalidates when it fires

// Every rectangle being drawn gets an image of the whole buffer made for it, clipped to it.
void draw_rect(id self, SEL, NSRect) {
  ++nbr_draws;
  const NSRect* rects = nullptr;
  NSInteger n = 0;
  static_cast<NSView*>(self)->getRectsBeingDrawn_count(&rects, &n);
  CGContextRef c = NSGraphicsContext::currentContext()->graphicsPort();
  for (NSInteger i = 0; i < n; ++i) {
    CGImageRef img = CGImageCreate(BUF_W, BUF_H, 8, 32, BUF_W * 4, space,
                                   kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little, provider, nullptr, false,
                                   kCGRenderingIntentDefault);
    CGContextSaveGState(c);
    CGContextClipToRect(c, rects[i]);
    CGContextDrawImage(c, CGRectMake(0, 0, BUF_W, BUF_H), img);
    CGContextRestoreGState(c);
    CGImageRelease(img);
  }
}

void tick(id, SEL, id timer) {
  ++nbr_fired;
  if (timer == to_stop) static_cast<NSTimer*>(timer)->invalidate();
}

Class view_class() {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSView::zw_class(), "ZwSteadyView", 0);
    class_addMethod(c, sel_registerName("drawRect:"), reinterpret_cast<IMP>(draw_rect), "v@:{CGRect=dddd}");
    class_addMethod(c, sel_registerName("tick:"), reinterpret_cast<IMP>(tick), "v@:@");
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

class SteadyStateAllocTest : public ::testing::Test {
protected:
  void SetUp() override {
    pool = NSAutoreleasePool::alloc()->init();
    for (int i = 0; i < BUF_W * BUF_H; ++i) buffer[std::size_t(i)] = 0x010203u * uint32_t(i % 80) + 0x100000u;
    space = CGColorSpaceCreateDeviceRGB();
    provider = CGDataProviderCreateWithData(nullptr, buffer.data(), buffer.size() * 4, nullptr);
    nbr_draws = 0;
    nbr_fired = 0;
    to_stop = nullptr;
    window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 100, 160, 100),
                                                                            NSBorderlessWindowMask,
                                                                            NSBackingStoreBuffered, NO);
    for (int k = 0; k < 3; ++k) {
      NSView* v = static_cast<NSView*>(class_createInstance(view_class(), 0))->initWithFrame(
          NSMakeRect(10 + 50 * k, 20, BUF_W / 2, BUF_H / 2));
      window->contentView()->addSubview(v);
      v->release();
      views.push_back(v);
    }
  }
  void TearDown() override {
    window->release();
    CGDataProviderRelease(provider);
    CGColorSpaceRelease(space);
    pool->drain();
  }
  // Two small areas of each view and, in the middle one, one around them: what the next display
  // pass draws.
  void mark_areas() {
    for (NSView* v : views) {
      v->setNeedsDisplayInRect(NSMakeRect(2, 3, 6, 5));
      v->setNeedsDisplayInRect(NSMakeRect(20, 10, 8, 12));
    }
    views[1]->setNeedsDisplayInRect(NSMakeRect(0, 0, 30, 30));
  }
  // A widget asking for a timer from a host's call: the reference of the new timer goes to a
  // pool of the call, as in the toolkit's windows.
  NSTimer* start_timer(double interval) {
    NSAutoreleasePool* call_pool = NSAutoreleasePool::alloc()->init();
    NSTimer* t = NSTimer::scheduledTimerWithTimeInterval_target_selector_userInfo_repeats(
        interval, views[0], sel_registerName("tick:"), nullptr, YES);
    call_pool->drain();
    return t;
  }

  NSAutoreleasePool* pool = nullptr;
  NSWindow* window = nullptr;
  std::vector<NSView*> views;
};

TEST_F(SteadyStateAllocTest, StartingAndStoppingWindowTimersAllocatesNothing) {
  const int base = zolt_event_loop_nbr_timers();
  const auto round = [&] {
    NSTimer* a = start_timer(0.01);
    NSTimer* b = start_timer(0.05);
    EventLoopTimerRef c = nullptr;
    EXPECT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0, 0.02, [](EventLoopTimerRef, void*) {}, nullptr, &c), 0);
    EXPECT_EQ(zolt_event_loop_nbr_timers(), base + 3);
    a->invalidate();
    EXPECT_EQ(RemoveEventLoopTimer(c), 0);
    b->invalidate();
  };
  round();
  zolt::test::AllocCounter counter;
  for (int i = 0; i < 20; ++i) round();
  EXPECT_EQ(counter.count(), 0);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), base);
}

TEST_F(SteadyStateAllocTest, TimersFiringAllocateNothing) {
  const int base = zolt_event_loop_nbr_timers();
  double now = 7000;
  zolt_event_loop_pump(now);
  NSTimer* a = start_timer(0.01);
  NSTimer* b = start_timer(0.03);
  zolt_event_loop_pump(now);  // first seen
  // A round: both fire, then a one-shot whose target stops it while it fires.
  const auto round = [&] {
    now += 0.03;
    EXPECT_EQ(zolt_event_loop_pump(now), 2);
    to_stop = start_timer(0.01);
    zolt_event_loop_pump(now);
    now += 0.01;
    EXPECT_EQ(zolt_event_loop_pump(now), 2);  // a and the one that stops
    EXPECT_EQ(zolt_event_loop_nbr_timers(), base + 2);
  };
  round();
  const int fired_before = nbr_fired;
  zolt::test::AllocCounter counter;
  for (int i = 0; i < 20; ++i) round();
  EXPECT_EQ(counter.count(), 0);
  EXPECT_EQ(nbr_fired - fired_before, 20 * 4);
  a->invalidate();
  b->invalidate();
}

TEST_F(SteadyStateAllocTest, MarkingAreasAndDisplayingAllocatesNothingAndDrawsTheSamePixels) {
  mark_areas();
  window->display();
  const std::vector<uint32_t> first = window->zw_pixels();
  const int draws = nbr_draws;
  EXPECT_EQ(draws, 3);
  // The views show the buffer, bottom rows first (the image's first row lands at the top of
  // its rectangle, at y 64, above the view).
  EXPECT_EQ(window->zw_pixel(10 + 3, 100 - 20 - 1 - 4), buffer[std::size_t((BUF_H - 1 - 4) * BUF_W + 3)]);
  {
    zolt::test::AllocCounter counter;
    for (int i = 0; i < 20; ++i) {
      mark_areas();
      window->display();
    }
    EXPECT_EQ(counter.count(), 0);
  }
  EXPECT_EQ(nbr_draws, draws * 21);
  EXPECT_EQ(window->zw_pixels(), first);
  // A pass over a changed buffer draws the change where it was marked, and only there.
  for (uint32_t& p : buffer) p ^= 0xFFFFFFu;
  views[0]->setNeedsDisplayInRect(NSMakeRect(2, 3, 6, 5));
  window->display();
  EXPECT_EQ(window->zw_pixel(10 + 3, 100 - 20 - 1 - 4), buffer[std::size_t((BUF_H - 1 - 4) * BUF_W + 3)]);
  EXPECT_EQ(window->zw_pixel(10 + 25, 100 - 20 - 1 - 15), first[std::size_t(100 - 20 - 1 - 15) * 160 + 10 + 25]);
}

// What a view got from the window server: the event's fields, as the view saw them.
struct Got {
  NSView* view;
  NSEventType type;
  NSPoint location;
  NSUInteger flags;
  NSInteger clicks;
};
std::vector<Got> got;

void record_mouse(id self, SEL, id event) {
  const NSEvent* e = static_cast<const NSEvent*>(event);
  got.push_back(Got{static_cast<NSView*>(self), e->type(), e->locationInWindow(), e->modifierFlags(), e->clickCount()});
}

Class mouse_view_class() {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSView::zw_class(), "ZwSteadyMouseView", 0);
    for (const char* name : {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseUp:"}) {
      class_addMethod(c, sel_registerName(name), reinterpret_cast<IMP>(record_mouse), "v@:@");
    }
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

// Presses, drags and releases made and delivered through the window server, views nested two
// deep: once they have come before, none allocates, and each reaches the view under the press
// with the same fields.
TEST_F(SteadyStateAllocTest, MouseEventsThroughTheWindowServerAllocateNothing) {
  NSView* inner = static_cast<NSView*>(class_createInstance(mouse_view_class(), 0))->initWithFrame(
      NSMakeRect(4, 4, 20, 20));
  views[1]->addSubview(inner);
  inner->release();
  NSView* beside = static_cast<NSView*>(class_createInstance(mouse_view_class(), 0))->initWithFrame(
      NSMakeRect(120, 60, 30, 30));
  window->contentView()->addSubview(beside);
  beside->release();
  got.clear();
  got.reserve(64);
  platform::cocoa::reset_mouse_buttons();
  // A click on the inner view (window point (70, 70): its superview's (10, 10)), a drag from
  // the view beside it, a right click there, a click on a plain view (passed up to nobody).
  const auto round = [&] {
    platform::cocoa::click_at(*window, 70, 70, platform::cocoa::MouseButton::LEFT, NSShiftKeyMask, 2);
    platform::cocoa::move_mouse_to(*window, 130, 20);
    platform::cocoa::press_mouse(*window, platform::cocoa::MouseButton::LEFT);
    platform::cocoa::move_mouse_by(*window, -60, 30);
    platform::cocoa::release_mouse(*window, platform::cocoa::MouseButton::LEFT);
    platform::cocoa::click_at(*window, 135, 25, platform::cocoa::MouseButton::RIGHT);
    platform::cocoa::click_at(*window, 15, 70);
  };
  round();
  const std::vector<Got> first = got;
  ASSERT_EQ(first.size(), 7u);
  const NSEventType types[] = {NSLeftMouseDown, NSLeftMouseUp,  NSLeftMouseDown, NSLeftMouseDragged,
                               NSLeftMouseUp,   NSRightMouseDown, NSRightMouseUp};
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].view, i < 2 ? inner : beside) << i;
    EXPECT_EQ(first[i].type, types[i]) << i;
  }
  EXPECT_EQ(first[0].location.x, 70);
  EXPECT_EQ(first[0].location.y, 30);  // base coordinates: y upward from the bottom
  EXPECT_EQ(first[0].flags, NSShiftKeyMask);
  EXPECT_EQ(first[0].clicks, 2);
  EXPECT_EQ(first[3].location.x, 70);  // the drag stays with the view that got the press
  EXPECT_EQ(first[3].location.y, 50);
  EXPECT_EQ(window->contentView()->hitTest(NSMakePoint(70, 30)), inner);
  EXPECT_EQ(window->contentView()->hitTest(NSMakePoint(15, 30)), views[0]);
  EXPECT_EQ(window->contentView()->hitTest(NSMakePoint(5, 30)), window->contentView());
  {
    zolt::test::AllocCounter counter;
    for (int i = 0; i < 5; ++i) {
      got.clear();
      round();
      ASSERT_EQ(got.size(), first.size());
    }
    EXPECT_EQ(counter.count(), 0);
  }
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(got[i].view, first[i].view) << i;
    EXPECT_EQ(got[i].type, first[i].type) << i;
    EXPECT_EQ(got[i].location.x, first[i].location.x) << i;
    EXPECT_EQ(got[i].location.y, first[i].location.y) << i;
    EXPECT_EQ(got[i].flags, first[i].flags) << i;
    EXPECT_EQ(got[i].clicks, first[i].clicks) << i;
  }
}

// A view whose "isFlipped" takes another view out of its superview while a hit test asks it.
NSView* to_take_out = nullptr;
BOOL flipped_taking_out(id, SEL) {
  if (NSView* v = to_take_out) {
    to_take_out = nullptr;
    v->removeFromSuperview();
  }
  return NO;
}

// A view taken out while the hit test runs is not tested (nor handed out) once it has gone, and
// the test goes on over the others.
TEST_F(SteadyStateAllocTest, ViewTakenOutDuringAHitTestIsPassedOver) {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSView::zw_class(), "ZwTakingOutView", 0);
    class_addMethod(c, sel_registerName("isFlipped"), reinterpret_cast<IMP>(flipped_taking_out), "c@:");
    objc_registerClassPair(c);
    return c;
  }();
  NSView* content = window->contentView();
  // In front: a view asked first, which takes out views[0] (at the back, under the point).
  NSView* front = static_cast<NSView*>(class_createInstance(cls, 0))->initWithFrame(NSMakeRect(100, 0, 10, 10));
  content->addSubview(front);
  front->release();
  const NSPoint in_first = NSMakePoint(15, 25);
  ASSERT_EQ(content->hitTest(in_first), views[0]);
  to_take_out = views[0];
  EXPECT_EQ(content->hitTest(in_first), content);
  EXPECT_EQ(content->zw_subviews().size(), 3u);
  EXPECT_EQ(content->hitTest(NSMakePoint(65, 25)), views[1]);
  // The view taking itself out while it is tested is not the hit either.
  to_take_out = front;
  EXPECT_EQ(content->hitTest(NSMakePoint(105, 5)), content);
  EXPECT_EQ(content->zw_subviews().size(), 2u);
}

// Past the loop's own records timers still work, in the order installed, and go as asked.
TEST(EventLoopCapacity, TimersPastTheLoopsRecordsStillFireInOrder) {
  const int base = zolt_event_loop_nbr_timers();
  static std::vector<int> fired;
  fired.clear();
  fired.reserve(400);
  std::vector<EventLoopTimerRef> refs(300);
  for (std::size_t i = 0; i < refs.size(); ++i) {
    ASSERT_EQ(InstallEventLoopTimer(
                  GetMainEventLoop(), 0, 0.5,
                  [](EventLoopTimerRef, void* data) { fired.push_back(int(reinterpret_cast<std::intptr_t>(data))); },
                  reinterpret_cast<void*>(std::intptr_t(i)), &refs[i]),
              0);
  }
  EXPECT_EQ(zolt_event_loop_nbr_timers(), base + 300);
  EXPECT_EQ(zolt_event_loop_pump(9000), 300);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(fired[std::size_t(i)], i);
  for (std::size_t i = 0; i < refs.size(); i += 2) EXPECT_EQ(RemoveEventLoopTimer(refs[i]), 0);
  fired.clear();
  EXPECT_EQ(zolt_event_loop_pump(9001), 150);
  for (int i = 0; i < 150; ++i) ASSERT_EQ(fired[std::size_t(i)], 2 * i + 1);
  for (std::size_t i = 1; i < refs.size(); i += 2) EXPECT_EQ(RemoveEventLoopTimer(refs[i]), 0);
  EXPECT_EQ(zolt_event_loop_nbr_timers(), base);
}

}  // namespace
