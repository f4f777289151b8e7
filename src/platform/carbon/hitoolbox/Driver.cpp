/*
 * Turns simulated input into Carbon events, sends them through the ordinary event targets, and
 * answers the drag calls that handlers make during a drop. An injection builds an event, sends it,
 * releases it and then dispatches what the handlers posted. The cursor and the held buttons live
 * in one shared state between calls: a press makes the next move a drag, and presses and wheel
 * turns happen where the last move or drop left the cursor.
 */
#include "platform/carbon/hitoolbox/Driver.h"

#include "platform/carbon/hitoolbox/HIToolboxInternal.h"
#include "platform/carbon/hitoolbox/Menus.h"
#include "platform/cocoa/WindowServer.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"

#include <algorithm>
#include <cstring>
#include <set>

// The contents of one drag. It is a local of drop_items, so a DragRef is valid only until that
// call returns and a handler must not keep it.
struct OpaqueDragRef {
  struct Flavor {
    FlavorType type;
    std::vector<unsigned char> bytes;
  };
  struct Item {
    DragItemRef ref;
    std::vector<Flavor> flavors;
  };
  std::vector<Item> items;
  Point mouse{0, 0};  // global
};

namespace {

struct Driver {
  HIPoint cursor{0, 0};  // global
  // While this is not empty, a move is sent as a drag.
  std::set<EventMouseButton> held;
};

Driver& use_driver() {
  static Driver d;
  return d;
}

// For an unknown window GetWindowBounds fails and leaves the rectangle at zero, so the origin is
// then (0, 0).
HIPoint window_origin(WindowRef w) {
  Rect r{};
  GetWindowBounds(w, kWindowStructureRgn, &r);
  return HIPoint{double(r.left), double(r.top)};
}

// Carries the cursor in both global and window coordinates: with the window at (100, 50) and the
// cursor at (130, 70) the local point is (30, 20). The caller owns the event and hands it to
// send_and_release, after adding parameters of its own if need be.
EventRef make_mouse_event(WindowRef w, UInt32 kind, UInt32 modifiers) {
  EventRef e = nullptr;
  CreateEvent(nullptr, kEventClassMouse, kind, GetCurrentEventTime(), 0, &e);
  const HIPoint global = use_driver().cursor;
  const HIPoint origin = window_origin(w);
  const HIPoint local{global.x - origin.x, global.y - origin.y};
  SetEventParameter(e, kEventParamMouseLocation, typeHIPoint, sizeof(global), &global);
  SetEventParameter(e, kEventParamWindowMouseLocation, typeHIPoint, sizeof(local), &local);
  SetEventParameter(e, kEventParamKeyModifiers, typeUInt32, sizeof(modifiers), &modifiers);
  return e;
}

// Uses up the caller's reference to the event. The status is that of the event itself; what the
// posted events come to is not reported.
OSStatus send_and_release(EventRef e, EventTargetRef target) {
  const OSStatus status = SendEventToEventTarget(e, target);
  ReleaseEvent(e);
  zolt_dispatch_posted_events();
  return status;
}

// Looked up anew for every event, so a handler that moves the focus redirects the events that
// follow.
EventTargetRef focus_target(WindowRef w) {
  ControlRef focus = nullptr;
  GetKeyboardFocus(w, &focus);
  return focus != nullptr ? GetControlEventTarget(focus) : GetWindowEventTarget(w);
}

EventRef make_key_event(UInt32 kind, UInt32 key_code, UInt32 modifiers) {
  EventRef e = nullptr;
  CreateEvent(nullptr, kEventClassKeyboard, kind, GetCurrentEventTime(), 0, &e);
  SetEventParameter(e, kEventParamKeyCode, typeUInt32, sizeof(key_code), &key_code);
  SetEventParameter(e, kEventParamKeyModifiers, typeUInt32, sizeof(modifiers), &modifiers);
  return e;
}

OSStatus send_key(WindowRef w, UInt32 kind, UInt32 key_code, UInt32 modifiers) {
  return send_and_release(make_key_event(kind, key_code, modifiers), focus_target(w));
}

// The view is both the direct object and the target. If its handlers leave the event, it goes on
// to the parent views like any control event.
OSStatus send_drag(ControlRef view, UInt32 kind, DragRef drag, UInt32 modifiers) {
  EventRef e = nullptr;
  CreateEvent(nullptr, kEventClassControl, kind, GetCurrentEventTime(), 0, &e);
  SetEventParameter(e, kEventParamDirectObject, typeControlRef, sizeof(view), &view);
  SetEventParameter(e, kEventParamDragRef, typeDragRef, sizeof(drag), &drag);
  SetEventParameter(e, kEventParamKeyModifiers, typeUInt32, sizeof(modifiers), &modifiers);
  return send_and_release(e, GetControlEventTarget(view));
}

// The answer points into drag->items and holds only as long as that vector does not change. A null
// drag is answered like an unknown item.
const OpaqueDragRef::Item* find_item(DragRef drag, DragItemRef ref) {
  if (drag == nullptr) return nullptr;
  for (const auto& item : drag->items) {
    if (item.ref == ref) return &item;
  }
  return nullptr;
}

// If an item has two flavors of the same type, the first one is found.
const OpaqueDragRef::Flavor* find_flavor(DragRef drag, DragItemRef ref, FlavorType type) {
  const OpaqueDragRef::Item* item = find_item(drag, ref);
  if (item == nullptr) return nullptr;
  for (const auto& f : item->flavors) {
    if (f.type == type) return &f;
  }
  return nullptr;
}

}  // namespace

