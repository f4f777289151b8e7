// The menu tree on the Carbon menu bar: every publication rebuilds the bar, disposing of the
// menus of the last one and numbering the new ones from 1; chosen items, and the application
// menu's Preferences, call their library item back. Commands arriving while the GUI loop is
// processing an event are ignored. Main thread.
#pragma once

#include "zolt/kival/Menu.h"
#include "zolt/util/SingletonBase.h"

#include <cstdint>
#include <vector>

typedef struct OpaqueEventRef* EventRef;
typedef struct OpaqueEventHandlerRef* EventHandlerRef;
typedef struct OpaqueEventHandlerCallRef* EventHandlerCallRef;
typedef struct OpaqueMenuRef* MenuRef;
typedef int32_t OSStatus;

namespace zolt
{
namespace kival
{

class MenuBarImpl : public util::SingletonBase<MenuBarImpl>
{
public:
	static const uint32_t _creator_zolt_werks;    // 'ZoWe'
	static const uint32_t _tag_menu_item_ptr;     // 'MeIt': the item's MenuItem*
	static const uint32_t _command_id_kival;      // the command of every item made here

	MenuBarImpl();
	~MenuBarImpl() override;

	void update(MenuRoot& root);

	// The menus of the last publication.
	const std::vector<MenuRef>& use_menu_arr() const { return _menu_arr; }

private:
	void update(MenuRef menu_ref, MenuContainer& container);
	void update_props(MenuRef menu_ref, uint16_t index, MenuItem& item);
	// A menu for the item, or null when the 16-bit identifiers are used up.
	MenuRef create_menu(MenuItem& item);
	void install_match_key(MenuRef menu_ref);
	void dispose_menus();
	static OSStatus handle_event_proc(EventHandlerCallRef call_ref, EventRef event_ref, void* user_ptr);
	OSStatus handle_command_event(EventRef event_ref);
	OSStatus handle_menu_event(EventRef event_ref);
	void process_menu_event(MenuItem& item);

	EventHandlerRef _event_handler = nullptr;
	int32_t _next_menu_id = 1;
	MenuEvent _menu_event;
	MenuItem* _preferences_item_ptr = nullptr;
	std::vector<MenuRef> _menu_arr;
};

}  // namespace kival
}  // namespace zolt
