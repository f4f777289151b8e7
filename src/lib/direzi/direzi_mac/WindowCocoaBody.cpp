// The operations that the revisions of WindowCocoa share.
#include "direzi/direzi_mac/WindowCocoa.h"

#include <cmath>

#include "direzi/Invalidate.h"
#include "direzi/MenuRequest.h"
#include "direzi/SPTreeNodeInterface.h"
#include "direzi/MouseCapture.h"
#include "direzi/MouseClick.h"
#include "direzi/MouseDirect.h"
#include "direzi/SetTimer.h"
#include "direzi/TextInput.h"
#include "direzi/direzi_mac/MenuCocoa.h"
#include "direzi/direzi_mac/RenderingBufferCocoa.h"
#include "direzi/direzi_mac/TextLineEditorCocoa.h"
#include "platform/cocoa/NSTimer.h"
#include "platform/cocoa/NSView.h"
#include "sys/sys_cocoa/DynObjcClass.h"
#include "sys/sys_cocoa/LocalAutoreleasePool.h"
#include "sys/sys_mac/fnc.h"
#include "zolt/zdbg/Log.h"

namespace direzi {

namespace {

// Must be the same name in the class registration and in win_of.
const char WIN_IVAR[] = "_win_ptr";

// Returns a reference, so the initialisers store the window through it and the handlers read it.
WindowCocoa*& win_of(id self) { return sys::use_dyn_objc_ivar<WindowCocoa*>(self, WIN_IVAR); }

// The superclass's initWithFrame:, reached from the generator's class.
id super_init_with_frame(id self, CGRect frame) {
  objc_super sup{self, class_getSuperclass(DynObjcPluginView::use_instance().get_class())};
  return reinterpret_cast<id (*)(objc_super*, SEL, CGRect)>(&objc_msgSendSuper)(&sup, sel_registerName("initWithFrame:"),
                                                                                frame);
}

// The window is stored only after the superclass has returned the object, which may differ from
// self.
id view_init_with_frame_and_window(id self, SEL, CGRect frame, WindowCocoa* window_ptr) {
  id obj = super_init_with_frame(self, frame);
  if (obj != nullptr) win_of(obj) = window_ptr;
  return obj;
}

// A view made this way has no window; the handlers test for that and do nothing.
id view_init_with_frame(id self, SEL, CGRect frame) {
  id obj = super_init_with_frame(self, frame);
  if (obj != nullptr) {
    win_of(obj) = nullptr;
    ZOLT_LOG_ERROR("Base class initWithFrame: called directly");
  }
  return obj;
}

// Serves both isFlipped and acceptsFirstResponder. Being flipped makes y grow downwards, as in the
// toolkit's coordinates, and gives the matrix that RenderingBufferCocoa needs to draw straight
// into the context.
BOOL view_yes(id, SEL) { return YES; }

void view_draw_rect(id self, SEL, CGRect) {
  WindowCocoa* w = win_of(self);
  if (w == nullptr) return;
  const NSRect* rects = nullptr;
  NSInteger count = 0;
  // The rectangle passed to drawRect: encloses the whole dirty area; the list gives its separate
  // parts, so two distant small changes do not redraw what lies between them.
  static_cast<NSView*>(self)->getRectsBeingDrawn_count(&rects, &count);
  for (NSInteger i = 0; i < count; ++i) w->draw_rect(rects[i]);
}

void view_fire_timer(id self, SEL, id timer) {
  if (WindowCocoa* w = win_of(self)) w->timer_fired(static_cast<NSTimer*>(timer));
}

// With the member function as template parameter, each event gets a plain function of its own with
// the signature an Objective-C method needs.
template <void (WindowCocoa::*F)(NSEvent*)>
void view_event(id self, SEL, id event) {
  if (WindowCocoa* w = win_of(self)) (w->*F)(static_cast<NSEvent*>(event));
}

int alt_keys_of(NSEvent* event) { return WindowCocoa_convert_modifiers(long(event->modifierFlags())); }

Rect point_rect(const Coord2D& p) { return Rect(p._x, p._y, p._x, p._y); }

}  // namespace

// ---- DynObjcPluginView

const char DynObjcPluginView::PREFIX[] = "PluginView_";

// Connects the view's selectors to the functions above. fireTimer: is the selector that
// start_timer gives its timers, so the two names must stay the same, and each type string must
// match its function's arguments.
void DynObjcPluginView::generate_class() {
  using sys::as_dyn_objc_imp;
  const char* event_types = "v24@0:8@16";
  _class = sys::generate_dyn_objc_class(
      NSView::zw_class(), PREFIX, {{WIN_IVAR, "^{WindowCocoa=}"}},
      {{"initWithFrame:andWindow:", as_dyn_objc_imp(view_init_with_frame_and_window),
        "@56@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16^{WindowCocoa=}48"},
       {"fireTimer:", as_dyn_objc_imp(view_fire_timer), event_types},
       {"initWithFrame:", as_dyn_objc_imp(view_init_with_frame), "@48@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16"},
       {"isFlipped", as_dyn_objc_imp(view_yes), "c16@0:8"},
       {"drawRect:", as_dyn_objc_imp(view_draw_rect), "v48@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16"},
       {"acceptsFirstResponder", as_dyn_objc_imp(view_yes), "c16@0:8"},
       {"mouseDown:", as_dyn_objc_imp(view_event<&WindowCocoa::mouse_down>), event_types},
       {"rightMouseDown:", as_dyn_objc_imp(view_event<&WindowCocoa::right_mouse_down>), event_types},
       {"mouseUp:", as_dyn_objc_imp(view_event<&WindowCocoa::mouse_up>), event_types},
       {"rightMouseUp:", as_dyn_objc_imp(view_event<&WindowCocoa::right_mouse_up>), event_types},
       {"mouseMoved:", as_dyn_objc_imp(view_event<&WindowCocoa::mouse_moved>), event_types},
       {"mouseDragged:", as_dyn_objc_imp(view_event<&WindowCocoa::mouse_dragged>), event_types},
       {"rightMouseDragged:", as_dyn_objc_imp(view_event<&WindowCocoa::right_mouse_dragged>), event_types},
       {"scrollWheel:", as_dyn_objc_imp(view_event<&WindowCocoa::scroll_wheel>), event_types}},
      "DynObjcPluginView");
}

NSView* DynObjcPluginView::create_instance() const { return static_cast<NSView*>(class_createInstance(_class, 0)); }

// The result is autoreleased, so a caller that keeps it has to retain it, as do_open does.
NSView* DynObjcPluginView::create_instance(CGRect frame, WindowCocoa* window_ptr) const {
  id obj = platform::cocoa::msg_send<id>(create_instance(), "initWithFrame:andWindow:", frame, window_ptr);
  return static_cast<NSView*>(platform::cocoa::msg_send<id>(obj, "autorelease"));
}

// ---- WindowCocoa

WindowCocoa::WindowCocoa(Coord2D size) : WindowInterface(size), _task_id(MPCurrentTaskID()) {
  // Both back ends are also kept here by their concrete types, because the window calls methods
  // such as opt_cancel_editing on them and deletes them itself.
  _tle_ptr = new TextLineEditorCocoa(*this);
  set_text_line_editor(_tle_ptr);
  _menu_ptr = new MenuCocoa(*this);
  set_menu(_menu_ptr);
}

WindowCocoa::~WindowCocoa() {
  // The view leaves the host before the parts that its redraws and events use are deleted.
  if (_view != nullptr) do_close();
  delete _menu_ptr;
  set_menu(nullptr);
  delete _tle_ptr;
  set_text_line_editor(nullptr);
  delete _rd_buf_ptr;
  set_rd_buf(nullptr);
  // A repeating timer stays in the run loop and retains its target until it is invalidated, so
  // those left over are stopped here. Starting again from begin() each time avoids using an erased
  // iterator.
  while (!_timer_map.empty()) {
    const auto it = _timer_map.begin();
    it->first->invalidate();
    WindowInterface::clear_timer(it->second);
    _timer_map.erase(it);
  }
}

// Does nothing once the buffer exists, so do_open and draw_rect can both call it.
void WindowCocoa::make_rd_buf() {
  if (_rd_buf_ptr != nullptr) return;
  _rd_buf_ptr = new RenderingBufferCocoa(Coord2D(256, 256));
  set_rd_buf(_rd_buf_ptr);
}

int WindowCocoa::do_open(void* parent_ptr) {
  sys::LocalAutoreleasePool pool;
  NSView* parent = static_cast<NSView*>(parent_ptr);
  if (parent == nullptr) return -1;  // no host view to live in
  make_rd_buf();
  const CGRect bounds = parent->bounds();
  NSView* view = DynObjcPluginView::use_instance().create_instance(bounds, this);
  // This reference belongs to the window and is given up in do_close; without it only the host's
  // view would hold the new one once the pool is gone.
  _view = static_cast<NSView*>(view->retain());
  parent->addSubview(_view);
  // Asks for a first redraw of the whole window.
  resize();
  return 0;
}

// The window's own reference keeps the view alive through its removal, and the null test makes a
// second call harmless.
void WindowCocoa::do_close() {
  if (_view == nullptr) return;
  _view->removeFromSuperview();
  _view->release();
  _view = nullptr;
}

// Changes no size itself: it marks everything from (0, 0) to the current size for redrawing.
void WindowCocoa::resize() {
  const Coord2D s = get_size();
  Invalidate msg(0, 0, s._x, s._y);
  send_message(msg);
}

// Before opening and after closing there is nothing to redraw, which counts as success.
int WindowCocoa::invalidate(const Invalidate& msg) const {
  if (_view == nullptr) return 0;
  const Rect& z = msg.get_zone();
  _view->setNeedsDisplayInRect(CGRectMake(z._x1, z._y1, double(z._x2) - z._x1, double(z._y2) - z._y1));
  return 0;
}

// Draws one dirty rectangle. The edges are truncated, not the width: an origin of 10.5 with a
// width of 20 gives edges 10 and 30.
void WindowCocoa::draw_rect(CGRect r) {
  const Rect zone(int(std::trunc(r.origin.x)), int(std::trunc(r.origin.y)), int(std::trunc(r.origin.x + r.size.width)),
                  int(std::trunc(r.origin.y + r.size.height)));
  make_rd_buf();
  RenderingBufferCocoa& buf = *_rd_buf_ptr;
  NSGraphicsContext* gc = NSGraphicsContext::currentContext();
  // Set only for the duration of split_redraw, since the graphics context belongs to the current
  // drawing pass; the buffer takes it for direct drawing and for blit.
  buf.set_cg_context(gc != nullptr ? gc->graphicsPort() : nullptr);
  split_redraw(zone);
  buf.set_cg_context(nullptr);
}

int WindowCocoa::start_timer(const SetTimer& msg) {
  // A widget may ask from a host's call or timer that has no pool of its own: the platform
  // timer's autoreleased reference goes to a pool of this call; the run loop keeps its own.
  sys::LocalAutoreleasePool pool;
  // The id is registered before the platform timer is made, so the failure path below has to undo
  // it.
  WindowInterface::set_timer(msg.get_id(), msg.get_target());
  // The delay is passed as NSTimer's interval, which is in seconds. The timer retains the view as
  // its target and repeats until invalidated.
  NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval_target_selector_userInfo_repeats(
      double(msg.get_delay()), _view, sel_registerName("fireTimer:"), nullptr, YES);
  if (timer == nullptr) {
    // No timer will ever tick under this id: take it back.
    WindowInterface::clear_timer(msg.get_id());
    return -1;
  }
  // The timer is the key, which lets timer_fired find the id from the timer it is handed.
  _timer_spares.try_emplace(_timer_map, timer, msg.get_id());
  return 0;
}

// Turns a platform tick into a Notify for the component registered under the timer's id. An
// unknown timer or an id without a component is ignored.
void WindowCocoa::timer_fired(NSTimer* timer) {
  const auto it = _timer_map.find(timer);
  if (it == _timer_map.end()) return;
  MessageHandlerInterface* handler = get_component_with_timer_id(it->second);
  if (handler == nullptr) return;
  Notify msg(it->second, sys::get_time_stamp());
  // The handler may clear this very timer in reply, which erases the map entry, so the iterator is
  // not used after this point.
  handler->send_message(msg);
}

int WindowCocoa::clear_timer(const ClearTimer& msg) {
  // The map is keyed by timer, so finding an id takes a search through the values.
  for (auto it = _timer_map.begin(); it != _timer_map.end(); ++it) {
    if (it->second == msg.get_id()) {
      // Stopped before its entry goes, since the entry holds the pointer needed to do so. The loop
      // must then end, as the iterator is no longer valid.
      it->first->invalidate();
      _timer_spares.erase(_timer_map, it);
      break;
    }
  }
  // Runs even when no platform timer was found, so the registration of the id is removed in either
  // case.
  return WindowInterface::clear_timer(msg.get_id());
}

// ---- coordinates

CGPoint WindowCocoa::to_point(const Coord2D& pos) { return CGPointMake(pos._x, pos._y); }

// Truncates towards zero: 3.9 becomes 3 and -0.5 becomes 0.
Coord2D WindowCocoa::to_coord(const CGPoint& pt) { return Coord2D(int(std::trunc(pt.x)), int(std::trunc(pt.y))); }

// A null view stands for the window's base coordinates in these conversions. _view itself must
// exist.
CGPoint WindowCocoa::win_to_view(const CGPoint& pt) const { return _view->convertPoint_fromView(pt, nullptr); }

// Converts to screen coordinates with the origin at the bottom left; without a window the point
// comes back unchanged.
CGPoint WindowCocoa::win_to_screen_bl(const CGPoint& pt) const {
  NSWindow* w = _view->window();
  return w != nullptr ? w->convertBaseToScreen(pt) : pt;
}

CGPoint WindowCocoa::view_to_screen_bl(const CGPoint& pt) const {
  return win_to_screen_bl(_view->convertPoint_toView(pt, nullptr));
}

// The inverse of view_to_screen_bl, with the same fallback when there is no window.
CGPoint WindowCocoa::screen_bl_to_view(const CGPoint& pt) const {
  NSWindow* w = _view->window();
  return _view->convertPoint_fromView(w != nullptr ? w->convertScreenToBase(pt) : pt, nullptr);
}

// Mirrors y in the height of the main display. The operation is its own inverse, which is why
// screen_bl_to_tl can call it: with a height of 1080, 100 becomes 980 and 980 becomes 100.
CGPoint WindowCocoa::screen_tl_to_bl(const CGPoint& pt) {
  return CGPointMake(pt.x, CGDisplayBounds(CGMainDisplayID()).size.height - pt.y);
}

CGPoint WindowCocoa::screen_bl_to_tl(const CGPoint& pt) { return screen_tl_to_bl(pt); }

// ---- mouse

Coord2D WindowCocoa::read_position(NSEvent* event) {
  const CGPoint win_pt = event->locationInWindow();
  note_mouse_location(win_pt);
  _cursor_mgr.set_mouse_location(to_coord(screen_bl_to_tl(win_to_screen_bl(win_pt))));
  return to_coord(win_to_view(win_pt));
}

// Picks who gets the event: the capturer if there is one, otherwise the root of the controls,
// which may be null. In an endless capture pos is replaced by the movement, so the receiver gets a
// distance instead of a position.
void WindowCocoa::prepare_mouse_message(Coord2D& pos, MessageHandlerInterface*& receiver_ptr) {
  receiver_ptr = get_mouse_capturer();
  if (receiver_ptr != nullptr) {
    if (get_capture_type() == MouseCapture::TrackingType_ENDLESS) pos = _cursor_mgr.get_delta_mouse_move();
  } else {
    receiver_ptr = get_ctrl_group_root();
  }
}

void WindowCocoa::mouse_down(NSEvent* event) {
  Coord2D pos = read_position(event);
  const NSUInteger flags = event->modifierFlags();
  const NSInteger clicks = event->clickCount();
  // Done before the tests below, so a press that is then dropped still cancels a running edit.
  _tle_ptr->opt_cancel_editing();
  MessageHandlerInterface* receiver = nullptr;
  prepare_mouse_message(pos, receiver);
  // The third and later presses of a quick series are dropped. The second is sent with MAIN as the
  // last argument, where a single press has RELEASED.
  if (receiver == nullptr || clicks > 2) return;
  MouseClick msg(point_rect(pos), pos,
                 primary_press_state(flags),
                 MouseMessage::AltKeys(WindowCocoa_convert_modifiers(long(flags))),
                 clicks == 2 ? MouseMessage::MouseState_MAIN : MouseMessage::MouseState_RELEASED);
  receiver->send_message(msg);
}

void WindowCocoa::right_mouse_down(NSEvent* event) {
  Coord2D pos = read_position(event);
  const NSInteger clicks = event->clickCount();
  _tle_ptr->opt_cancel_editing();
  MessageHandlerInterface* receiver = nullptr;
  prepare_mouse_message(pos, receiver);
  // Only single presses pass: the second press of a double right click sends nothing.
  if (receiver == nullptr || clicks != 1) return;
  MouseClick msg(point_rect(pos), pos, MouseMessage::MouseState_SECONDARY, MouseMessage::AltKeys(alt_keys_of(event)),
                 MouseMessage::MouseState_RELEASED);
  receiver->send_message(msg);
}

// Has no test of the click count, so a release is sent even when its press was dropped.
void WindowCocoa::mouse_up(NSEvent* event) {
  Coord2D pos = read_position(event);
  MessageHandlerInterface* receiver = nullptr;
  prepare_mouse_message(pos, receiver);
  if (receiver == nullptr) return;
  MouseClick msg(point_rect(pos), pos, MouseMessage::MouseState_RELEASED, MouseMessage::AltKeys(alt_keys_of(event)),
                 MouseMessage::MouseState_RELEASED);
  receiver->send_message(msg);
}

void WindowCocoa::mouse_moved(NSEvent* event) {
  Coord2D pos = read_position(event);
  // Must come before prepare_mouse_message, which may turn pos into a movement.
  mouse_direct_move(pos);
  // Without a capture, the direct move above is all that a plain move causes.
  if (!_cursor_mgr.is_mouse_captured()) return;
  MessageHandlerInterface* receiver = nullptr;
  prepare_mouse_message(pos, receiver);
  if (receiver == nullptr) return;
  MouseMove msg(point_rect(pos), pos);
  receiver->send_message(msg);
}

void WindowCocoa::scroll_wheel(NSEvent* event) {
  Coord2D pos = read_position(event);
  MessageHandlerInterface* receiver = nullptr;
  prepare_mouse_message(pos, receiver);
  if (receiver == nullptr) return;
  MouseWheelMove msg(point_rect(pos), pos, float(event->deltaX()), float(event->deltaY()),
                     MouseMessage::AltKeys(alt_keys_of(event)));
  receiver->send_message(msg);
}

// The base class records who captures and how, the cursor manager only how. Both must be told,
// because prepare_mouse_message takes the receiver from the one and the movement from the other.
int WindowCocoa::mouse_capture(const MouseCapture& msg) {
  capture_mouse(msg.get_target(), msg.get_tracking_type(), nullptr);
  _cursor_mgr.capture(msg.get_tracking_type());
  return 0;
}

int WindowCocoa::mouse_release(const MouseRelease& msg) {
  // A release without a capture counts as success and leaves the cursor manager alone.
  if (get_mouse_capturer() == nullptr) return 0;
  release_mouse();
  if (msg.has_new_pos() && _view != nullptr) {
    // The new position goes from view to window to bottom-left screen and then to the top-left
    // coordinates that read_position also gives the manager. The conversion needs the view, hence
    // the test above.
    _cursor_mgr.release(to_coord(screen_bl_to_tl(view_to_screen_bl(to_point(msg.get_new_pos())))));
  } else {
    _cursor_mgr.release();
  }
  return 0;
}

// ---- text and menus

int WindowCocoa::text_input_request(const TextInputRequest& msg) {
  if (_tle_ptr->is_running()) {
    // The edit it replaces ends not validated.
    _tle_ptr->validate(false);
    _tle_ptr->stop();
  }
  return _tle_ptr->begin(msg);
}

int WindowCocoa::text_input_stop(const TextInputStop& msg) {
  // Unlike a mouse release without a capture, stopping an edit that is not running is reported as
  // an error.
  if (!_tle_ptr->is_running()) return -1;
  _tle_ptr->validate(msg.is_validated());
  return _tle_ptr->stop();
}

int WindowCocoa::menu_request(const MenuRequest& msg) {
  const int r = _menu_ptr->begin(msg);
  // A failed begin is returned at once without a stop; otherwise the result is that of stop.
  return r != 0 ? r : _menu_ptr->stop();
}

// Dispatches on the type tag alone; the static casts are unchecked, so a message's tag must match
// its class. Types not listed here give -1.
int WindowCocoa::send_message(MessageInterface& msg) {
  switch (msg.get_type()) {
    case MsgType::INVALIDATE:
      return invalidate(static_cast<Invalidate&>(msg));
    case MsgType::MOUSE_CAPTURE:
      return mouse_capture(static_cast<MouseCapture&>(msg));
    case MsgType::MOUSE_RELEASE:
      return mouse_release(static_cast<MouseRelease&>(msg));
    case MsgType::MOUSE_DIRECT_CAPTURE:
      capture_direct_mouse(static_cast<MouseDirectCapture&>(msg).get_target());
      return 0;
    case MsgType::MOUSE_DIRECT_RELEASE:
      release_direct_mouse(static_cast<MouseDirectRelease&>(msg).get_target());
      return 0;
    case MsgType::SET_TIMER:
      return set_timer(static_cast<SetTimer&>(msg));
    case MsgType::CLEAR_TIMER:
      return clear_timer(static_cast<ClearTimer&>(msg));
    case MsgType::TEXT_INPUT_REQUEST:
      return text_input_request(static_cast<TextInputRequest&>(msg));
    case MsgType::TEXT_INPUT_STOP:
      return text_input_stop(static_cast<TextInputStop&>(msg));
    case MsgType::MENU_REQUEST:
      return menu_request(static_cast<MenuRequest&>(msg));
    default:
      return -1;
  }
}

}  // namespace direzi
