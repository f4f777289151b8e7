// NSView in the plain C++ form of Foundation.h, with its subviews, its window, dirty
// rectangles and coordinate conversions; NSWindow, NSEvent and NSGraphicsContext. There is no
// window server: windows draw into pixel memory in a display pass, and a host or a test sends
// them events (WindowServer.h).
//
// Views are made by class_createInstance (classes made at run time derive from NSView), so their
// C++ part is zero-filled and its state is made on first need. The run-time methods that a
// subclass may override ("initWithFrame:", "isFlipped", "acceptsFirstResponder", "drawRect:", the
// mouse and key events, "dealloc") are always sent as messages; methods that take or give a
// rectangle are called through their implementation (class_getMethodImplementation) with their
// exact function type. The default mouse and key methods pass the event to the superview, and
// from the top view to the window, which drops it (and counts the keys: WindowServer.h).
#pragma once

#include "platform/cocoa/Foundation.h"
#include "platform/coregraphics/CoreGraphics.h"

#include <vector>

typedef CGPoint NSPoint;
typedef CGSize NSSize;
typedef CGRect NSRect;

inline NSPoint NSMakePoint(CGFloat x, CGFloat y) { return NSPoint{x, y}; }
inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return NSRect{{x, y}, {w, h}}; }
inline NSSize NSMakeSize(CGFloat w, CGFloat h) { return NSSize{w, h}; }

class NSWindow;
class NSEvent;
class NSGraphicsContext;

enum : NSUInteger {
  NSAlphaShiftKeyMask = 1ul << 16,
  NSShiftKeyMask = 1ul << 17,
  NSControlKeyMask = 1ul << 18,
  NSAlternateKeyMask = 1ul << 19,
  NSCommandKeyMask = 1ul << 20,
};

typedef NSUInteger NSEventType;
enum : NSEventType {
  NSLeftMouseDown = 1,
  NSLeftMouseUp = 2,
  NSRightMouseDown = 3,
  NSRightMouseUp = 4,
  NSMouseMoved = 5,
  NSLeftMouseDragged = 6,
  NSRightMouseDragged = 7,
  NSKeyDown = 10,
  NSKeyUp = 11,
  NSScrollWheel = 22,
};

class NSView : public NSObject {
public:
  static Class zw_class();
  static NSView* alloc();

  NSView* initWithFrame(NSRect frame);
  NSRect frame() const { return _frame; }
  void setFrame(NSRect frame) { _frame = frame; }
  // (0, 0) and the frame's size.
  NSRect bounds() const { return NSRect{{0, 0}, _frame.size}; }

  // Retains the view, takes it from its former superview and puts it on top of the others.
  void addSubview(NSView* view);
  // Releases the view; it stops being the window's first responder.
  void removeFromSuperview();
  NSView* superview() const;
  // Back to front; the view holds a retain on each.
  const std::vector<NSView*>& zw_subviews() const;
  // The window of the view's top view (nil outside a window).
  NSWindow* window() const;

  BOOL isFlipped() {
    static const SEL sel = sel_registerName("isFlipped");
    return platform::cocoa::msg_send<BOOL>(this, sel);
  }

  // Marks a rectangle (view coordinates, cut to the bounds) for the window's next display pass;
  // a rectangle inside one already marked adds nothing, one around others replaces them.
  void setNeedsDisplayInRect(NSRect rect);
  void setNeedsDisplay(BOOL flag);
  BOOL needsDisplay() const;
  // The rectangles marked so far, in the order they were marked.
  std::vector<NSRect> zw_dirty_rects() const;
  // Inside "drawRect:": the rectangles being drawn (view coordinates); none otherwise.
  void getRectsBeingDrawn_count(const NSRect** rects, NSInteger* count) const;

  // A nil view stands for the window's base coordinates (origin at the bottom left of its
  // content, y upward).
  NSPoint convertPoint_fromView(NSPoint point, NSView* view) const;
  NSPoint convertPoint_toView(NSPoint point, NSView* view) const;
  // The deepest view at a point of the view's superview coordinates, front first; nil outside.
  NSView* hitTest(NSPoint point);

  typedef id (*InitWithFrameImp)(id, SEL, NSRect);
  typedef void (*SetFrameImp)(id, SEL, NSRect);
  typedef void (*DrawRectImp)(id, SEL, NSRect);

  // Window server: the display pass of this view and its subviews, the view's own marks
  // joined by the rectangles given (view coordinates) that an enclosing view drew over.
  // The lists it works with are the view's own and are kept from one pass to the next: once
  // every view has drawn as many rectangles as it is marked with, a pass allocates nothing.
  void zw_display(CGContextRef context, const std::vector<NSRect>& drawn_over);
  void zw_set_window(NSWindow* window);
  struct State;

protected:
  NSView() = default;
  ~NSView() = default;
  State& use_state() const;
  static id dealloc_imp(id self, SEL op);
  struct DisplayLists;
  void display_pass(CGContextRef context, const std::vector<NSRect>& drawn_over, DisplayLists& pass);

  NSRect _frame;
  mutable State* _zw_state;  // null until needed
};

class NSGraphicsContext : public NSObject {
public:
  static Class zw_class();
  // The context that the display pass draws in; nil outside it.
  static NSGraphicsContext* currentContext();
  static void setCurrentContext(NSGraphicsContext* context);
  // A new autoreleased context over a Core Graphics context (not owned).
  static NSGraphicsContext* zw_make(CGContextRef port);
  // The same, owned by the caller.
  static NSGraphicsContext* zw_create(CGContextRef port);

