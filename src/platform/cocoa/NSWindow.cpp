/*
 * Implements offscreen windows, the events sent to them and the graphics contexts they draw
 * through. A window registers itself under a number, and events carry that number instead of a
 * pointer. Drawing goes from display through the content view into the window's pixel memory.
 * Input goes through sendEvent, which picks a view by hit test, by the last button press or by
 * first responder. The window does not retain those last two views, so a view leaving the window
 * must pass through zw_forget_view.
 */
#include <cmath>
#include <map>
#include <mutex>

#include "platform/cocoa/CxxClass.h"
#include "platform/cocoa/NSView.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"
#include "platform/coregraphics/SpareBlocks.h"

using platform::cocoa::as_imp;
using platform::cocoa::msg_send;

namespace {

// The register of numbered windows. The mutex guards both the counter and the map; the map's
// pointers are not retained, so a window takes its own entry out when it is destroyed. Numbers
// start at 1 and are not reused.
struct Windows {
  std::mutex mutex;
  NSInteger last_number = 0;
  std::map<NSInteger, NSWindow*> by_number;
};

Windows& use_windows() {
  static Windows* w = new Windows;  // lives as long as the process, like the window server
  return *w;
}

// Not retained: a context that is deallocated while current clears this itself.
NSGraphicsContext* current_context = nullptr;

// The memory of deallocated events, for the events made later: the mouse and key events a
// window server makes one after the other allocate nothing once a few have come and gone.
platform::SpareBlocks<sizeof(NSEvent), 16>& spare_events() {
  // Never destroyed: events may outlive the statics.
  static auto* spares = new platform::SpareBlocks<sizeof(NSEvent), 16>;
  return *spares;
}

// A view counts as inside itself, and a null view is inside nothing.
bool is_inside(const NSView* view, const NSView* ancestor) {
  for (const NSView* v = view; v != nullptr; v = v->superview()) {
    if (v == ancestor) return true;
  }
  return false;
}

}  // namespace

// ---- NSGraphicsContext

Class NSGraphicsContext::zw_class() {
  static Class cls = platform::cocoa::register_cxx_class("NSGraphicsContext", NSObject::zw_class(),
                                                         sizeof(NSGraphicsContext), as_imp(dealloc_imp));
  return cls;
}

NSGraphicsContext* NSGraphicsContext::currentContext() { return current_context; }

void NSGraphicsContext::setCurrentContext(NSGraphicsContext* context) { current_context = context; }

NSGraphicsContext* NSGraphicsContext::zw_create(CGContextRef port) {
  NSGraphicsContext* c = platform::cocoa::adopt_cxx_instance(new NSGraphicsContext);
  c->_port = port;
  return c;
}

NSGraphicsContext* NSGraphicsContext::zw_make(CGContextRef port) {
  return static_cast<NSGraphicsContext*>(zw_create(port)->autorelease());
}

id NSGraphicsContext::dealloc_imp(id self, SEL) {
  if (current_context == self) current_context = nullptr;
  delete static_cast<NSGraphicsContext*>(self);
  return nil;
}

// ---- NSEvent

Class NSEvent::zw_class() {
  static Class cls =
      platform::cocoa::register_cxx_class("NSEvent", NSObject::zw_class(), sizeof(NSEvent), as_imp(dealloc_imp));
  return cls;
}

NSEvent* NSEvent::make(NSEventType type, NSPoint location, NSUInteger flags, NSInteger window_number) {
  // The first retain goes to the autorelease pool at the end, so the factories below may still
  // fill in fields but own nothing. Fields they leave alone keep their defaults, such as a time of
  // 0 for key and scroll events.
  NSEvent* e = platform::cocoa::adopt_cxx_instance(new (spare_events().take()) NSEvent);
  e->_type = type;
  e->_location = location;
  e->_flags = flags;
  e->_window_number = window_number;
  return static_cast<NSEvent*>(e->autorelease());
}

NSEvent* NSEvent::mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
    NSEventType type, NSPoint location, NSUInteger flags, double time, NSInteger window_number, NSGraphicsContext*,
    NSInteger event_number, NSInteger click_count, float pressure) {
  NSEvent* e = make(type, location, flags, window_number);
  e->_time = time;
  e->_event_number = event_number;
  e->_click_count = click_count;
  e->_pressure = pressure;
  return e;
}

