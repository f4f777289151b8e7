/*
 * Keeps windows, their trees of views and the event handlers in memory, and moves events through
 * them. A window owns a root view with a content view in it, and a server window that follows its
 * content rectangle. An event goes to its target's handlers and, while none takes it, up through
 * the parent views and the window to the application. One shared state lists the live objects,
 * against which callers' references are looked up. Its mutex is held while windows and views are
 * made, linked, resized or destroyed, and let go before events are sent.
 */
#include "platform/carbon/hitoolbox/HIToolbox.h"

#include "platform/carbon/hitoolbox/HIToolboxInternal.h"
#include "platform/cocoa/NSView.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

using PropertyMap = std::map<std::pair<PropertyCreator, PropertyTag>, std::vector<unsigned char>>;

// A view. The frame is in the parent's coordinates, with y downward. A parent owns its children:
// they are deleted with it.
struct OpaqueControlRef {
  OpaqueEventTargetRef target;
  HIRect frame{{0, 0}, {0, 0}};
  bool visible = false;
  ControlRef parent = nullptr;
  std::vector<ControlRef> children;  // back to front
  // The same throughout a tree, which set_window_of sees to. Null until the view is added below
  // one that is in a window.
  WindowRef window = nullptr;
  PropertyMap properties;
};

// A window owns its root view, through it all the views below, and its server window. It starts
// hidden.
struct OpaqueWindowPtr {
  OpaqueEventTargetRef target;
  WindowClass window_class = 0;
  WindowAttributes attributes = 0;
  // In global coordinates with y downward. It is answered for the structure region as well, so a
  // window has no frame around its content.
  Rect content{0, 0, 0, 0};
  bool visible = false;
  std::string title;
  PropertyMap properties;
  ControlRef root = nullptr;
  ControlRef content_view = nullptr;
  // Not owned; null when no view has the focus.
  ControlRef focus = nullptr;
  // Owned, and replaced when the size changes, so a pointer from server_window must not be kept
  // across a resize.
  NSWindow* ns_window = nullptr;
};

namespace {

// An entry holds one reference to its event, taken by PostEventToQueue and given back after the
// dispatch.
struct Posted {
  EventRef event;
  EventPriority priority;
};

struct State {
  OpaqueEventTargetRef application;
  std::deque<Posted> queue;
  std::vector<WindowRef> shown;  // least recently shown first
  // In order of creation, shown or not.
  std::vector<WindowRef> windows;
  std::set<ControlRef> controls;        // alive
  std::set<EventHandlerRef> handlers;   // installed
  std::mutex mutex;                     // windows_mutex()
};

void deliver_posted_event(CGEventRef event, void* info);

// Never destroyed: handlers are removed by singletons deleted at exit, after the static objects.
// Posted mouse moves of Core Graphics come here.
State& use_state() {
  // The initializer runs once, at the first use, even if several threads arrive together, so the
  // tap is set a single time.
  static State& state = [] () -> State& {
    State* s = new State;
    zolt_cg_set_event_tap(&deliver_posted_event, nullptr);
    return *s;
  }();
  return state;
}

// The front window under the point, or null.
WindowRef window_at(HIPoint global) {
  const auto& shown = use_state().shown;
  // Goes from the back of the list, where the window shown last is. The right and bottom edges are
  // outside: a window from 0 to 100 holds 99.5 but not 100.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    const Rect& r = (*it)->content;
    if (global.x >= r.left && global.x < r.right && global.y >= r.top && global.y < r.bottom) return *it;
  }
  return nullptr;
}

// A posted move reaches the window under it as the system's mouse-moved event.
void deliver_posted_event(CGEventRef event, void*) {
  if (CGEventGetType(event) != kCGEventMouseMoved) return;
  const HIPoint global = CGEventGetLocation(event);
  WindowRef w = window_at(global);
  if (w == nullptr) return;
  const HIPoint local{global.x - w->content.left, global.y - w->content.top};
  const UInt32 modifiers = GetCurrentKeyModifiers();
  EventRef e = nullptr;
  CreateEvent(nullptr, kEventClassMouse, kEventMouseMoved, GetCurrentEventTime(), 0, &e);
  SetEventParameter(e, kEventParamMouseLocation, typeHIPoint, sizeof(global), &global);
  SetEventParameter(e, kEventParamWindowMouseLocation, typeHIPoint, sizeof(local), &local);
  SetEventParameter(e, kEventParamKeyModifiers, typeUInt32, sizeof(modifiers), &modifiers);
  // Sent to the window and not to the view under the point; a handler can find that view with
  // HIViewGetViewForMouseEvent.
  SendEventToEventTarget(e, &w->target);
  ReleaseEvent(e);
}