  CGContextRef graphicsPort() const { return _port; }

private:
  NSGraphicsContext() = default;
  static id dealloc_imp(id self, SEL op);

  CGContextRef _port = nullptr;
};

class NSEvent : public NSObject {
public:
  static Class zw_class();
  // A new autoreleased mouse event. The context is not kept.
  static NSEvent* mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
      NSEventType type, NSPoint location, NSUInteger flags, double time, NSInteger window_number,
      NSGraphicsContext* context, NSInteger event_number, NSInteger click_count, float pressure);
  // A new autoreleased key event.
  static NSEvent* zw_key_event(NSEventType type, NSUInteger flags, NSInteger window_number, unsigned short key_code,
                               const std::string& characters);
  // A new autoreleased scroll-wheel event.
  static NSEvent* zw_scroll_event(NSPoint location, NSUInteger flags, NSInteger window_number, double delta_x,
                                  double delta_y);

  NSEventType type() const { return _type; }
  NSPoint locationInWindow() const { return _location; }
  NSUInteger modifierFlags() const { return _flags; }
  double timestamp() const { return _time; }
  NSInteger windowNumber() const { return _window_number; }
  // The window of that number, nil when there is none.
  NSWindow* window() const;
  NSInteger eventNumber() const { return _event_number; }
  NSInteger clickCount() const { return _click_count; }
  float pressure() const { return _pressure; }
  double deltaX() const { return _delta_x; }
  double deltaY() const { return _delta_y; }
  unsigned short keyCode() const { return _key_code; }
  // Autoreleased.
  NSString* characters() const { return NSString::zw_make(_characters); }

private:
  NSEvent() = default;
  ~NSEvent() = default;
  static NSEvent* make(NSEventType type, NSPoint location, NSUInteger flags, NSInteger window_number);
  static id dealloc_imp(id self, SEL op);

  NSEventType _type = 0;
  NSPoint _location{0, 0};
  NSUInteger _flags = 0;
  double _time = 0;
  NSInteger _window_number = 0;
  NSInteger _event_number = 0;
  NSInteger _click_count = 0;
  float _pressure = 0;
  double _delta_x = 0;
  double _delta_y = 0;
  unsigned short _key_code = 0;
  std::string _characters;
};

enum : NSUInteger { NSBorderlessWindowMask = 0, NSTitledWindowMask = 1 };
enum : NSUInteger { NSBackingStoreBuffered = 2 };

// An offscreen window: a frame on the main display, a content view and pixel memory (first row
// the top one) that the display pass draws into. Made windows stay known to the window server
// until they are deallocated.
class NSWindow : public NSObject {
public:
  static Class zw_class();
  static NSWindow* alloc();

  // The rectangle in screen coordinates (origin at the bottom left of the main display, y up);
  // the content view gets the rectangle's size. Pixels start in the window's background grey.
  NSWindow* initWithContentRect_styleMask_backing_defer(NSRect rect, NSUInteger style, NSUInteger backing, BOOL defer);
  NSView* contentView() const { return _content_view; }
  // Retains the view; the former one is released.
  void setContentView(NSView* view);
  // The content rectangle in screen coordinates.
  NSRect frame() const { return _frame; }
  void setFrameOrigin(NSPoint origin) { _frame.origin = origin; }
  NSInteger windowNumber() const { return _number; }
  NSGraphicsContext* graphicsContext() const { return _context; }
  NSPoint convertBaseToScreen(NSPoint point) const;
  NSPoint convertScreenToBase(NSPoint point) const;
  // A nil responder makes the window its own; NO when the responder refuses
  // ("acceptsFirstResponder").
  BOOL makeFirstResponder(id responder);
  id firstResponder() const { return _first_responder; }
  // The display pass: every view with marked rectangles draws them ("drawRect:"), its
  // subviews over it.
  void display();
  // Dispatches an event as the window's event loop would: mouse presses to the view under
  // the location (which becomes first responder if it accepts), drags and releases to the view
  // that got the press, moves and the wheel to the view under the location, keys to the first
  // responder.
  void sendEvent(NSEvent* event);

  int zw_width() const { return _width; }
  int zw_height() const { return _height; }
  // 0x00RRGGBB, (0, 0) the top-left pixel of the content.
  uint32_t zw_pixel(int x, int y) const;
  // The backing store, row after row from the top: words 0xXXRRGGBB whose top byte is skipped
  // (the window's context is a bitmap context of that format; what draws into its memory
  // straight, as the toolkit's tiles do, may leave anything there).
  const std::vector<uint32_t>& zw_pixels() const { return _pixels; }
  // Writable pixel memory, for a GL context presenting into the window.
  uint32_t* zw_pixel_data() { return _pixels.data(); }
  // The view loses first responder and mouse tracking when it leaves the window.
  void zw_forget_view(NSView* view);
  int zw_nbr_unhandled_keys() const { return _nbr_unhandled_keys; }
  void zw_count_unhandled_key() { ++_nbr_unhandled_keys; }
  static NSWindow* zw_find(NSInteger number);
  static constexpr uint32_t BACKGROUND = 0xECECEC;

private:
  NSWindow() = default;
  ~NSWindow();
  static id dealloc_imp(id self, SEL op);

  NSRect _frame{{0, 0}, {0, 0}};
  NSInteger _number = 0;
  int _width = 0;
  int _height = 0;
  std::vector<uint32_t> _pixels;
  CGContextRef _port = nullptr;
  NSGraphicsContext* _context = nullptr;
  NSView* _content_view = nullptr;
  id _first_responder = nullptr;
  NSView* _tracking_view = nullptr;  // the view that got the button press
  int _nbr_unhandled_keys = 0;
};
