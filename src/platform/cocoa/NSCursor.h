// Images that can be drawn into, and cursors made from them. There is no screen cursor: the
// cursor last set is remembered for whoever asks (zw_current).
#pragma once

#include "platform/cocoa/NSView.h"
#include "platform/coregraphics/CoreGraphics.h"

#include <cstdint>
#include <vector>

class NSImage : public NSObject {
public:
  static Class zw_class();
  static NSImage* alloc();

  // Transparent pixels of the size (rounded down to whole pixels).
  NSImage* initWithSize(NSSize size);
  NSSize size() const { return _size; }
  // Drawing through NSGraphicsContext's current port lands in the image until unlockFocus.
  void lockFocus();
  void unlockFocus();

  // 32-bit pixels, alpha first in little-endian words, top row first.
  const std::vector<uint32_t>& zw_pixels() const { return _pixels; }
  int zw_width() const { return _width; }
  int zw_height() const { return _height; }

private:
  NSImage() = default;
  ~NSImage();
  static id dealloc_imp(id self, SEL op);

  NSSize _size {0, 0};
  int _width = 0;
  int _height = 0;
  std::vector<uint32_t> _pixels;
  CGContextRef _focus_ctx = nullptr;
  NSGraphicsContext* _focus_gc = nullptr;
  NSGraphicsContext* _former_gc = nullptr;
};

class NSCursor : public NSObject {
public:
  static Class zw_class();
  static NSCursor* alloc();

  // Retains the image.
  NSCursor* initWithImage_hotSpot(NSImage* image, NSPoint hot_spot);
  void set();
  NSImage* image() const { return _image; }
  NSPoint hotSpot() const { return _hot_spot; }

  // The cursor last set in the process (not retained), or null.
  static NSCursor* zw_current();

private:
  NSCursor() = default;
  ~NSCursor();
  static id dealloc_imp(id self, SEL op);

  NSImage* _image = nullptr;
  NSPoint _hot_spot {0, 0};
};