// A handler installed with an empty list matches nothing.
bool handles(const OpaqueEventHandlerRef& h, UInt32 cls, UInt32 kind) {
  for (const EventTypeSpec& t : h.types) {
    if (t.eventClass == cls && t.eventKind == kind) return true;
  }
  return false;
}

// The target's handlers, newest first; a handler removed meanwhile is skipped.
OSStatus call_handlers(OpaqueEventTargetRef& target, EventRef event) {
  const UInt32 cls = GetEventClass(event);
  const UInt32 kind = GetEventKind(event);
  // A copy, because a handler may install or remove others while it runs. One installed meanwhile
  // is not in the copy and waits for the next event.
  const std::vector<EventHandlerRef> list = target.handlers;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    // RemoveEventHandler deletes the record, so the pointer may be followed only after it has been
    // found in the live list.
    if (std::find(target.handlers.begin(), target.handlers.end(), *it) == target.handlers.end()) continue;
    if (!handles(**it, cls, kind)) continue;
    // A handler passes the event on by answering eventNotHandledErr. Any other status, an error
    // included, ends the search and is the answer.
    const OSStatus status = (*it)->proc(nullptr, event, (*it)->user_data);
    if (status != eventNotHandledErr) return status;
  }
  return eventNotHandledErr;
}

// Compares the pointer without following it, so it may be asked about a window that has been
// disposed of.
bool is_window(WindowRef w) {
  const auto& ws = use_state().windows;
  return w != nullptr && std::find(ws.begin(), ws.end(), w) != ws.end();
}

bool is_control(ControlRef c) { return c != nullptr && use_state().controls.count(c) != 0; }

// The target points back to its view, which is how SendEventToEventTarget finds the way up. The
// view starts hidden and without a parent. The callers already hold the mutex, which is not
// recursive, so it must not be taken here.
ControlRef make_view() {
  ControlRef c = new OpaqueControlRef;
  c->target.control = c;
  use_state().controls.insert(c);
  return c;
}

void delete_handlers(OpaqueEventTargetRef& target) { platform::carbon::delete_target_handlers(target); }

// A view's owner may still hold it and its handler: both become unknown references.
void destroy_view(ControlRef c) {
  // Goes through the whole tree below c. Nothing takes c itself off its parent's list, so from
  // outside this is called on a root.
  for (ControlRef child : c->children) destroy_view(child);
  delete_handlers(c->target);
  use_state().controls.erase(c);
  delete c;
}

void set_window_of(ControlRef c, WindowRef w) {
  c->window = w;
  // A subtree may have been put together before it was attached, so its views learn of their
  // window here.
  for (ControlRef child : c->children) set_window_of(child, w);
}

// The new child goes to the end of the list and so in front of its siblings. The caller makes sure
// that it has no parent yet and holds the mutex.
void add_subview(ControlRef parent, ControlRef child) {
  parent->children.push_back(child);
  child->parent = parent;
  set_window_of(child, parent->window);
}

double main_display_height() { return CGDisplayBounds(CGMainDisplayID()).size.height; }

// The server's window follows the content rectangle: it is made again when the size changes.
void place_server_window(WindowRef w) {
  // At least 1 by 1, so that an empty content rectangle still gets a server window.
  const double width = std::max(1, w->content.right - w->content.left);
  const double height = std::max(1, w->content.bottom - w->content.top);
  // The server counts y upward from the bottom of the main display: with a display height of 1080
  // and a content bottom of 500 the origin is at 580.
  const NSPoint origin{double(w->content.left), main_display_height() - double(w->content.bottom)};
  // With the size unchanged the same server window is only moved, and pointers to it stay valid.
  if (w->ns_window != nullptr && w->ns_window->zw_width() == int(width) && w->ns_window->zw_height() == int(height)) {
    w->ns_window->setFrameOrigin(origin);
    return;
  }
  if (w->ns_window != nullptr) w->ns_window->release();
  // The window made here belongs to w until the next change of size or DisposeWindow releases it.
  w->ns_window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
      NSMakeRect(origin.x, origin.y, width, height), 0, 2, NO);
}

