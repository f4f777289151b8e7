/*
 * Keeps menus, their items and the menu bar as plain data, and turns key presses and item choices
 * into events. One shared state knows the live menus and the two lists a menu can be inserted in,
 * and a menu passed in is looked up there before its contents are read. Items are numbered from 1.
 * match_menu_key finds the item for a key event, asking a menu's handlers before comparing command
 * keys; choose_menu_item sends an item's command to its menu's target, with Quit as the one
 * command that has a default. menu_bar() copies the state out.
 */
#include "platform/carbon/hitoolbox/Menus.h"

#include "platform/carbon/hitoolbox/HIToolboxInternal.h"

#include "platform/carbon/ApplicationEventLoop.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

// Handlers and events point at target inside this object, so a menu stays at one address from
// creation to disposal. place must agree with the list that holds the menu, since take_off
// searches only that list.
struct OpaqueMenuRef {
  struct Item {
    platform::carbon::MenuItemRecord record;
    // A serial rather than a pointer: serials are not reused, so once the submenu is disposed of
    // the lookup finds nothing instead of a dangling menu.
    uint64_t submenu = 0;  // the serial of the submenu, 0 for none
    std::map<std::pair<PropertyCreator, PropertyTag>, std::vector<unsigned char>> properties;
  };
  OpaqueEventTargetRef target;
  // Stays 0 for the application menu, which is not in by_serial.
  uint64_t serial = 0;
  int place = 0;  // 0 off the bar, 1 on it, 2 among the hierarchical menus
  MenuID id = 0;
  MenuAttributes attributes = 0;
  std::string title;
  std::vector<Item> items;
};

namespace {

// alive decides whether a MenuRef may be dereferenced. The application menu is a member here, in
// neither alive nor bar, so the code tests for it separately.
struct MenuState {
  std::set<MenuRef> alive;
  std::map<uint64_t, MenuRef> by_serial;
  uint64_t next_serial = 1;
  std::vector<MenuRef> bar;
  std::vector<MenuRef> hierarchical;
  OpaqueMenuRef application;

