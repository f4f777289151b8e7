// The operations that the revisions of MenuCocoa share.
#include "direzi/direzi_mac/MenuCocoa.h"

#include <cstring>

#include "direzi/MenuDelimiter.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/MenuListenerInterface.h"
#include "direzi/MenuRequest.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/NSMenu.h"
#include "sys/sys_cocoa/DynObjcClass.h"

namespace direzi {

namespace {

// generate_class adds the ivar under this name, and the two functions below look it up by the same
// string.
const char MENU_IVAR[] = "_menu_ptr";
const char MENU_TITLE[] = "direzi::WindowCocoa popup menu";

NSString* mac_roman(const char* txt) { return NSString::stringWithCString_encoding(txt, NSMacOSRomanStringEncoding); }

// The class is built at run time, so the call to super is made by hand. The superclass is taken
// from the generated class, not from self's class, which for a further subclass would lead back
// here.
id target_init_with_menu(id self, SEL, MenuCocoa* menu_ptr) {
  objc_super sup{self, class_getSuperclass(DynObjcActionTarget::use_instance().get_class())};
  id obj = platform::cocoa::msg_send_super<id>(&sup, "init");
  if (obj != nullptr) sys::use_dyn_objc_ivar<MenuCocoa*>(obj, MENU_IVAR) = menu_ptr;
  return obj;
}

// Runs when an item is picked: the tag that populate_menu put on the item carries its id to
// MenuCocoa::action. Other senders are ignored.
void target_action(id self, SEL, id sender) {
  if (sender == nullptr || !static_cast<NSObject*>(sender)->isKindOfClass(NSMenuItem::zw_class())) return;
  MenuCocoa* menu_ptr = sys::use_dyn_objc_ivar<MenuCocoa*>(self, MENU_IVAR);
  if (menu_ptr != nullptr) menu_ptr->action(int(static_cast<NSMenuItem*>(sender)->tag()));
}

// A heading: three '-', a space, the label, and '-' again up to 40 characters when the label
// leaves room.
void make_heading(const char* label, char (&buf)[128]) {
  std::memset(buf, 0, sizeof(buf));
  std::memset(buf, '-', 40);
  buf[3] = ' ';
  // The label overwrites dashes from index 4. With "Edit", n ends at 4, buf[8] becomes a space and
  // the dashes from 9 to 39 stay: 40 characters. From 36 characters on, a terminator follows the
  // label instead, at index 126 at the latest.
  std::size_t n = 0;
  for (; n < 122 && label[n] != '\0'; ++n) buf[4 + n] = label[n];
  buf[4 + n] = (4 + n <= 39) ? ' ' : '\0';
}

}  // namespace

// ---- DynObjcActionTarget

const char DynObjcActionTarget::PREFIX[] = "TargetAction_";

void DynObjcActionTarget::generate_class() {
  // Each type encoding must agree with the parameters of the C function beside it, and the
  // selectors with those used in create_instance and populate_menu.
  _class = sys::generate_dyn_objc_class(NSObject::zw_class(), PREFIX, {{MENU_IVAR, "^{MenuCocoa=}"}},
                                        {{"initWithMenu:", sys::as_dyn_objc_imp(target_init_with_menu), "@24@0:8^{MenuCocoa=}16"},
                                         {"action:", sys::as_dyn_objc_imp(target_action), "v24@0:8@16"}},
                                        "DynObjcActionTarget");
}

id DynObjcActionTarget::create_instance(MenuCocoa* menu_ptr) const {
  id obj = platform::cocoa::msg_send<id>(class_createInstance(_class, 0), "initWithMenu:", menu_ptr);
  return platform::cocoa::msg_send<id>(obj, "autorelease");
}

// ---- MenuCocoa

MenuCocoa::MenuCocoa(WindowInterface& window) : _cocoa_win_ptr(dynamic_cast<WindowCocoa*>(&window)) {
  set_window(window);
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  // The instance comes back autoreleased, so it is retained before the drain, which would
  // otherwise destroy it. The destructor gives this retain back.
  _action_target = platform::cocoa::msg_send<id>(DynObjcActionTarget::use_instance().create_instance(this), "retain");
  pool->drain();
}

MenuCocoa::~MenuCocoa() {
  if (_ns_menu != nullptr) _ns_menu->release();
  platform::cocoa::msg_send<void>(_action_target, "release");
}

NSMenu* MenuCocoa::populate_menu(const MenuList& list) const {
  NSMenu* menu = static_cast<NSMenu*>(NSMenu::alloc()->initWithTitle(mac_roman(MENU_TITLE))->autorelease());
  for (int i = 0; i < list.get_size(); ++i) {
    const MenuNodeInterface* node = &list.use_node(i);
    if (!node->is_visible()) continue;
    const char* label = node->get_label().c_str();
    NSMenuItem* item = nullptr;
    if (const auto* sub = dynamic_cast<const MenuList*>(node)) {
      item = NSMenuItem::alloc()->initWithTitle_action_keyEquivalent(mac_roman(label), nullptr, mac_roman(""));
      item->setEnabled(YES);
      item->setState(sub->is_checked() ? NSOnState : NSOffState);
      item->setSubmenu(populate_menu(*sub));
    } else if (const auto* it = dynamic_cast<const MenuItem*>(node)) {
      item = NSMenuItem::alloc()->initWithTitle_action_keyEquivalent(mac_roman(label), sel_registerName("action:"),
                                                                     mac_roman(""));
      // A menu item does not retain its target, so _action_target has to outlive the menus built
      // here.
      item->setTarget(_action_target);
      item->setTag(it->get_id());
      item->setEnabled(it->is_disable() ? NO : YES);
      item->setState(it->is_checked() ? NSOnState : NSOffState);
    } else if (dynamic_cast<const MenuDelimiter*>(node) != nullptr) {
      if (label[0] == '\0') {
        // The separator comes autoreleased, so it skips the release below, which balances the
        // alloc of the other items.
        menu->addItem(NSMenuItem::separatorItem());
        continue;
      }
      char buf[128];
      make_heading(label, buf);
      item = NSMenuItem::alloc()->initWithTitle_action_keyEquivalent(mac_roman(buf), nullptr, mac_roman(""));
      item->setEnabled(NO);
      item->setState(NSOffState);
    } else {
      continue;
    }
    menu->addItem(item);
    item->release();
  }
  return menu;
}

int MenuCocoa::do_begin(const MenuRequest& request) {
  // Stored before the popup, because action() searches this data for the chosen id.
  set_menu_data(request.use_menu_data());
  NSMenu* menu = populate_menu(request.use_menu_data());
  if (menu == nullptr) return -1;
  // The menu comes autoreleased; do_stop or the destructor gives this retain back.
  _ns_menu = static_cast<NSMenu*>(menu->retain());
  return show_menu(request.get_pos());
}

int MenuCocoa::action(int item_id) {
  MenuList* data = use_menu_data();
  MenuItem* item = data != nullptr ? find_item(*data, item_id) : nullptr;
  if (item == nullptr || item->use_listener() == nullptr) return 0;
  return item->use_listener()->act();
}

int MenuCocoa::do_stop() {
  if (_ns_menu != nullptr) _ns_menu->release();
  // Cleared so that the destructor or a second stop does not release the menu again.
  _ns_menu = nullptr;
  return 0;
}

int MenuCocoa::popup_at(double x, double y) {
  NSView* view = _cocoa_win_ptr != nullptr ? _cocoa_win_ptr->ns_view() : nullptr;
  NSWindow* w = view != nullptr ? view->window() : nullptr;
  // The popup takes its place from an event, so a right mouse-down is made at the given point.
  // Without a window, the number is 0 and the context null.
  NSEvent* ev =
      NSEvent::mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
          NSRightMouseDown, CGPointMake(x, y), 1111809, 0, w != nullptr ? w->windowNumber() : 0,
          w != nullptr ? w->graphicsContext() : nullptr, 1, 1, 0);
  NSMenu::popUpContextMenu_withEvent_forView(_ns_menu, ev, view);
  return 0;
}

}  // namespace direzi