OSStatus set_property(PropertyMap& map, PropertyCreator creator, PropertyTag tag, ByteCount size, const void* data) {
  if (size > 0 && data == nullptr) return paramErr;
  const auto* p = static_cast<const unsigned char*>(data);
  // Replaces a former value under the same key. A size of 0, for which null data will do, stores
  // an empty value that is still found later.
  map[{creator, tag}] = std::vector<unsigned char>(p, p + size);
  return noErr;
}

// Each caller passes its own error for a missing key, as controls and windows answer differently.
OSStatus get_property(const PropertyMap& map, PropertyCreator creator, PropertyTag tag, ByteCount bufferSize,
                      ByteCount* actualSize, void* data, OSStatus not_found) {
  const auto it = map.find({creator, tag});
  if (it == map.end()) return not_found;
  // The full stored size, not the number of bytes copied: a value of 12 bytes read into a buffer
  // of 8 copies 8 and answers 12. With null data a caller can ask for the size alone.
  if (actualSize != nullptr) *actualSize = it->second.size();
  if (data != nullptr) std::memcpy(data, it->second.data(), std::min<std::size_t>(bufferSize, it->second.size()));
  return noErr;
}

// Adds up the frame origins on the way to the root and leaves out the root's own. A view at (10,
// 20) in a parent at (5, 5) below the root takes (1, 1) to (16, 26).
HIPoint window_point_of(ControlRef view, HIPoint p) {
  for (ControlRef v = view; v != nullptr && v->parent != nullptr; v = v->parent) {
    p.x += v->frame.origin.x;
    p.y += v->frame.origin.y;
  }
  return p;
}

// Finds the deepest visible view at p, which is in the view's own coordinates. A hidden view takes
// its whole subtree out of the search, and a child is not found where it sticks out of its parent.
ControlRef view_at(ControlRef view, HIPoint p) {
  if (!view->visible) return nullptr;
  if (!(p.x >= 0 && p.y >= 0 && p.x < view->frame.size.width && p.y < view->frame.size.height)) return nullptr;
  // From the last child, the front one, so that of two overlapping siblings the upper one is hit.
  for (auto it = view->children.rbegin(); it != view->children.rend(); ++it) {
    const HIPoint q{p.x - (*it)->frame.origin.x, p.y - (*it)->frame.origin.y};
    if (ControlRef hit = view_at(*it, q)) return hit;
  }
  return view;
}

void send_control_event(ControlRef c, UInt32 kind, ControlPartCode part) {
  EventRef e = nullptr;
  CreateEvent(nullptr, kEventClassControl, kind, GetCurrentEventTime(), 0, &e);
  SetEventParameter(e, kEventParamDirectObject, typeControlRef, sizeof(c), &c);
  // Only the focus event carries the part; for other kinds the argument is ignored.
  if (kind == kEventControlSetFocusPart) SetEventParameter(e, kEventParamControlPart, typeControlPartCode, sizeof(part), &part);
  SendEventToEventTarget(e, GetControlEventTarget(c));
  ReleaseEvent(e);
}

void send_window_event(WindowRef w, UInt32 kind) {
  EventRef e = nullptr;
  CreateEvent(nullptr, kEventClassWindow, kind, GetCurrentEventTime(), 0, &e);
  SetEventParameter(e, kEventParamDirectObject, typeWindowRef, sizeof(w), &w);
  SendEventToEventTarget(e, GetWindowEventTarget(w));
  ReleaseEvent(e);
}

}  // namespace

namespace platform::carbon {

std::string utf8_of(CFStringRef s) {
  if (s == nullptr) return std::string();
  // One more byte for the closing zero, which the maximum size does not count.
  const CFIndex n = CFStringGetMaximumSizeForEncoding(CFStringGetLength(s), kCFStringEncodingUTF8) + 1;
  std::vector<char> buf(std::size_t(n), '\0');
  if (!CFStringGetCString(s, buf.data(), n, kCFStringEncodingUTF8)) return std::string();
  return std::string(buf.data());
}

// Also takes the handlers out of the installed set, so that a later RemoveEventHandler with one of
// these references answers paramErr and does not touch the deleted record.
void delete_target_handlers(OpaqueEventTargetRef& target) {
  for (EventHandlerRef h : target.handlers) {
    use_state().handlers.erase(h);
    delete h;
  }
  target.handlers.clear();
}

NSWindow* server_window(WindowRef w) { return is_window(w) ? w->ns_window : nullptr; }

std::mutex& windows_mutex() { return use_state().mutex; }

// A copy, so that making or disposing of a window does not upset a caller's loop over it.
std::vector<WindowRef> windows() { return use_state().windows; }

ControlRef view_under(WindowRef w, HIPoint window_point) {
  return is_window(w) ? view_at(w->root, window_point) : nullptr;
}

}  // namespace platform::carbon