  MenuState() {
    application.target.menu = &application;
    application.title = "Application";
    OpaqueMenuRef::Item pref;
    pref.record.title = "Preferences…";
    pref.record.command = kHICommandPreferences;
    // Stays disabled until EnableMenuItem or EnableMenuCommand turns it on; Quit keeps the
    // record's default.
    pref.record.enabled = false;
    OpaqueMenuRef::Item quit;
    quit.record.title = "Quit";
    quit.record.command = kHICommandQuit;
    application.items = {pref, quit};
  }
};

// Never destroyed, as the Event Manager's state: menus are disposed of at exit.
MenuState& use_menus() {
  // Only the reference is static; the object itself is left on the heap, so no destructor runs at
  // exit while other exit code may still call DisposeMenu.
  static MenuState& state = *new MenuState;
  return state;
}

// Compares the pointer without following it, so it can be asked about a menu already disposed of.
bool is_menu(MenuRef m) { return m != nullptr && (m == &use_menus().application || use_menus().alive.count(m) != 0); }

// Null for a dead menu or an index outside 1 to the item count. The pointer holds only until the
// next append, which may move the items.
OpaqueMenuRef::Item* item_of(MenuRef m, MenuItemIndex i) {
  if (!is_menu(m) || i < 1 || i > m->items.size()) return nullptr;
  return &m->items[i - 1];
}

// Serial 0 is never in the map, as numbering starts at 1, so "no submenu" and "submenu disposed
// of" both give null.
MenuRef submenu_of(const OpaqueMenuRef::Item& item) {
  const auto it = use_menus().by_serial.find(item.submenu);
  return it != use_menus().by_serial.end() ? it->second : nullptr;
}

// Called before each insertion, which keeps a menu in at most one list and there only once. Does
// nothing to the lists for a menu with place 0.
void take_off(MenuRef m) {
  MenuState& s = use_menus();
  std::vector<MenuRef>* list = m->place == 1 ? &s.bar : (m->place == 2 ? &s.hierarchical : nullptr);
  if (list != nullptr) list->erase(std::remove(list->begin(), list->end(), m), list->end());
  m->place = 0;
}

// The copy names a submenu by its menu ID, not its serial; 0 when there is none or it has been
// disposed of.
platform::carbon::MenuRecord record_of(MenuRef m) {
  platform::carbon::MenuRecord r;
  r.ref = m;
  r.id = m->id;
  r.title = m->title;
  r.attributes = m->attributes;
  for (const auto& item : m->items) {
    r.items.push_back(item.record);
    const MenuRef sub = submenu_of(item);
    r.items.back().submenu = sub != nullptr ? sub->id : 0;
  }
  return r;
}

// The menus searched for commands and key equivalents: each, then its submenus.
void collect(MenuRef m, std::vector<MenuRef>& out, std::set<MenuRef>& seen) {
  // seen ends the recursion when a submenu leads back to a menu above it, and lists a menu shared
  // by two items once.
  if (!is_menu(m) || !seen.insert(m).second) return;
  out.push_back(m);
  for (const auto& item : m->items) collect(submenu_of(item), out, seen);
}

// Null searches the application menu, then the bar from left to right. Hierarchical menus are
// reached only through an item that has them as submenu.
std::vector<MenuRef> searched(MenuRef start) {
  std::vector<MenuRef> out;
  std::set<MenuRef> seen;
  if (start != nullptr) {
    collect(start, out, seen);
    return out;
  }
  collect(&use_menus().application, out, seen);
  for (MenuRef m : use_menus().bar) collect(m, out, seen);
  return out;
}

// The capital ASCII character the key gives without modifiers, or 0 if there is none. The
// modifiers are left out here because item_matches compares them itself: Shift and the Q key still
// yield 'Q'.
char key_character(UInt32 key_code) {
  TISInputSourceRef source = TISCopyCurrentASCIICapableKeyboardInputSource();
  const auto* layout = static_cast<const UCKeyboardLayout*>(TISGetInputSourceProperty(source, kTISPropertyUnicodeKeyLayoutData));
  UInt32 dead = 0;
  UniChar buf[4] = {};
  UniCharCount n = 0;
  if (layout == nullptr || UCKeyTranslate(layout, UInt16(key_code), kUCKeyActionDisplay, 0, LMGetKbdType(),
                                          kUCKeyTranslateNoDeadKeysMask, &dead, 4, &n, buf) != noErr || n == 0 ||
      buf[0] > 0x7F) {
    return 0;
  }
  return char(std::toupper(int(buf[0])));
}

bool item_matches(const platform::carbon::MenuItemRecord& item, UInt32 key_code, char ch, UInt32 modifiers) {
  if (!item.has_command_key || !item.enabled) return false;
  // A virtual key is compared with the key code, any other with the character. Without the test
  // for 0, a key that has no ASCII character would match an item whose key is 0.
  if (item.virtual_key ? item.key != key_code : (ch == 0 || item.key != UInt16(UInt8(ch)))) return false;
  const bool want_cmd = (item.modifiers & kMenuNoCommandModifier) == 0;
  // The four modifiers must match exactly. Command is stored inverted: item modifiers of 0 mean
  // Command alone, and kMenuShiftModifier means Command and Shift with Option and Control up.
  return want_cmd == ((modifiers & cmdKey) != 0) &&
         ((item.modifiers & kMenuShiftModifier) != 0) == ((modifiers & shiftKey) != 0) &&
         ((item.modifiers & kMenuOptionModifier) != 0) == ((modifiers & optionKey) != 0) &&
         ((item.modifiers & kMenuControlModifier) != 0) == ((modifiers & controlKey) != 0);
}

}  // namespace

