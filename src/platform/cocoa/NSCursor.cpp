/*
 * Gives images a pixel buffer that drawing goes straight into, and keeps one process-wide pointer
 * to the cursor last set. An image is sized once, then lockFocus makes a context over its pixels
 * current and unlockFocus puts the earlier one back. A cursor holds a reference to its image until
 * it is destroyed.
 */
#include "platform/cocoa/NSCursor.h"

#include "platform/cocoa/CxxClass.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"

#include <atomic>

using platform::cocoa::as_imp;

namespace {

std::atomic<NSCursor*> current_cursor_ptr {nullptr};

}  // namespace

Class NSImage::zw_class() {
  static Class cls =
      platform::cocoa::register_cxx_class("NSImage", NSObject::zw_class(), sizeof(NSImage), as_imp(dealloc_imp));
  return cls;
}

NSImage* NSImage::alloc() {
  zw_class();
  return platform::cocoa::adopt_cxx_instance(new NSImage);
}

NSImage* NSImage::initWithSize(NSSize size) {
  _size = size;
  // A width of 16.7 gives 16; zero, negative, NaN or 65536 and above gives 0. Either side being 0
  // leaves _pixels empty, and lockFocus then does nothing.
  _width = size.width > 0 && size.width < 65536 ? int(size.width) : 0;
  _height = size.height > 0 && size.height < 65536 ? int(size.height) : 0;
  _pixels.assign(size_t(_width) * size_t(_height), 0);
  return this;
}

void NSImage::lockFocus() {
  if (_focus_ctx != nullptr || _pixels.empty()) return;
  _focus_ctx = platform::coregraphics::create_pixel_context(_pixels.data(), _width, _height);
  _former_gc = NSGraphicsContext::currentContext();
  _focus_gc = NSGraphicsContext::zw_create(_focus_ctx);
  NSGraphicsContext::setCurrentContext(_focus_gc);
}

void NSImage::unlockFocus() {
  if (_focus_ctx == nullptr) return;
  // The former context becomes current again first, so the one released next is not left current.
  NSGraphicsContext::setCurrentContext(_former_gc);
  _focus_gc->release();
  _focus_gc = nullptr;
  _former_gc = nullptr;
  CGContextRelease(_focus_ctx);
  _focus_ctx = nullptr;
}

NSImage::~NSImage() { unlockFocus(); }

id NSImage::dealloc_imp(id self, SEL) {
  delete static_cast<NSImage*>(self);
  return nil;
}

Class NSCursor::zw_class() {
  static Class cls =
      platform::cocoa::register_cxx_class("NSCursor", NSObject::zw_class(), sizeof(NSCursor), as_imp(dealloc_imp));
  return cls;
}

NSCursor* NSCursor::alloc() {
  zw_class();
  return platform::cocoa::adopt_cxx_instance(new NSCursor);
}

NSCursor* NSCursor::initWithImage_hotSpot(NSImage* image, NSPoint hot_spot) {
  if (image != nullptr) image->retain();
  _image = image;
  _hot_spot = hot_spot;
  return this;
}

void NSCursor::set() { current_cursor_ptr.store(this); }

NSCursor* NSCursor::zw_current() { return current_cursor_ptr.load(); }

NSCursor::~NSCursor() {
  // compare_exchange_strong overwrites its first argument on a mismatch, hence the copy. The
  // pointer is cleared only if it still names this cursor.
  NSCursor* self = this;
  current_cursor_ptr.compare_exchange_strong(self, nullptr);
  if (_image != nullptr) _image->release();
}

id NSCursor::dealloc_imp(id self, SEL) {
  delete static_cast<NSCursor*>(self);
  return nil;
}