extern "C" {

const HIViewID kHIViewWindowContentID = {fcc("wind"), 1};

EventTargetRef GetApplicationEventTarget(void) { return &use_state().application; }
// Only null is checked here: unlike a control, a window must be known to be alive before this is
// called.
EventTargetRef GetWindowEventTarget(WindowRef inWindow) { return inWindow != nullptr ? &inWindow->target : nullptr; }
EventTargetRef GetControlEventTarget(ControlRef inControl) { return is_control(inControl) ? &inControl->target : nullptr; }

OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler, ItemCount inNumTypes,
                             const EventTypeSpec* inList, void* inUserData, EventHandlerRef* outRef) {
  if (inTarget == nullptr || inHandler == nullptr || (inNumTypes > 0 && inList == nullptr)) return paramErr;
  // The event types are copied out of inList, so the caller's array may go away after the call.
  EventHandlerRef h = new OpaqueEventHandlerRef{inTarget, inHandler, {inList, inList + inNumTypes}, inUserData};
  inTarget->handlers.push_back(h);
  use_state().handlers.insert(h);
  if (outRef != nullptr) *outRef = h;
  return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef) {
  // The set is asked first because this does not follow the reference: a second removal, or one
  // after the target is gone, ends here.
  if (use_state().handlers.erase(inHandlerRef) == 0) return paramErr;
  auto& hs = inHandlerRef->target->handlers;
  const auto it = std::find(hs.begin(), hs.end(), inHandlerRef);
  if (it == hs.end()) return paramErr;
  hs.erase(it);
  delete inHandlerRef;
  return noErr;
}

OSStatus SendEventToEventTarget(EventRef inEvent, EventTargetRef inTarget) {
  if (inEvent == nullptr || inTarget == nullptr) return paramErr;
  // Held for the whole walk, so that the event outlasts a handler that releases it.
  RetainEvent(inEvent);
  OSStatus status = eventNotHandledErr;
  EventTargetRef t = inTarget;
  while (t != nullptr) {
    status = call_handlers(*t, inEvent);
    if (status != eventNotHandledErr) break;
    if (t->control != nullptr) {
      ControlRef c = t->control;
      // One step up: the parent view, else the window, else the application. An event for a
      // content view thus passes the root view, the window and the application. A view that is in
      // no window goes from the top of its tree straight to the application.
      t = c->parent != nullptr ? &c->parent->target : (c->window != nullptr ? &c->window->target : &use_state().application);
    } else if (t->window != nullptr || t->menu != nullptr) {
      t = &use_state().application;
    } else {
      // The application is the last stop; the status is then still eventNotHandledErr.
      t = nullptr;
    }
  }
  ReleaseEvent(inEvent);
  return status;
}

// The address serves as a token that PostEventToQueue compares with.
EventQueueRef GetMainEventQueue(void) { return reinterpret_cast<EventQueueRef>(&use_state().queue); }

OSStatus PostEventToQueue(EventQueueRef inQueue, EventRef inEvent, EventPriority inPriority) {
  if (inQueue != GetMainEventQueue() || inEvent == nullptr) return paramErr;
  // The queue takes a reference of its own; the caller still has to release the one it holds.
  use_state().queue.push_back({RetainEvent(inEvent), inPriority});
  return noErr;
}

int zolt_dispatch_posted_events(void) {
  std::deque<Posted> batch;
  // Emptied before the first event is sent: what handlers post during this call lands in the new
  // queue and waits for the next one, so the loop ends even if a handler posts every time.
  batch.swap(use_state().queue);
  // Higher priorities go first. The sort is stable, so equal ones keep the order of posting: low
  // A, high B, low C is sent as B, A, C.
  std::stable_sort(batch.begin(), batch.end(), [](const Posted& a, const Posted& b) { return a.priority > b.priority; });
  int n = 0;
  for (const Posted& p : batch) {
    EventTargetRef target = GetApplicationEventTarget();
    ControlRef c = nullptr;
    WindowRef w = nullptr;
    // The target is settled at dispatch, not at posting. A control that has gone meanwhile gives a
    // null target and the event reaches no handler, while an event for a window that has gone
    // falls to the application. Both are still counted.
    if (GetEventParameter(p.event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(c), nullptr, &c) == noErr &&
        c != nullptr) {
      target = GetControlEventTarget(c);
    } else if (GetEventParameter(p.event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof(w), nullptr, &w) ==
                   noErr &&
               is_window(w)) {
      target = GetWindowEventTarget(w);
    }
    SendEventToEventTarget(p.event, target);
    ReleaseEvent(p.event);
    ++n;
  }
  return n;
}

