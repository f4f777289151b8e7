#include "direzi/direzi_mac/RenderingBufferCocoa.h"

#include <gtest/gtest.h>

#include "platform/cocoa/WindowServer.h"

namespace {

using direzi::AlphaRGB;
using direzi::Coord2D;
using direzi::RenderingBufferCocoa;

RenderingBufferCocoa* buffer = nullptr;
std::vector<std::pair<Coord2D, Coord2D>> tiles;  // position and size of each tile shown

BOOL answer_yes(id, SEL) { return YES; }

// Shows each tile through the buffer in the current context, as the window's redraw does.
void draw_tiles(id, SEL, NSRect) {
  buffer->set_cg_context(NSGraphicsContext::currentContext()->graphicsPort());
  for (const auto& t : tiles) buffer->blit(t.first, t.second);
  buffer->set_cg_context(nullptr);
}

NSView* make_flipped_view(NSRect frame) {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSView::zw_class(), "ZwTileView", 0);
    class_addMethod(c, sel_registerName("isFlipped"), reinterpret_cast<IMP>(answer_yes), "c@:");
    class_addMethod(c, sel_registerName("drawRect:"), reinterpret_cast<IMP>(draw_tiles), "v@:{CGRect=dddd}");
    objc_registerClassPair(c);
    return c;
  }();
  return static_cast<NSView*>(class_createInstance(cls, 0))->initWithFrame(frame);
}

TEST(RenderingBufferCocoaTest, ATilesFirstRowLandsAtItsViewRowOpaque) {
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  RenderingBufferCocoa buf(Coord2D(16, 8));
  buffer = &buf;
  AlphaRGB* p = buf.get_data_ptr();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) p[y * 16 + x] = AlphaRGB(uint8_t(0x40 + y), 0x80, uint8_t(x * 8), 0x00);
  }
  NSWindow* w = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(0, 0, 100, 60), 0, 2, NO);
  NSView* view = make_flipped_view(NSMakeRect(5, 10, 80, 40));  // its top is 10 pixels below the window's
  w->contentView()->addSubview(view);
  view->release();
  // Two tiles of the same buffer: at (20, 4) the buffer's first 3 rows, at (0, 30) the first 2
  // rows and 4 columns.
  tiles = {{Coord2D(20, 4), Coord2D(16, 3)}, {Coord2D(0, 30), Coord2D(4, 2)}};
  view->setNeedsDisplay(YES);
  w->display();
  const int top = 10;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(w->zw_pixel(5 + 20 + x, top + 4 + y), uint32_t(x * 8) << 16 | 0x8000u | uint32_t(0x40 + y)) << x << "," << y;
    }
  }
  EXPECT_EQ(w->zw_pixel(25, top + 7), NSWindow::BACKGROUND);  // the clip keeps row 3 out
  EXPECT_EQ(w->zw_pixel(5, top + 30), 0x008040u);
  EXPECT_EQ(w->zw_pixel(8, top + 31), uint32_t(24) << 16 | 0x8041u);
  EXPECT_EQ(w->zw_pixel(9, top + 30), NSWindow::BACKGROUND);
  // Without a context nothing shows.
  buf.blit(Coord2D(0, 0), Coord2D(16, 8));
  buffer = nullptr;
  w->release();
  pool->drain();
}

}  // namespace