NSEvent* NSEvent::zw_key_event(NSEventType type, NSUInteger flags, NSInteger window_number, unsigned short key_code,
                               const std::string& characters) {
  NSEvent* e = make(type, NSPoint{0, 0}, flags, window_number);
  e->_key_code = key_code;
  e->_characters = characters;
  return e;
}

NSEvent* NSEvent::zw_scroll_event(NSPoint location, NSUInteger flags, NSInteger window_number, double delta_x,
                                  double delta_y) {
  NSEvent* e = make(NSScrollWheel, location, flags, window_number);
  e->_delta_x = delta_x;
  e->_delta_y = delta_y;
  return e;
}

// Looked up at each call, so an event that outlives its window gets nil and not a stale pointer.
NSWindow* NSEvent::window() const { return NSWindow::zw_find(_window_number); }

id NSEvent::dealloc_imp(id self, SEL) {
  NSEvent* e = static_cast<NSEvent*>(self);
  // Run by hand because the block is reused: it frees the characters string before the memory goes
  // back to the spares.
  e->~NSEvent();
  spare_events().give_back(e);
  return nil;
}

// ---- NSWindow

Class NSWindow::zw_class() {
  static Class cls =
      platform::cocoa::register_cxx_class("NSWindow", NSObject::zw_class(), sizeof(NSWindow), as_imp(dealloc_imp));
  return cls;
}

NSWindow* NSWindow::alloc() {
  return platform::cocoa::adopt_cxx_instance(new NSWindow);
}

NSWindow* NSWindow::initWithContentRect_styleMask_backing_defer(NSRect rect, NSUInteger, NSUInteger, BOOL) {
  _frame = rect;
  // At least one pixel each way, halves rounded away from zero: a width of 0.4 gives 1 and 100.5
  // gives 101. The content view below keeps the unrounded size.
  _width = int(std::lround(std::fmax(rect.size.width, 1.0)));
  _height = int(std::lround(std::fmax(rect.size.height, 1.0)));
  _pixels.assign(std::size_t(_width) * std::size_t(_height), BACKGROUND);
  // The context draws straight into the memory of _pixels, so the vector must not be resized while
  // the context is in use.
  _port = platform::coregraphics::create_pixel_context(_pixels.data(), _width, _height);
  _context = NSGraphicsContext::zw_create(_port);
  {
    Windows& ws = use_windows();
    std::lock_guard<std::mutex> lock(ws.mutex);
    _number = ++ws.last_number;
    ws.by_number[_number] = this;
  }
  NSView* content = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, rect.size.width, rect.size.height));
  setContentView(content);
  // Drops the retain from alloc; the one taken by setContentView remains.
  content->release();
  return this;
}

// The window leaves the register first, so that zw_find no longer returns it during the teardown.
// The lock ends with its block because releasing the views can run dealloc code that looks up a
// window, and the mutex is not recursive. The graphics context goes before the port it refers to.
NSWindow::~NSWindow() {
  {
    Windows& ws = use_windows();
    std::lock_guard<std::mutex> lock(ws.mutex);
    ws.by_number.erase(_number);
  }
  setContentView(nullptr);
  if (_context != nullptr) _context->release();
  CGContextRelease(_port);
}

id NSWindow::dealloc_imp(id self, SEL) {
  delete static_cast<NSWindow*>(self);
  return nil;
}

NSWindow* NSWindow::zw_find(NSInteger number) {
  Windows& ws = use_windows();
  std::lock_guard<std::mutex> lock(ws.mutex);
  const auto it = ws.by_number.find(number);
  return it != ws.by_number.end() ? it->second : nullptr;
}

void NSWindow::setContentView(NSView* view) {
  if (view == _content_view) return;
  if (view != nullptr) {
    // Retained first, since removeFromSuperview drops the superview's retain, which may be the
    // last. Leaving the superview also makes it a top view, the only place where NSView::window
    // looks for the window.
    view->retain();
    view->removeFromSuperview();
    view->zw_set_window(this);
  }
  if (_content_view != nullptr) {
    zw_forget_view(_content_view);
    _content_view->zw_set_window(nullptr);
    _content_view->release();
  }
  _content_view = view;
}

NSPoint NSWindow::convertBaseToScreen(NSPoint point) const {
  // Both spaces have y going up, so only the origin is added: with the frame at (100, 50), base
  // point (10, 20) is (110, 70) on the screen.
  return NSPoint{point.x + _frame.origin.x, point.y + _frame.origin.y};
}

NSPoint NSWindow::convertScreenToBase(NSPoint point) const {
  return NSPoint{point.x - _frame.origin.x, point.y - _frame.origin.y};
}