OSStatus HIObjectCreate(CFStringRef inClassID, EventRef, HIObjectRef* outObject) {
  if (outObject == nullptr) return paramErr;
  *outObject = nullptr;
  // The class is compared by pointer and not by its text.
  if (inClassID != CFSTR("com.apple.hiview")) return paramErr;
  std::lock_guard<std::mutex> lock(use_state().mutex);
  *outObject = make_view();
  return noErr;
}

OSStatus HIViewAddSubview(HIViewRef inParent, HIViewRef inNewChild) {
  // A view that has a parent is refused, because nothing here would take it off the former
  // parent's list.
  if (!is_control(inParent) || !is_control(inNewChild) || inNewChild->parent != nullptr) return paramErr;
  std::lock_guard<std::mutex> lock(use_state().mutex);
  add_subview(inParent, inNewChild);
  return noErr;
}

OSStatus HIViewGetFrame(HIViewRef inView, HIRect* outRect) {
  if (!is_control(inView) || outRect == nullptr) return paramErr;
  *outRect = inView->frame;
  return noErr;
}

OSStatus HIViewSetFrame(HIViewRef inView, const HIRect* inRect) {
  if (!is_control(inView) || inRect == nullptr) return paramErr;
  const HIRect old = inView->frame;
  {
    // The block lets the lock go before the event is sent, since a handler may call functions that
    // take the same mutex.
    std::lock_guard<std::mutex> lock(use_state().mutex);
    inView->frame = *inRect;
  }
  // An unchanged frame sends no event, so a handler that sets the same frame again does not call
  // itself without end.
  if (old.origin.x != inRect->origin.x || old.origin.y != inRect->origin.y || old.size.width != inRect->size.width ||
      old.size.height != inRect->size.height) {
    send_control_event(inView, kEventControlBoundsChanged, 0);
  }
  return noErr;
}

OSStatus HIViewGetBounds(HIViewRef inView, HIRect* outRect) {
  if (!is_control(inView) || outRect == nullptr) return paramErr;
  *outRect = HIRect{{0, 0}, inView->frame.size};
  return noErr;
}

OSStatus HIViewSetVisible(HIViewRef inView, Boolean inVisible) {
  if (!is_control(inView)) return paramErr;
  // Only the view's own flag changes: no event is sent and the children keep theirs, though
  // view_at no longer reaches them.
  inView->visible = inVisible != 0;
  return noErr;
}

Boolean HIViewIsVisible(HIViewRef inView) { return is_control(inView) && inView->visible; }
WindowRef HIViewGetWindow(HIViewRef inView) { return is_control(inView) ? inView->window : nullptr; }
HIViewRef HIViewGetRoot(WindowRef inWindow) { return is_window(inWindow) ? inWindow->root : nullptr; }
HIViewRef HIViewGetSuperview(HIViewRef inView) { return is_control(inView) ? inView->parent : nullptr; }
// The rearmost child. HIViewGetNextView goes on from it toward the front and ends with null.
HIViewRef HIViewGetFirstSubview(HIViewRef inView) {
  return is_control(inView) && !inView->children.empty() ? inView->children.front() : nullptr;
}

HIViewRef HIViewGetNextView(HIViewRef inView) {
  if (!is_control(inView) || inView->parent == nullptr) return nullptr;
  const auto& sibs = inView->parent->children;
  const auto it = std::find(sibs.begin(), sibs.end(), inView);
  return it != sibs.end() && it + 1 != sibs.end() ? *(it + 1) : nullptr;
}

OSStatus HIViewFindByID(HIViewRef inStartView, HIViewID inID, HIViewRef* outView) {
  if (!is_control(inStartView) || outView == nullptr) return paramErr;
  // The content view is the only one that can be found by ID, and only when the search starts at
  // its window's root.
  if (inID.signature == kHIViewWindowContentID.signature && inID.id == kHIViewWindowContentID.id &&
      inStartView->window != nullptr && inStartView == inStartView->window->root) {
    *outView = inStartView->window->content_view;
    return noErr;
  }
  return errUnknownControl;
}

