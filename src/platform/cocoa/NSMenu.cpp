/*
 * Holds menus as trees of retained items and plays a popup through without showing it. A popup
 * copies the menu into a run, takes a queued answer, follows the answer's path of titles to an
 * item, sends that item's action and finally records the run. Everything happens inside the one
 * popup call, so callbacks may change the menu while it is in progress.
 */
#include "platform/cocoa/NSMenu.h"

#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/CxxClass.h"

using platform::cocoa::as_imp;
using platform::cocoa::log_line;

namespace {

void set_retained(NSString*& member, NSString* val) {
  // Retaining before releasing keeps the object alive when val is already the member and holds its
  // last reference. A null val just clears the member, which the destructors use.
  if (val != nullptr) val->retain();
  if (member != nullptr) member->release();
  member = val;
}

std::string text_of(NSString* s) { return s != nullptr ? s->zw_text() : std::string(); }

std::vector<platform::cocoa::MenuEntry> entries_of(const NSMenu& menu) {
  std::vector<platform::cocoa::MenuEntry> res;
  for (NSInteger i = 0; i < menu.numberOfItems(); ++i) {
    const NSMenuItem* item = menu.itemAtIndex(i);
    platform::cocoa::MenuEntry e;
    e.title = text_of(item->title());
    e.separator = item->isSeparatorItem() != NO;
    e.enabled = item->isEnabled() != NO;
    e.state = item->state();
    e.tag = item->tag();
    e.has_action = item->action() != nullptr;
    if (item->submenu() != nullptr) {
      e.has_submenu = true;
      // Sub-menus are copied in depth, so the entries stay as they were even if the menu changes
      // later.
      e.submenu = entries_of(*item->submenu());
    }
    res.push_back(e);
  }
  return res;
}

// The item at the end of a path of titles, following sub-menus; nil when there is none.
NSMenuItem* find_path(NSMenu* menu, const std::vector<std::string>& path) {
  NSMenuItem* found = nullptr;
  // For the path {"Edit", "Copy"}, the first round finds "Edit" and moves to its sub-menu, the
  // second looks for "Copy" there. If "Edit" has no sub-menu, menu is null and the second round
  // gives up. An empty path yields null, and among equal titles the first item wins.
  for (const std::string& title : path) {
    if (menu == nullptr) return nullptr;
    found = nullptr;
    for (NSInteger i = 0; i < menu->numberOfItems() && found == nullptr; ++i) {
      NSMenuItem* item = menu->itemAtIndex(i);
      if (item->isSeparatorItem() == NO && text_of(item->title()) == title) found = item;
    }
    if (found == nullptr) return nullptr;
    menu = found->submenu();
  }
  return found;
}

}  // namespace

// ---- NSMenuItem

Class NSMenuItem::zw_class() {
  static Class cls =
      platform::cocoa::register_cxx_class("NSMenuItem", NSObject::zw_class(), sizeof(NSMenuItem), as_imp(dealloc_imp));
  return cls;
}

NSMenuItem* NSMenuItem::alloc() {
  return platform::cocoa::adopt_cxx_instance(new NSMenuItem);
}

NSMenuItem* NSMenuItem::separatorItem() {
  NSMenuItem* item = alloc()->initWithTitle_action_keyEquivalent(NSString::zw_make(""), nullptr, NSString::zw_make(""));
  item->_separator = YES;
  item->_enabled = NO;
  // The reference from alloc passes to the autorelease pool, so whoever keeps the separator must
  // retain it, as addItem does.
  return static_cast<NSMenuItem*>(item->autorelease());
}

NSMenuItem* NSMenuItem::initWithTitle_action_keyEquivalent(NSString* title, SEL action, NSString* key_equivalent) {
  set_retained(_title, title);
  _action = action;
  set_retained(_key_equivalent, key_equivalent);
  return this;
}

NSMenuItem::~NSMenuItem() {
  set_retained(_title, nullptr);
  set_retained(_key_equivalent, nullptr);
  setSubmenu(nullptr);
}