extern "C" {

// ID 0 is refused because it stands for "no menu" in GetMenuID and in the records. Two menus may
// share an ID. The new menu is on no list until InsertMenu.
OSStatus CreateNewMenu(MenuID inMenuID, MenuAttributes inMenuAttributes, MenuRef* outMenuRef) {
  if (outMenuRef == nullptr || inMenuID == 0) return paramErr;
  MenuRef m = new OpaqueMenuRef;
  m->target.menu = m;
  m->id = inMenuID;
  m->attributes = inMenuAttributes;
  m->serial = use_menus().next_serial++;
  use_menus().alive.insert(m);
  use_menus().by_serial[m->serial] = m;
  *outMenuRef = m;
  return noErr;
}

void DisposeMenu(MenuRef theMenu) {
  MenuState& s = use_menus();
  // Leaving alive comes first and doubles as the check: null or a menu disposed of earlier erases
  // nothing and returns before being dereferenced. The application menu cannot be disposed of.
  if (theMenu == &s.application || s.alive.erase(theMenu) == 0) return;
  take_off(theMenu);
  // Items that have this menu as submenu are not visited; their serial simply stops resolving. Its
  // own submenus stay alive.
  s.by_serial.erase(theMenu->serial);
  platform::carbon::delete_target_handlers(theMenu->target);
  delete theMenu;
}

MenuID GetMenuID(MenuRef menu) { return is_menu(menu) ? menu->id : 0; }

EventTargetRef GetMenuEventTarget(MenuRef inMenu) { return is_menu(inMenu) ? &inMenu->target : nullptr; }

OSStatus SetMenuTitleWithCFString(MenuRef inMenu, CFStringRef inString) {
  if (!is_menu(inMenu) || inString == nullptr) return paramErr;
  inMenu->title = platform::carbon::utf8_of(inString);
  return noErr;
}

// Moves the menu if it is already inserted: with 1, 2, 3 on the bar, inserting 3 before 1 gives 3,
// 1, 2.
void InsertMenu(MenuRef theMenu, MenuID beforeID) {
  MenuState& s = use_menus();
  if (!is_menu(theMenu) || theMenu == &s.application) return;
  take_off(theMenu);
  if (beforeID == hierMenu) {
    s.hierarchical.push_back(theMenu);
    theMenu->place = 2;
    return;
  }
  theMenu->place = 1;
  if (beforeID == 0) {
    s.bar.push_back(theMenu);
    return;
  }
  // An unknown ID gives end(), so the menu goes last.
  auto it = std::find_if(s.bar.begin(), s.bar.end(), [&](MenuRef m) { return m->id == beforeID; });
  s.bar.insert(it, theMenu);
}

// Takes the menus off both lists without disposing of them; they can be inserted again. The
// application menu remains.
void ClearMenuBar(void) {
  for (MenuRef m : use_menus().bar) m->place = 0;
  for (MenuRef m : use_menus().hierarchical) m->place = 0;
  use_menus().bar.clear();
  use_menus().hierarchical.clear();
}

OSStatus AppendMenuItemTextWithCFString(MenuRef inMenu, CFStringRef inString, MenuItemAttributes inAttributes,
                                        MenuCommand inCommandID, MenuItemIndex* outNewItem) {
  // The limit keeps the item count within the UInt16 that CountMenuItems answers.
  if (!is_menu(inMenu) || inMenu->items.size() >= 0xFFFF) return paramErr;
  OpaqueMenuRef::Item item;
  item.record.title = platform::carbon::utf8_of(inString);
  item.record.attributes = inAttributes;
  item.record.command = inCommandID;
  inMenu->items.push_back(item);
  if (outNewItem != nullptr) *outNewItem = MenuItemIndex(inMenu->items.size());
  return noErr;
}

UInt16 CountMenuItems(MenuRef theMenu) { return is_menu(theMenu) ? UInt16(theMenu->items.size()) : 0; }

// A null submenu detaches the present one. A submenu that is not alive gives the same error as a
// bad item.
OSStatus SetMenuItemHierarchicalMenu(MenuRef inMenu, MenuItemIndex inItem, MenuRef inHierMenu) {
  OpaqueMenuRef::Item* item = item_of(inMenu, inItem);
  if (item == nullptr || (inHierMenu != nullptr && !is_menu(inHierMenu))) return menuItemNotFoundErr;
  item->submenu = inHierMenu != nullptr ? inHierMenu->serial : 0;
  return noErr;
}

void CheckMenuItem(MenuRef theMenu, MenuItemIndex item, Boolean checked) {
  if (OpaqueMenuRef::Item* i = item_of(theMenu, item)) i->record.marked = checked != 0;
}

void EnableMenuItem(MenuRef theMenu, MenuItemIndex item) {
  if (OpaqueMenuRef::Item* i = item_of(theMenu, item)) i->record.enabled = true;
}

void DisableMenuItem(MenuRef theMenu, MenuItemIndex item) {
  if (OpaqueMenuRef::Item* i = item_of(theMenu, item)) i->record.enabled = false;
}

// Enables every item with the command, in the menu and its submenus; a null menu means all that
// searched() covers.
void EnableMenuCommand(MenuRef inMenu, MenuCommand inCommandID) {
  for (MenuRef m : searched(inMenu)) {
    for (auto& item : m->items) {
      if (item.record.command == inCommandID) item.record.enabled = true;
    }
  }
}

// inKey is a key code or a character, as inSetVirtualKey says. A character must be given as a
// capital, since key_character answers capitals.
OSStatus SetMenuItemCommandKey(MenuRef inMenu, MenuItemIndex inItem, Boolean inSetVirtualKey, UInt16 inKey) {
  OpaqueMenuRef::Item* item = item_of(inMenu, inItem);
  if (item == nullptr) return menuItemNotFoundErr;
  item->record.has_command_key = true;
  item->record.virtual_key = inSetVirtualKey != 0;
  item->record.key = inKey;
  return noErr;
}

OSStatus SetMenuItemKeyGlyph(MenuRef inMenu, MenuItemIndex inItem, SInt16 inGlyph) {
  OpaqueMenuRef::Item* item = item_of(inMenu, inItem);
  if (item == nullptr) return menuItemNotFoundErr;
  item->record.glyph = inGlyph;
  return noErr;
}

OSStatus SetMenuItemModifiers(MenuRef inMenu, MenuItemIndex inItem, UInt8 inModifiers) {
  OpaqueMenuRef::Item* item = item_of(inMenu, inItem);
  if (item == nullptr) return menuItemNotFoundErr;
  item->record.modifiers = inModifiers;
  return noErr;
}

OSStatus SetMenuItemProperty(MenuRef menu, MenuItemIndex item, PropertyCreator propertyCreator,
                             PropertyTag propertyTag, ByteCount propertySize, const void* propertyData) {
  OpaqueMenuRef::Item* i = item_of(menu, item);
  if (i == nullptr) return menuItemNotFoundErr;
  if (propertySize > 0 && propertyData == nullptr) return paramErr;
  const auto* p = static_cast<const unsigned char*>(propertyData);
  // Stores a copy, replacing an earlier value. Size 0 is allowed, even with null data, and leaves
  // an empty property that is still found.
  i->properties[{propertyCreator, propertyTag}] = std::vector<unsigned char>(p, p + propertySize);
  return noErr;
}

OSStatus GetMenuItemProperty(MenuRef menu, MenuItemIndex item, PropertyCreator propertyCreator,
                             PropertyTag propertyTag, ByteCount bufferSize, ByteCount* actualSize,
                             void* propertyBuffer) {
  OpaqueMenuRef::Item* i = item_of(menu, item);
  if (i == nullptr) return menuItemNotFoundErr;
  const auto it = i->properties.find({propertyCreator, propertyTag});
  if (it == i->properties.end()) return menuPropertyNotFoundErr;
  // The stored size, not the number of bytes copied: with 8 bytes stored and a buffer of 4, the
  // call copies 4, answers 8 and returns noErr. A caller can thus detect the cut.
  if (actualSize != nullptr) *actualSize = it->second.size();
  if (propertyBuffer != nullptr) {
    std::memcpy(propertyBuffer, it->second.data(), std::min<std::size_t>(bufferSize, it->second.size()));
  }
  return noErr;
}

OSStatus GetMenuItemPropertySize(MenuRef menu, MenuItemIndex item, PropertyCreator propertyCreator,
                                 PropertyTag propertyTag, ByteCount* size) {
  return GetMenuItemProperty(menu, item, propertyCreator, propertyTag, 0, size, nullptr);
}

OSStatus GetIndMenuItemWithCommandID(MenuRef inMenu, MenuCommand inCommandID, UInt32 inItemIndex,
                                     MenuRef* outMenu, MenuItemIndex* outIndex) {
  if (inMenu != nullptr && !is_menu(inMenu)) return menuInvalidErr;
  UInt32 seen = 0;
  for (MenuRef m : searched(inMenu)) {
    for (std::size_t i = 0; i < m->items.size(); ++i) {
      // inItemIndex counts matches from 1 across all searched menus. seen advances only on a
      // match, because the first test short-circuits: for 2, the first match is passed over and
      // the second answered.
      if (m->items[i].record.command != inCommandID || ++seen != inItemIndex) continue;
      if (outMenu != nullptr) *outMenu = m;
      if (outIndex != nullptr) *outIndex = MenuItemIndex(i + 1);
      return noErr;
    }
  }
  return menuItemNotFoundErr;
}

WindowRef GetUserFocusWindow(void) { return ActiveNonFloatingWindow(); }

}  // extern "C"

