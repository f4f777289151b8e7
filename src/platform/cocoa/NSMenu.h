// NSMenu and NSMenuItem. There is no window server: a popup is modal and takes its answer from
// the queue of CocoaStandIn.h that a host or a test fills, and records what it showed; with no
// answer queued the user is taken to have dismissed it, and a line is logged.
#pragma once

#include "platform/cocoa/NSView.h"

#include <vector>

enum : NSInteger { NSOffState = 0, NSOnState = 1, NSMixedState = -1 };

class NSMenu;

class NSMenuItem : public NSObject {
public:
  static Class zw_class();
  static NSMenuItem* alloc();
  // A new autoreleased separator line.
  static NSMenuItem* separatorItem();

  NSMenuItem* initWithTitle_action_keyEquivalent(NSString* title, SEL action, NSString* key_equivalent);
  NSString* title() const { return _title; }
  void setTitle(NSString* title);
  SEL action() const { return _action; }
  void setAction(SEL action) { _action = action; }
  // Not retained, as on the platform.
  id target() const { return _target; }
  void setTarget(id target) { _target = target; }
  NSInteger tag() const { return _tag; }
  void setTag(NSInteger tag) { _tag = tag; }
  BOOL isEnabled() const { return _enabled; }
  void setEnabled(BOOL flag) { _enabled = flag; }
  NSInteger state() const { return _state; }
  void setState(NSInteger state) { _state = state; }
  NSMenu* submenu() const { return _submenu; }
  // Retained.
  void setSubmenu(NSMenu* menu);
  BOOL hasSubmenu() const { return _submenu != nullptr ? YES : NO; }
  BOOL isSeparatorItem() const { return _separator; }
  NSString* keyEquivalent() const { return _key_equivalent; }

private:
  NSMenuItem() = default;
  ~NSMenuItem();
  static id dealloc_imp(id self, SEL op);

  NSString* _title = nullptr;
  SEL _action = nullptr;
  id _target = nullptr;
  NSInteger _tag = 0;
  BOOL _enabled = YES;
  NSInteger _state = NSOffState;
  NSMenu* _submenu = nullptr;
  BOOL _separator = NO;
  NSString* _key_equivalent = nullptr;
};

class NSMenu : public NSObject {
public:
  static Class zw_class();
  static NSMenu* alloc();

  NSMenu* initWithTitle(NSString* title);
  NSString* title() const { return _title; }
  // Retained.
  void addItem(NSMenuItem* item);
  NSInteger numberOfItems() const { return NSInteger(_items.size()); }
  // nil out of range.
  NSMenuItem* itemAtIndex(NSInteger index) const;

  // Shows the menu at the event's location over the view and returns when it is closed, after
  // the chosen item's action was sent to its target with the item as sender.
  static void popUpContextMenu_withEvent_forView(NSMenu* menu, NSEvent* event, NSView* view);

private:
  NSMenu() = default;
  ~NSMenu();
  static id dealloc_imp(id self, SEL op);

  NSString* _title = nullptr;
  std::vector<NSMenuItem*> _items;
};