void NSMenuItem::setTitle(NSString* title) { set_retained(_title, title); }

void NSMenuItem::setSubmenu(NSMenu* menu) {
  if (menu != nullptr) menu->retain();
  if (_submenu != nullptr) _submenu->release();
  _submenu = menu;
}

id NSMenuItem::dealloc_imp(id self, SEL) {
  delete static_cast<NSMenuItem*>(self);
  return nil;
}

// ---- NSMenu

Class NSMenu::zw_class() {
  static Class cls =
      platform::cocoa::register_cxx_class("NSMenu", NSObject::zw_class(), sizeof(NSMenu), as_imp(dealloc_imp));
  return cls;
}

NSMenu* NSMenu::alloc() {
  return platform::cocoa::adopt_cxx_instance(new NSMenu);
}

NSMenu* NSMenu::initWithTitle(NSString* title) {
  set_retained(_title, title);
  return this;
}

NSMenu::~NSMenu() {
  set_retained(_title, nullptr);
  // Balances the retain in addItem; an item held elsewhere lives on.
  for (NSMenuItem* item : _items) item->release();
}

id NSMenu::dealloc_imp(id self, SEL) {
  delete static_cast<NSMenu*>(self);
  return nil;
}

void NSMenu::addItem(NSMenuItem* item) {
  if (item == nullptr) return;
  item->retain();
  _items.push_back(item);
}

NSMenuItem* NSMenu::itemAtIndex(NSInteger index) const {
  // The sign is checked before the cast, since -1 as a size_t would be a huge index.
  return (index >= 0 && index < numberOfItems()) ? _items[std::size_t(index)] : nullptr;
}

void NSMenu::popUpContextMenu_withEvent_forView(NSMenu* menu, NSEvent* event, NSView* view) {
  if (menu == nullptr) return;
  // Held until the end of the call, because on_run or the chosen action may release the caller's
  // menu.
  menu->retain();
  platform::cocoa::MenuRun run;
  run.title = text_of(menu->title());
  // Taken before on_run, so the record shows the menu as it was opened.
  run.items = entries_of(*menu);
  if (event != nullptr) {
    run.event_type = event->type();
    run.location = event->locationInWindow();
    run.modifier_flags = event->modifierFlags();
    run.window_number = event->windowNumber();
  }
  run.view_flag = view != nullptr;
  platform::cocoa::MenuAnswer answer;
  run.answered_flag = platform::cocoa::pop_menu_answer(answer);
  if (!run.answered_flag) {
    log_line(("NSMenu popUpContextMenu '" + run.title + "': no answer queued: dismissed").c_str());
  } else {
    // Runs before the path is looked up, so items it adds, renames or enables count for the
    // choice.
    if (answer.on_run) answer.on_run(*menu);
    NSMenuItem* item = answer.path.empty() ? nullptr : find_path(menu, answer.path);
    // An empty path is a plain dismissal and logs nothing; a path that leads nowhere is logged.
    if (!answer.path.empty() && item == nullptr) {
      log_line(("NSMenu popUpContextMenu '" + run.title + "': no item '" + answer.path.back() + "': dismissed").c_str());
    } else if (item != nullptr && (item->isEnabled() == NO || item->submenu() != nullptr)) {
      log_line(("NSMenu popUpContextMenu '" + run.title + "': '" + answer.path.back() +
                "' cannot be chosen: dismissed")
                   .c_str());
    } else if (item != nullptr) {
      // An item without an action or target still counts as chosen; only sent_flag stays false.
      run.chosen = answer.path;
      if (item->action() != nullptr && item->target() != nullptr) {
        run.sent_flag = true;
        // objc_msgSend has to be called through a pointer of the method's real signature, here one
        // object argument, the sender.
        reinterpret_cast<void (*)(id, SEL, id)>(&objc_msgSend)(item->target(), item->action(), item);
      }
    }
  }
  // Recorded only after the action returns, so a popup opened by that action is recorded before
  // this one.
  platform::cocoa::record_menu_run(run);
  menu->release();
}