namespace platform::carbon {

MenuBarRecord menu_bar() {
  MenuBarRecord r;
  r.application = record_of(&use_menus().application);
  for (MenuRef m : use_menus().bar) r.menus.push_back(record_of(m));
  for (MenuRef m : use_menus().hierarchical) r.hierarchical.push_back(record_of(m));
  return r;
}

// Leaves out the application menu, so it is 0 once every created menu has been disposed of.
int live_menus() { return int(use_menus().alive.size()); }

// menu and index are written only when the answer is true. The first menu in search order with a
// match wins.
bool match_menu_key(EventRef key_event, MenuRef& menu, MenuItemIndex& index) {
  UInt32 key_code = 0;
  UInt32 modifiers = 0;
  if (GetEventParameter(key_event, kEventParamKeyCode, typeUInt32, nullptr, sizeof(key_code), nullptr, &key_code) !=
      noErr) {
    return false;
  }
  GetEventParameter(key_event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof(modifiers), nullptr, &modifiers);
  const char ch = key_character(key_code);
  for (MenuRef m : searched(nullptr)) {
    EventRef e = nullptr;
    CreateEvent(nullptr, kEventClassMenu, kEventMenuMatchKey, GetCurrentEventTime(), 0, &e);
    SetEventParameter(e, kEventParamDirectObject, typeMenuRef, sizeof(m), &m);
    SetEventParameter(e, kEventParamEventRef, typeEventRef, sizeof(key_event), &key_event);
    const OSStatus status = SendEventToEventTarget(e, &m->target);
    MenuItemIndex picked = 0;
    // The handler's pick travels in the event, so it has to be read before the release.
    const bool has_pick =
        GetEventParameter(e, kEventParamMenuItemIndex, typeMenuItemIndex, nullptr, sizeof(picked), nullptr, &picked) == noErr;
    ReleaseEvent(e);
    // The handler may have disposed of the menu, hence the check before its items are read.
    // menuItemNotFoundErr means the handler rules the menu out, and its command keys are not
    // tried.
    if (!is_menu(m) || status == menuItemNotFoundErr) continue;
    // The picked index is checked for existence only; whether the item is enabled is left to
    // choose_menu_item.
    if (status == noErr && has_pick && item_of(m, picked) != nullptr) {
      menu = m;
      index = picked;
      return true;
    }
    // Command keys are compared only if no handler took the event. Another error, or noErr without
    // a usable pick, moves on to the next menu.
    if (status != eventNotHandledErr) continue;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
      if (item_matches(m->items[i].record, key_code, ch, modifiers)) {
        menu = m;
        index = MenuItemIndex(i + 1);
        return true;
      }
    }
  }
  return false;
}