OSStatus HIViewGetViewForMouseEvent(HIViewRef inView, EventRef inEvent, HIViewRef* outView) {
  if (!is_control(inView) || outView == nullptr) return paramErr;
  HIPoint p{0, 0};
  if (GetEventParameter(inEvent, kEventParamWindowMouseLocation, typeHIPoint, nullptr, sizeof(p), nullptr, &p) != noErr)
    return eventParameterNotFoundErr;
  const HIPoint origin = window_point_of(inView, HIPoint{0, 0});
  // The event gives the point in window coordinates, so the view's origin is taken off: (30, 40)
  // in a view at (10, 10) is (20, 30). When nothing is hit, as outside the view, inView itself is
  // the answer and not null.
  ControlRef hit = view_at(inView, HIPoint{p.x - origin.x, p.y - origin.y});
  *outView = hit != nullptr ? hit : inView;
  return noErr;
}

// A null view stands for window coordinates, through which each conversion goes. From a source at
// (10, 20) to a destination at (4, 5), the point (1, 1) becomes (11, 21) and then (7, 16).
OSStatus HIViewConvertPoint(HIPoint* ioPoint, HIViewRef inSourceView, HIViewRef inDestView) {
  if (ioPoint == nullptr || (inSourceView != nullptr && !is_control(inSourceView)) ||
      (inDestView != nullptr && !is_control(inDestView))) {
    return paramErr;
  }
  HIPoint p = inSourceView != nullptr ? window_point_of(inSourceView, *ioPoint) : *ioPoint;
  if (inDestView != nullptr) {
    const HIPoint origin = window_point_of(inDestView, HIPoint{0, 0});
    p.x -= origin.x;
    p.y -= origin.y;
  }
  *ioPoint = p;
  return noErr;
}

OSStatus HIViewNewTrackingArea(HIViewRef inView, void*, UInt64, void** outRef) {
  if (!is_control(inView)) return paramErr;
  // No area is recorded; the view itself serves as the reference.
  if (outRef != nullptr) *outRef = inView;
  return noErr;
}

OSStatus SetControlProperty(ControlRef control, PropertyCreator creator, PropertyTag tag, ByteCount size,
                            const void* data) {
  if (!is_control(control)) return errUnknownControl;
  return set_property(control->properties, creator, tag, size, data);
}

OSStatus GetControlProperty(ControlRef control, PropertyCreator creator, PropertyTag tag, ByteCount bufferSize,
                            ByteCount* actualSize, void* data) {
  if (!is_control(control)) return errUnknownControl;
  return get_property(control->properties, creator, tag, bufferSize, actualSize, data, controlPropertyNotFoundErr);
}

OSStatus SetKeyboardFocus(WindowRef inWindow, ControlRef inControl, ControlPartCode inPart) {
  if (!is_window(inWindow)) return paramErr;
  ControlRef former = inWindow->focus;
  // Giving the focus to the view that already has it sends no events, even for another part.
  if (former == inControl && inPart != kControlFocusNoPart) return noErr;
  // Stored before the events go out, so that a handler that asks for the focus gets the new one.
  inWindow->focus = inPart == kControlFocusNoPart ? nullptr : inControl;
  // The former view hears of its loss before the new one hears of its gain. When the focus is
  // cleared, this is the only event.
  if (former != nullptr && former != inWindow->focus) send_control_event(former, kEventControlSetFocusPart, kControlFocusNoPart);
  // The field is read again here, so the event goes to the view that has the focus after the
  // former one's handlers have run.
  if (inWindow->focus != nullptr) send_control_event(inWindow->focus, kEventControlSetFocusPart, inPart);
  return noErr;
}

OSStatus GetKeyboardFocus(WindowRef inWindow, ControlRef* outControl) {
  if (!is_window(inWindow) || outControl == nullptr) return paramErr;
  *outControl = inWindow->focus;
  return noErr;
}

OSStatus SetAutomaticControlDragTrackingEnabledForWindow(WindowRef inWindow, Boolean) {
  // The setting is not stored; only the window is checked.
  return is_window(inWindow) ? OSStatus(noErr) : OSStatus(paramErr);
}

OSStatus SetControlDragTrackingEnabled(ControlRef inControl, Boolean) { return is_control(inControl) ? OSStatus(noErr) : OSStatus(paramErr); }