namespace platform::carbon {

void move_mouse_to(WindowRef w, double x, double y, UInt32 modifiers) {
  const HIPoint origin = window_origin(w);
  // Stored before the event is made, because make_mouse_event takes its location from here. With
  // the window at (100, 50), the point (5, 6) becomes (105, 56).
  use_driver().cursor = HIPoint{origin.x + x, origin.y + y};
  // GetGlobalMouse asks Core Graphics for the position, so a handler that calls it must find the
  // same point there.
  platform::coregraphics::set_cursor_position(use_driver().cursor);
  const UInt32 kind = use_driver().held.empty() ? kEventMouseMoved : kEventMouseDragged;
  send_and_release(make_mouse_event(w, kind, modifiers), GetWindowEventTarget(w));
}

void press_mouse(WindowRef w, EventMouseButton button, UInt32 modifiers, UInt32 click_count) {
  // Recorded before the event goes out: a move injected from within a press handler is already a
  // drag.
  use_driver().held.insert(button);
  EventRef e = make_mouse_event(w, kEventMouseDown, modifiers);
  SetEventParameter(e, kEventParamMouseButton, typeMouseButton, sizeof(button), &button);
  SetEventParameter(e, kEventParamClickCount, typeUInt32, sizeof(click_count), &click_count);
  send_and_release(e, GetWindowEventTarget(w));
}

void release_mouse(WindowRef w, EventMouseButton button, UInt32 modifiers) {
  // Other buttons may still be held, in which case moves go on as drags.
  use_driver().held.erase(button);
  EventRef e = make_mouse_event(w, kEventMouseUp, modifiers);
  SetEventParameter(e, kEventParamMouseButton, typeMouseButton, sizeof(button), &button);
  const UInt32 clicks = 1;
  SetEventParameter(e, kEventParamClickCount, typeUInt32, sizeof(clicks), &clicks);
  send_and_release(e, GetWindowEventTarget(w));
}

void scroll_wheel(WindowRef w, EventMouseWheelAxis axis, SInt32 delta, UInt32 modifiers) {
  EventRef e = make_mouse_event(w, kEventMouseWheelMoved, modifiers);
  SetEventParameter(e, kEventParamMouseWheelAxis, typeMouseWheelAxis, sizeof(axis), &axis);
  SetEventParameter(e, kEventParamMouseWheelDelta, typeSInt32, sizeof(delta), &delta);
  send_and_release(e, GetWindowEventTarget(w));
}

bool press_key(WindowRef w, UInt32 key_code, UInt32 modifiers, const std::string& characters) {
  EventRef down = make_key_event(kEventRawKeyDown, key_code, modifiers);
  MenuRef menu = nullptr;
  MenuItemIndex index = 0;
  // A menu match takes the key down away from the window: it is released unsent and the characters
  // are not typed.
  if (match_menu_key(down, menu, index)) {
    ReleaseEvent(down);
    choose_menu_item(menu, index);
    send_key(w, kEventRawKeyUp, key_code, modifiers);
    return true;
  }
  // The result speaks of the key down alone. The text follows even when a handler took the key
  // down, and both it and the key up go to whatever view has the focus by then.
  const bool handled = send_and_release(down, focus_target(w)) == noErr;
  if (!characters.empty()) type_text(w, characters);
  send_key(w, kEventRawKeyUp, key_code, modifiers);
  return handled;
}

void change_modifiers(WindowRef w, UInt32 modifiers) {
  // Set before the event is sent, so that a handler that asks for the current modifiers gets the
  // new ones.
  zolt_set_current_key_modifiers(modifiers);
  send_key(w, kEventRawKeyModifiersChanged, 0, modifiers);
}

bool type_text(WindowRef w, const std::string& utf8) {
  EventRef e = nullptr;
  CreateEvent(nullptr, kEventClassTextInput, kEventTextInputUnicodeForKeyEvent, GetCurrentEventTime(), 0, &e);
  SetEventParameter(e, kEventParamTextInputSendText, typeUTF8Text, utf8.size(), utf8.data());
  return send_and_release(e, focus_target(w)) == noErr;
}

OSStatus send_command(UInt32 command_id) {
  EventRef e = nullptr;
  CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, GetCurrentEventTime(), 0, &e);
  HICommandExtended command{};
  command.commandID = command_id;
  SetEventParameter(e, kEventParamDirectObject, typeHICommand, sizeof(command), &command);
  // The application's handlers run first; their status is passed to standard_command, whose answer
  // becomes the result.
  return standard_command(command_id, send_and_release(e, GetApplicationEventTarget()));
}