// A disabled item or a separator is refused before any event is sent.
OSStatus choose_menu_item(MenuRef menu, MenuItemIndex index) {
  const OpaqueMenuRef::Item* item = item_of(menu, index);
  if (item == nullptr || !item->record.enabled || (item->record.attributes & kMenuItemAttrSeparator) != 0) {
    return menuItemNotFoundErr;
  }
  EventRef e = nullptr;
  CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, GetCurrentEventTime(), 0, &e);
  // Holds all that is needed of the item, so item is not read again after the handlers run, which
  // may change or dispose of the menu.
  HICommandExtended command{};
  command.attributes = kHICommandFromMenu;
  command.commandID = item->record.command;
  command.source.menu.menuRef = menu;
  command.source.menu.menuItemIndex = index;
  SetEventParameter(e, kEventParamDirectObject, typeHICommand, sizeof(command), &command);
  const OSStatus status = standard_command(command.commandID, SendEventToEventTarget(e, &menu->target));
  ReleaseEvent(e);
  // Delivers what the command's handlers posted before the caller goes on; status is already
  // settled and unaffected.
  zolt_dispatch_posted_events();
  return status;
}

// Any handled status or error passes through, so a handler that answers noErr for Quit keeps the
// application running. Only an unhandled Quit ends the event loop, and it then counts as handled.
OSStatus standard_command(MenuCommand command_id, OSStatus status) {
  if (status != eventNotHandledErr || command_id != kHICommandQuit) {
    return status;
  }
  QuitApplicationEventLoop();
  return noErr;
}

}  // namespace platform::carbon