OSStatus CreateNewWindow(WindowClass inWindowClass, WindowAttributes inAttributes, const Rect* inContentBounds,
                         WindowRef* outWindow) {
  if (inContentBounds == nullptr || outWindow == nullptr) return paramErr;
  std::lock_guard<std::mutex> lock(use_state().mutex);
  WindowRef w = new OpaqueWindowPtr;
  w->target.window = w;
  w->window_class = inWindowClass;
  w->attributes = inAttributes;
  w->content = *inContentBounds;
  w->root = make_view();
  w->content_view = make_view();
  // Root and content view both start at (0, 0) and fill the window, so their coordinates are the
  // window's own.
  const HIRect whole{{0, 0}, {double(w->content.right - w->content.left), double(w->content.bottom - w->content.top)}};
  w->root->frame = whole;
  w->content_view->frame = whole;
  w->root->visible = true;
  w->content_view->visible = true;
  // Set by hand, as the root has no parent to get it from; add_subview then hands it on to the
  // content view.
  w->root->window = w;
  add_subview(w->root, w->content_view);
  place_server_window(w);
  use_state().windows.push_back(w);
  *outWindow = w;
  return noErr;
}

// Sends no event. Handlers and views go with the window, and references to them are unknown from
// then on.
void DisposeWindow(WindowRef inWindow) {
  if (!is_window(inWindow)) return;
  State& s = use_state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The search is sure to succeed, as is_window has just found the window in this list.
  s.windows.erase(std::find(s.windows.begin(), s.windows.end(), inWindow));
  s.shown.erase(std::remove(s.shown.begin(), s.shown.end(), inWindow), s.shown.end());
  delete_handlers(inWindow->target);
  // Takes the content view and all other views below the root with it.
  destroy_view(inWindow->root);
  if (inWindow->ns_window != nullptr) inWindow->ns_window->release();
  delete inWindow;
}

void ShowWindow(WindowRef inWindow) {
  if (!is_window(inWindow)) return;
  inWindow->visible = true;
  State& s = use_state();
  // Taken out before it is added, so that a window is listed once and showing it again brings it
  // to the front.
  s.shown.erase(std::remove(s.shown.begin(), s.shown.end(), inWindow), s.shown.end());
  s.shown.push_back(inWindow);
}

void HideWindow(WindowRef inWindow) {
  if (!is_window(inWindow)) return;
  inWindow->visible = false;
  State& s = use_state();
  s.shown.erase(std::remove(s.shown.begin(), s.shown.end(), inWindow), s.shown.end());
}

Boolean IsWindowVisible(WindowRef inWindow) { return is_window(inWindow) && inWindow->visible; }

OSStatus GetWindowBounds(WindowRef inWindow, WindowRegionCode inRegionCode, Rect* outRect) {
  if (!is_window(inWindow) || outRect == nullptr) return paramErr;
  if (inRegionCode != kWindowStructureRgn && inRegionCode != kWindowContentRgn) return paramErr;
  *outRect = inWindow->content;
  return noErr;
}

OSStatus SetWindowBounds(WindowRef inWindow, WindowRegionCode inRegionCode, const Rect* inRect) {
  if (!is_window(inWindow) || inRect == nullptr) return paramErr;
  if (inRegionCode != kWindowStructureRgn && inRegionCode != kWindowContentRgn) return paramErr;
  // An empty rectangle is allowed, one turned inside out is not.
  if (inRect->right < inRect->left || inRect->bottom < inRect->top) return paramErr;
  const Rect old = inWindow->content;
  {
    // Locked only for the change itself, so that handlers of the event below may take the mutex.
    std::lock_guard<std::mutex> lock(use_state().mutex);
    inWindow->content = *inRect;
    const HIRect whole{{0, 0}, {double(inRect->right - inRect->left), double(inRect->bottom - inRect->top)}};
    // These two frames are written directly and send no bounds event of their own; views inside
    // the content view keep their frames until a handler moves them.
    inWindow->root->frame = whole;
    inWindow->content_view->frame = whole;
    place_server_window(inWindow);
  }
  // A Rect is four shorts without gaps, so comparing the bytes compares the edges. A move alone
  // sends the event too.
  if (std::memcmp(&old, inRect, sizeof(Rect)) != 0) send_window_event(inWindow, kEventWindowBoundsChanged);
  return noErr;
}