void drop_items(WindowRef w, double x, double y, const std::vector<std::vector<DragFlavor>>& items,
                UInt32 modifiers) {
  // Chosen once, before anything is sent: all three drag events go to this view, even if a handler
  // rearranges the views. Where there is no view, nothing is sent and the cursor stays.
  ControlRef view = view_under(w, HIPoint{x, y});
  if (view == nullptr) return;
  const HIPoint origin = window_origin(w);
  use_driver().cursor = HIPoint{origin.x + x, origin.y + y};
  OpaqueDragRef drag;
  // A Point holds the vertical coordinate first. Fractions are cut off: 10.7 becomes 10.
  drag.mouse = Point{short(origin.y + y), short(origin.x + x)};
  // References count from 1 in the order of the items, so 0 is no item of the drag.
  DragItemRef ref = 1;
  for (const std::vector<DragFlavor>& flavors : items) {
    OpaqueDragRef::Item item{ref++, {}};
    for (const DragFlavor& f : flavors) {
      item.flavors.push_back({f.type, std::vector<unsigned char>(f.bytes.begin(), f.bytes.end())});
    }
    drag.items.push_back(std::move(item));
  }
  // The answers are not looked at: a view that declines the enter still gets the within and the
  // receive.
  send_drag(view, kEventControlDragEnter, &drag, modifiers);
  send_drag(view, kEventControlDragWithin, &drag, modifiers);
  send_drag(view, kEventControlDragReceive, &drag, modifiers);
}

void drop_files(WindowRef w, double x, double y, const std::vector<std::string>& file_urls, UInt32 modifiers) {
  std::vector<std::vector<DragFlavor>> items;
  for (const std::string& url : file_urls) {
    items.push_back({{fcc("furl"), url}});
  }
  drop_items(w, x, y, items, modifiers);
}

void resize_window(WindowRef w, int width, int height) {
  Rect r{};
  if (GetWindowBounds(w, kWindowContentRgn, &r) != noErr) return;
  // Rect edges are shorts, so left + width and top + height must stay within 32767.
  r.right = short(r.left + width);
  r.bottom = short(r.top + height);
  SetWindowBounds(w, kWindowContentRgn, &r);
  zolt_dispatch_posted_events();
}

bool request_close(WindowRef w) {
  EventRef e = nullptr;
  CreateEvent(nullptr, kEventClassWindow, kEventWindowClose, GetCurrentEventTime(), 0, &e);
  SetEventParameter(e, kEventParamDirectObject, typeWindowRef, sizeof(w), &w);
  const OSStatus status = send_and_release(e, GetWindowEventTarget(w));
  // Any other status means that a handler has dealt with the click, and the window is left to it.
  if (status != eventNotHandledErr) return false;
  DisposeWindow(w);  // the standard handler's close
  return true;
}

