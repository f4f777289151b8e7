// The Menu Manager: menus with items (titles, command ids, marks, enabled states, key
// equivalents, submenus, properties), the menu bar with its hierarchical menus and the
// application menu, which holds Preferences ('pref', disabled until enabled) and Quit ('quit')
// and outlives ClearMenuBar. Each menu is an event target whose events go on to the
// application. Main thread.
#pragma once

#include "platform/carbon/hitoolbox/HIToolbox.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueMenuRef* MenuRef;
typedef SInt16 MenuID;
typedef UInt16 MenuItemIndex;
typedef UInt32 MenuAttributes;
typedef UInt32 MenuItemAttributes;
typedef UInt32 MenuCommand;

enum { kEventClassMenu = fcc("menu"), kEventMenuMatchKey = 7 };
enum {
  kEventParamEventRef = fcc("evnt"),
  kEventParamMenuItemIndex = fcc("item"),
  typeEventRef = fcc("evrf"),
  typeMenuRef = fcc("menu"),
  typeMenuItemIndex = fcc("midx"),
};
enum { kMenuAttrAutoDisable = 1u << 2 };
enum { kMenuItemAttrSeparator = 1u << 6, kMenuItemAttrIgnoreMeta = 1u << 8 };
enum { kMenuShiftModifier = 1, kMenuOptionModifier = 2, kMenuControlModifier = 4, kMenuNoCommandModifier = 8 };
enum { kHICommandPreferences = fcc("pref"), kHICommandQuit = fcc("quit") };
enum { hierMenu = -1 };
enum { menuPropertyNotFoundErr = -5604, menuNotFoundErr = -5620, menuItemNotFoundErr = -5622, menuInvalidErr = -5623 };

// inMenuID 0 is refused (paramErr); a menu is disposed of with its handlers.
OSStatus CreateNewMenu(MenuID inMenuID, MenuAttributes inMenuAttributes, MenuRef* outMenuRef);
void DisposeMenu(MenuRef theMenu);
MenuID GetMenuID(MenuRef menu);
EventTargetRef GetMenuEventTarget(MenuRef inMenu);
OSStatus SetMenuTitleWithCFString(MenuRef inMenu, CFStringRef inString);
// Before the menu of beforeID (0: at the end); hierMenu: among the hierarchical menus.
void InsertMenu(MenuRef theMenu, MenuID beforeID);
// Takes every menu off the bar and out of the hierarchical list; the application menu stays.
void ClearMenuBar(void);
// Items count from 1.
OSStatus AppendMenuItemTextWithCFString(MenuRef inMenu, CFStringRef inString, MenuItemAttributes inAttributes,
                                        MenuCommand inCommandID, MenuItemIndex* outNewItem);
UInt16 CountMenuItems(MenuRef theMenu);
OSStatus SetMenuItemHierarchicalMenu(MenuRef inMenu, MenuItemIndex inItem, MenuRef inHierMenu);
void CheckMenuItem(MenuRef theMenu, MenuItemIndex item, Boolean checked);
void EnableMenuItem(MenuRef theMenu, MenuItemIndex item);
void DisableMenuItem(MenuRef theMenu, MenuItemIndex item);
// Null menu: the application menu and the menus of the bar.
void EnableMenuCommand(MenuRef inMenu, MenuCommand inCommandID);
OSStatus SetMenuItemCommandKey(MenuRef inMenu, MenuItemIndex inItem, Boolean inSetVirtualKey, UInt16 inKey);
OSStatus SetMenuItemKeyGlyph(MenuRef inMenu, MenuItemIndex inItem, SInt16 inGlyph);
OSStatus SetMenuItemModifiers(MenuRef inMenu, MenuItemIndex inItem, UInt8 inModifiers);
OSStatus SetMenuItemProperty(MenuRef menu, MenuItemIndex item, PropertyCreator propertyCreator,
                             PropertyTag propertyTag, ByteCount propertySize, const void* propertyData);
OSStatus GetMenuItemProperty(MenuRef menu, MenuItemIndex item, PropertyCreator propertyCreator,
                             PropertyTag propertyTag, ByteCount bufferSize, ByteCount* actualSize,
                             void* propertyBuffer);
OSStatus GetMenuItemPropertySize(MenuRef menu, MenuItemIndex item, PropertyCreator propertyCreator,
                                 PropertyTag propertyTag, ByteCount* size);
// The inItemIndex-th item (from 1) with the command, in the menu and its submenus; null menu:
// the application menu first, then the bar's menus.
OSStatus GetIndMenuItemWithCommandID(MenuRef inMenu, MenuCommand inCommandID, UInt32 inItemIndex,
                                     MenuRef* outMenu, MenuItemIndex* outIndex);
// The visible window shown last.
WindowRef GetUserFocusWindow(void);

#ifdef __cplusplus
}
#endif

#include <string>
#include <vector>

namespace platform::carbon {

// The menu bar as records, for tests and tools.
struct MenuItemRecord {
  std::string title;
  MenuItemAttributes attributes = 0;
  MenuCommand command = 0;
  bool marked = false;
  bool enabled = true;
  bool has_command_key = false;
  bool virtual_key = false;
  UInt16 key = 0;
  SInt16 glyph = 0;
  UInt8 modifiers = 0;
  MenuID submenu = 0;  // 0: none
};

struct MenuRecord {
  MenuRef ref = nullptr;
  MenuID id = 0;
  std::string title;
  MenuAttributes attributes = 0;
  std::vector<MenuItemRecord> items;
};

struct MenuBarRecord {
  MenuRecord application;             // Preferences, Quit
  std::vector<MenuRecord> menus;      // of the bar, left to right
  std::vector<MenuRecord> hierarchical;
};

MenuBarRecord menu_bar();
// The number of menus made and not disposed of (the application menu aside).
int live_menus();

// Matches a raw key-down event against the key equivalents of the bar's enabled items, as the
// system does before the key reaches the focus: each menu (then its submenus) first gets
// kEventMenuMatchKey; menuItemNotFoundErr passes the menu over, noErr with an item index picks
// that item, eventNotHandledErr lets the standard matching run. True with the item found.
bool match_menu_key(EventRef key_event, MenuRef& menu, MenuItemIndex& index);
// kEventCommandProcess from the menu item, to the menu's target (then the application's); its
// status, or menuItemNotFoundErr for no such or a disabled item.
OSStatus choose_menu_item(MenuRef menu, MenuItemIndex index);
// What the standard application handler does with a command no handler took (status
// eventNotHandledErr): Quit ends the application event loop (noErr). Other statuses and
// commands are answered as they are.
OSStatus standard_command(MenuCommand command_id, OSStatus status);

}  // namespace platform::carbon