BOOL NSWindow::makeFirstResponder(id responder) {
  if (responder == nullptr || responder == this) {
    // Null stands for the window itself; sendEvent then counts key presses as unhandled.
    _first_responder = nullptr;
    return YES;
  }
  // A refusal leaves the former first responder in place.
  if (msg_send<BOOL>(responder, "acceptsFirstResponder") == NO) return NO;
  _first_responder = responder;
  return YES;
}

void NSWindow::zw_forget_view(NSView* view) {
  // A responder may be any object, so its class is checked before it is walked as a view. The test
  // covers the whole subtree: removing a panel also forgets a focused field inside it.
  if (_first_responder != nullptr &&
      static_cast<NSObject*>(_first_responder)->isKindOfClass(NSView::zw_class()) &&
      is_inside(static_cast<NSView*>(_first_responder), view)) {
    _first_responder = nullptr;
  }
  if (is_inside(_tracking_view, view)) _tracking_view = nullptr;
}

uint32_t NSWindow::zw_pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  // Rows are stored from the top and the undefined top byte is masked off: in a window 10 wide,
  // (3, 2) reads word 23, and 0xFFECECEC comes back as 0xECECEC.
  return _pixels[std::size_t(y) * std::size_t(_width) + std::size_t(x)] & 0x00FFFFFFu;
}

void NSWindow::display() {
  if (_content_view == nullptr) return;
  // Drawing code may replace the content view; the retain keeps this one alive until its pass
  // ends. The empty list says that nothing was drawn beneath it.
  _content_view->retain();
  _content_view->zw_display(_port, std::vector<NSRect>());
  _content_view->release();
}

void NSWindow::sendEvent(NSEvent* event) {
  if (event == nullptr || _content_view == nullptr) return;
  const NSPoint p = event->locationInWindow();
  const auto send = [&](NSView* view, const char* sel_name) {
    if (view == nullptr) return;
    // A handler may take its own view out of the window, so the view is held until the message
    // returns.
    view->retain();
    msg_send<void>(view, sel_name, static_cast<id>(event));
    view->release();
  };
  switch (event->type()) {
    case NSLeftMouseDown:
    case NSRightMouseDown: {
      // The content view has no superview, so hitTest takes the window's base coordinates as they
      // are.
      NSView* hit = _content_view->hitTest(p);
      if (hit == nullptr) return;
      // Only a left press moves the focus, and a view that refuses it still gets the press.
      if (event->type() == NSLeftMouseDown && msg_send<BOOL>(hit, "acceptsFirstResponder") != NO) {
        _first_responder = hit;
      }
      // Set before sending, so that a handler that removes the view has the tracking cleared by
      // zw_forget_view.
      _tracking_view = hit;
      send(hit, event->type() == NSLeftMouseDown ? "mouseDown:" : "rightMouseDown:");
      return;
    }
    case NSLeftMouseDragged:
    case NSRightMouseDragged:
    case NSLeftMouseUp:
    case NSRightMouseUp: {
      // A drag that starts in a view stays with it even outside its bounds. With no tracked view
      // the hit test decides, and a null result sends nothing.
      NSView* target = _tracking_view != nullptr ? _tracking_view : _content_view->hitTest(p);
      const NSEventType t = event->type();
      // A release of either button ends the tracking, before the handler runs; target still holds
      // the view for this event.
      if (t == NSLeftMouseUp || t == NSRightMouseUp) _tracking_view = nullptr;
      send(target, t == NSLeftMouseDragged   ? "mouseDragged:"
                   : t == NSRightMouseDragged ? "rightMouseDragged:"
                   : t == NSLeftMouseUp       ? "mouseUp:"
                                              : "rightMouseUp:");
      return;
    }
    case NSMouseMoved:
      send(_content_view->hitTest(p), "mouseMoved:");
      return;
    case NSScrollWheel:
      send(_content_view->hitTest(p), "scrollWheel:");
      return;
    case NSKeyDown:
    case NSKeyUp:
      if (_first_responder != nullptr) {
        msg_send<void>(_first_responder, event->type() == NSKeyDown ? "keyDown:" : "keyUp:", static_cast<id>(event));
      } else if (event->type() == NSKeyDown) {
        // Key presses that views pass up to the top are added to the same count by NSView's
        // default method. A key release without a responder is dropped uncounted.
        ++_nbr_unhandled_keys;
      }
      return;
    default:
      return;
  }
}