bool write_png(WindowRef w, const std::string& path, std::string& err) {
  NSWindow* ns = server_window(w);
  if (ns == nullptr) {
    err = "no such window";
    return false;
  }
  ns->display();
  return platform::cocoa::write_png(*ns, path, err);
}

// Makes no mouse-up or move event, so handlers are not told of the released buttons or the new
// position.
void reset_driver() {
  use_driver().held.clear();
  use_driver().cursor = HIPoint{0, 0};
  platform::coregraphics::set_cursor_position(use_driver().cursor);
}

}  // namespace platform::carbon

extern "C" {

OSStatus CountDragItems(DragRef theDrag, UInt16* numItems) {
  if (theDrag == nullptr || numItems == nullptr) return badDragRefErr;
  *numItems = UInt16(theDrag->items.size());
  return noErr;
}

OSStatus GetDragItemReferenceNumber(DragRef theDrag, UInt16 index, DragItemRef* theItemRef) {
  if (theDrag == nullptr || theItemRef == nullptr) return badDragRefErr;
  // Indexes count from 1: with two items, 1 and 2 are valid, 0 and 3 are not.
  if (index < 1 || index > theDrag->items.size()) return badDragItemErr;
  *theItemRef = theDrag->items[index - 1].ref;
  return noErr;
}

OSStatus CountDragItemFlavors(DragRef theDrag, DragItemRef theItemRef, UInt16* numFlavors) {
  const OpaqueDragRef::Item* item = find_item(theDrag, theItemRef);
  // find_item answers null for a null drag too, so that case also ends in badDragItemErr.
  if (item == nullptr || numFlavors == nullptr) return badDragItemErr;
  *numFlavors = UInt16(item->flavors.size());
  return noErr;
}

OSStatus GetFlavorType(DragRef theDrag, DragItemRef theItemRef, UInt16 index, FlavorType* theType) {
  const OpaqueDragRef::Item* item = find_item(theDrag, theItemRef);
  if (item == nullptr || theType == nullptr) return badDragItemErr;
  if (index < 1 || index > item->flavors.size()) return badDragFlavorErr;
  *theType = item->flavors[index - 1].type;
  return noErr;
}

OSStatus GetFlavorDataSize(DragRef theDrag, DragItemRef theItemRef, FlavorType theType, Size* dataSize) {
  const OpaqueDragRef::Flavor* f = find_flavor(theDrag, theItemRef, theType);
  if (f == nullptr || dataSize == nullptr) return badDragFlavorErr;
  *dataSize = Size(f->bytes.size());
  return noErr;
}

OSStatus GetFlavorData(DragRef theDrag, DragItemRef theItemRef, FlavorType theType, void* dataPtr, Size* dataSize,
                       UInt32 dataOffset) {
  const OpaqueDragRef::Flavor* f = find_flavor(theDrag, theItemRef, theType);
  // dataSize goes in as the room in the buffer and comes back as the number of bytes copied. A
  // null buffer is accepted only with a room of 0.
  if (f == nullptr || dataSize == nullptr || *dataSize < 0 || (dataPtr == nullptr && *dataSize > 0)) {
    return badDragFlavorErr;
  }
  // An offset beyond the end is drawn back to the end, so that the subtraction below cannot wrap.
  // Of 10 bytes, offset 8 with room for 5 copies 2, and offset 20 copies none.
  const std::size_t offset = std::min<std::size_t>(dataOffset, f->bytes.size());
  const std::size_t n = std::min<std::size_t>(std::size_t(*dataSize), f->bytes.size() - offset);
  if (n > 0) std::memcpy(dataPtr, f->bytes.data() + offset, n);
  *dataSize = Size(n);
  return noErr;
}

// Both points are the global drop point, as nothing pins the mouse here. Either pointer may be
// null.
OSStatus GetDragMouse(DragRef theDrag, Point* mouse, Point* globalPinnedMouse) {
  if (theDrag == nullptr) return badDragRefErr;
  if (mouse != nullptr) *mouse = theDrag->mouse;
  if (globalPinnedMouse != nullptr) *globalPinnedMouse = theDrag->mouse;
  return noErr;
}

}  // extern "C"