OSStatus ChangeWindowAttributes(WindowRef inWindow, WindowAttributes inSetThese, WindowAttributes inClearThese) {
  if (!is_window(inWindow)) return paramErr;
  // Clearing comes last and wins for a bit given in both: 1 with 6 set and 2 cleared gives 5.
  inWindow->attributes = (inWindow->attributes | inSetThese) & ~inClearThese;
  return noErr;
}

OSStatus GetWindowAttributes(WindowRef inWindow, WindowAttributes* outAttributes) {
  if (!is_window(inWindow) || outAttributes == nullptr) return paramErr;
  *outAttributes = inWindow->attributes;
  return noErr;
}

OSStatus GetWindowClass(WindowRef inWindow, WindowClass* outClass) {
  if (!is_window(inWindow) || outClass == nullptr) return paramErr;
  *outClass = inWindow->window_class;
  return noErr;
}

OSStatus SetWindowTitleWithCFString(WindowRef inWindow, CFStringRef inString) {
  if (!is_window(inWindow) || inString == nullptr) return paramErr;
  char buf[1024] = {};
  CFStringGetCString(inString, buf, sizeof(buf), kCFStringEncodingUTF8);
  inWindow->title = buf;
  return noErr;
}

OSStatus SetWindowProperty(WindowRef inWindow, PropertyCreator creator, PropertyTag tag, ByteCount size,
                           const void* data) {
  if (!is_window(inWindow)) return paramErr;
  return set_property(inWindow->properties, creator, tag, size, data);
}

OSStatus GetWindowProperty(WindowRef inWindow, PropertyCreator creator, PropertyTag tag, ByteCount bufferSize,
                           ByteCount* actualSize, void* data) {
  if (!is_window(inWindow)) return paramErr;
  return get_property(inWindow->properties, creator, tag, bufferSize, actualSize, data, errWindowPropertyNotFound);
}

// The window made last. With A, B and C made in that order the walk gives C, then B and A from
// GetNextWindow, then null.
WindowRef GetWindowList(void) {
  const auto& ws = use_state().windows;
  return ws.empty() ? nullptr : ws.back();
}

WindowRef GetNextWindow(WindowRef inWindow) {
  const auto& ws = use_state().windows;
  const auto it = std::find(ws.begin(), ws.end(), inWindow);
  // An unknown window ends the walk just as the oldest one does.
  return it == ws.end() || it == ws.begin() ? nullptr : *(it - 1);
}

OSStatus GetControlPropertySize(ControlRef control, PropertyCreator creator, PropertyTag tag, ByteCount* outSize) {
  if (!is_control(control)) return errUnknownControl;
  // No room and no buffer: only the size is answered.
  return get_property(control->properties, creator, tag, 0, outSize, nullptr, controlPropertyNotFoundErr);
}

void GetGlobalMouse(Point* globalMouse) {
  if (globalMouse == nullptr) return;
  const CGPoint p = platform::coregraphics::get_cursor_position();
  // Fractions are cut off, as a Point holds shorts.
  globalMouse->h = short(p.x);
  globalMouse->v = short(p.y);
}

WindowRef ActiveNonFloatingWindow(void) {
  const auto& shown = use_state().shown;
  // HideWindow and DisposeWindow take a window off this list, so the last entry is the front one
  // of those still shown.
  return shown.empty() ? nullptr : shown.back();
}

short GetMBarHeight(void) { return 22; }

namespace {
bool positioning_bounds_failing_flag = false;
}  // namespace

// While this is set, the call below answers paramErr whatever its arguments; it stays so until it
// is set to false.
void zolt_set_positioning_bounds_failing(bool failing) { positioning_bounds_failing_flag = failing; }

OSStatus HIWindowGetAvailablePositioningBounds(CGDirectDisplayID inDisplay, HICoordinateSpace inSpace,
                                               HIRect* outAvailableRect) {
  if (positioning_bounds_failing_flag || outAvailableRect == nullptr || inDisplay != CGMainDisplayID() ||
      inSpace != kHICoordSpaceScreenPixel) {
    return paramErr;
  }
  CGRect r = CGDisplayBounds(inDisplay);
  const CGFloat bar = GetMBarHeight();
  // The menu bar comes off the top: a display of 1920 by 1080 at (0, 0) leaves a rectangle at y 22
  // with a height of 1058.
  r.origin.y += bar;
  r.size.height -= bar;
  *outAvailableRect = r;
  return noErr;
}

}  // extern "C"

namespace platform::carbon {

std::string window_title(WindowRef w) { return is_window(w) ? w->title : std::string(); }

}  // namespace platform::carbon
