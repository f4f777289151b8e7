// NSView in the plain C++ form of Foundation.h: a frame and nothing drawn (there is no window
// server). The run-time class "NSView" answers initWithFrame:, setFrame: and dealloc; classes
// made at run time may derive from it. Methods that take or give a rectangle are called through
// their implementation (class_getMethodImplementation) with their exact function type.
#pragma once

#include "platform/cocoa/Foundation.h"

typedef double CGFloat;

struct NSPoint {
  CGFloat x;
  CGFloat y;
};
struct NSSize {
  CGFloat width;
  CGFloat height;
};
struct NSRect {
  NSPoint origin;
  NSSize size;
};

inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return NSRect{{x, y}, {w, h}}; }
inline NSSize NSMakeSize(CGFloat w, CGFloat h) { return NSSize{w, h}; }

class NSView : public NSObject {
public:
  static Class zw_class();
  static NSView* alloc();

  NSView* initWithFrame(NSRect frame);
  NSRect frame() const { return _frame; }
  void setFrame(NSRect frame) { _frame = frame; }

  typedef id (*InitWithFrameImp)(id, SEL, NSRect);
  typedef void (*SetFrameImp)(id, SEL, NSRect);

private:
  NSView() = default;
  ~NSView() = default;

  NSRect _frame;
};
