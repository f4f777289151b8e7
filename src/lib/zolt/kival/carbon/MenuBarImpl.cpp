/*
 * Builds Carbon menus from a MenuRoot and leads chosen commands back to the library through a
 * MenuItem pointer stored on each system item. The public update() makes the top-level menus and
 * the private one fills them, calling itself for submenus. Command events of the application and
 * key matching events of the single menus share one static handler, which splits them by class.
 * The stored pointers are raw, so the library's items must stay alive until the next update()
 * replaces the menus.
 */
#include "zolt/kival/carbon/MenuBarImpl.h"

#include "platform/carbon/hitoolbox/Menus.h"
#include "zolt/kival/View.h"
#include "zolt/kival/carbon/EventFnc.h"
#include "zolt/kival/carbon/ViewImpl.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/zdbg/Log.h"

#include <limits>

namespace zolt
{
namespace kival
{

const uint32_t MenuBarImpl::_creator_zolt_werks = fcc("ZoWe");
const uint32_t MenuBarImpl::_tag_menu_item_ptr = fcc("MeIt");
const uint32_t MenuBarImpl::_command_id_kival = fcc("ZoKv");

namespace
{

CFStringRef make_string(const std::string& utf8)
{
	return CFStringCreateWithCString(nullptr, utf8.c_str(), kCFStringEncodingUTF8);
}

void release(CFStringRef s)
{
	if (s != nullptr)
	{
		CFRelease(s);
	}
}

}  // namespace

MenuBarImpl::MenuBarImpl()
{
	static const EventTypeSpec event_type_arr[] = { { kEventClassCommand, kEventCommandProcess } };
	InstallEventHandler(GetApplicationEventTarget(), &MenuBarImpl::handle_event_proc, 1, event_type_arr, this,
	                    &_event_handler);
}

MenuBarImpl::~MenuBarImpl()
{
	// The application's event target outlives this object, so the handler has to go before the
	// members it uses.
	RemoveEventHandler(_event_handler);
	dispose_menus();
}

void MenuBarImpl::dispose_menus()
{
	for (MenuRef m : _menu_arr)
	{
		DisposeMenu(m);
	}
	_menu_arr.clear();
}

void MenuBarImpl::update(MenuRoot& root)
{
	// The old menus leave the bar before the references to them are given up. With none of them
	// left, the identifiers can start at 1 again.
	ClearMenuBar();
	dispose_menus();
	_next_menu_id = 1;
	EnableMenuCommand(nullptr, kHICommandPreferences);
	// The private update() sets this only when it meets a preferences item. Without the reset, a
	// tree that has none would keep the pointer from the previous tree.
	_preferences_item_ptr = nullptr;
	for (MenuBase* element_ptr : root)
	{
		MenuItem* const item_ptr = dynamic_cast<MenuItem*>(element_ptr);
		if (item_ptr == nullptr)
		{
			continue;
		}
		MenuRef menu_ref = create_menu(*item_ptr);
		if (menu_ref == nullptr)
		{
			// A menu that cannot be created ends the loop, so the top-level items after it get no
			// menu either.
			break;
		}
		// Inserting before identifier 0 puts the menu at the end, which keeps the order of the
		// root.
		InsertMenu(menu_ref, 0);
		update(menu_ref, *item_ptr);
	}
	MenuRef pref_menu = nullptr;
	MenuItemIndex pref_index = 0;
	// The Preferences entry is not created here but found by its command, starting at the root
	// menu. It takes its state and shortcut from the library's item, or is disabled when the tree
	// has none.
	if (GetIndMenuItemWithCommandID(nullptr, kHICommandPreferences, 1, &pref_menu, &pref_index) == noErr)
	{
		if (_preferences_item_ptr != nullptr)
		{
			EnableMenuItem(pref_menu, pref_index);
			update_props(pref_menu, pref_index, *_preferences_item_ptr);
		}
		else
		{
			DisableMenuItem(pref_menu, pref_index);
		}
	}
}

MenuRef MenuBarImpl::create_menu(MenuItem& item)
{
	// The counter is wider than MenuID so that it can pass the limit: after 32767 is used it
	// becomes 32768, and this test refuses it before the cast could wrap.
	if (_next_menu_id > std::numeric_limits<MenuID>::max())
	{
		ZOLT_LOG_ERROR("Menu \"%1%\" left out: no menu identifier is left", item.get_title().c_str());
		return nullptr;
	}
	MenuRef menu_ref = nullptr;
	if (CreateNewMenu(MenuID(_next_menu_id), kMenuAttrAutoDisable, &menu_ref) != noErr)
	{
		return nullptr;
	}
	// The counter moves on only after a success, so a failed creation uses up no identifier.
	++_next_menu_id;
	_menu_arr.push_back(menu_ref);
	install_match_key(menu_ref);
	CFStringRef title = make_string(item.get_title());
	SetMenuTitleWithCFString(menu_ref, title);
	release(title);
	return menu_ref;
}

void MenuBarImpl::install_match_key(MenuRef menu_ref)
{
	static const EventTypeSpec event_type_arr[] = { { kEventClassMenu, kEventMenuMatchKey } };
	// No handler reference is kept, because the handler is removed together with the menu's event
	// target.
	InstallEventHandler(GetMenuEventTarget(menu_ref), &MenuBarImpl::handle_event_proc, 1, event_type_arr, this, nullptr);
}

void MenuBarImpl::update(MenuRef menu_ref, MenuContainer& container)
{
	const std::vector<MenuContainer::Child>& child_arr = container.use_child_arr();
	for (size_t i = 0; i < child_arr.size(); ++i)
	{
		MenuBase* const element_ptr = child_arr[i]._element_sptr.get();
		if (MenuItem* const item_ptr = dynamic_cast<MenuItem*>(element_ptr))
		{
			if (item_ptr->is_preferences())
			{
				// No entry is appended; the public update() applies this item to the system's
				// Preferences entry afterwards. If a tree has several, the last one visited wins.
				_preferences_item_ptr = item_ptr;
				continue;
			}
			if (item_ptr->is_quit())
			{
				continue;
			}
			CFStringRef title = make_string(item_ptr->get_title());
			MenuItemIndex index = 0;
			// Ignoring meta characters keeps signs such as "/" or "(" in a title as plain text.
			// The index returned is what the later calls use to address the new entry.
			const OSStatus status =
			    AppendMenuItemTextWithCFString(menu_ref, title, kMenuItemAttrIgnoreMeta, _command_id_kival, &index);
			release(title);
			if (status != noErr)
			{
				continue;
			}
			update_props(menu_ref, index, *item_ptr);
			if (!item_ptr->empty())
			{
				MenuRef sub_ref = create_menu(*item_ptr);
				if (sub_ref != nullptr)
				{
					// hierMenu registers the menu as a submenu instead of placing it on the bar.
					// If create_menu() fails, the parent entry stays as a plain item.
					InsertMenu(sub_ref, hierMenu);
					SetMenuItemHierarchicalMenu(menu_ref, index, sub_ref);
					update(sub_ref, *item_ptr);
				}
			}
		}
		else if (dynamic_cast<MenuSeparator*>(element_ptr) != nullptr)
		{
			// A separator directly before Quit or Preferences is dropped, since that item gets no
			// entry here: Open, separator, Quit leaves just Open, without a line at the end.
			const MenuItem* const next_ptr =
			    i + 1 < child_arr.size() ? dynamic_cast<const MenuItem*>(child_arr[i + 1]._element_sptr.get()) : nullptr;
			if (next_ptr != nullptr && (next_ptr->is_quit() || next_ptr->is_preferences()))
			{
				continue;
			}
			CFStringRef empty = make_string(std::string());
			AppendMenuItemTextWithCFString(menu_ref, empty, kMenuItemAttrIgnoreMeta | kMenuItemAttrSeparator, 0, nullptr);
			release(empty);
		}
	}
}

void MenuBarImpl::update_props(MenuRef menu_ref, uint16_t index, MenuItem& item)
{
	CheckMenuItem(menu_ref, index, item.is_marked());
	if (item.is_enabled())
	{
		EnableMenuItem(menu_ref, index);
	}
	else
	{
		DisableMenuItem(menu_ref, index);
	}
	const Key& key = item.get_keystroke();
	unsigned char is_virtual = 0;
	unsigned short key_code = 0;
	// An item without a keystroke, or with one that has no menu equivalent, skips the whole
	// shortcut block.
	if (key != Key::None && key.to_menu_item_command_key(is_virtual, key_code))
	{
		SetMenuItemCommandKey(menu_ref, index, is_virtual, key_code);
		short glyph = 0;
		if (key.to_menu_item_key_glyph(glyph))
		{
			SetMenuItemKeyGlyph(menu_ref, index, glyph);
		}
		UInt8 modifiers = 0;
		if (key.has_shift_modifier())
		{
			modifiers |= kMenuShiftModifier;
		}
		if (key.has_alt_modifier())
		{
			modifiers |= kMenuOptionModifier;
		}
		// Carbon assumes the Command key unless told otherwise, so this bit is set when the
		// modifier is missing. Shift with Command gives only the shift bit, while Alt alone gives
		// the option bit and the no-command bit.
		if (!key.has_command_modifier())
		{
			modifiers |= kMenuNoCommandModifier;
		}
		SetMenuItemModifiers(menu_ref, index, modifiers);
	}
	MenuItem* const item_ptr = &item;
	// The value stored is the pointer itself, hence the address of a local variable.
	// handle_command_event() reads it back with the same creator and tag.
	SetMenuItemProperty(menu_ref, index, _creator_zolt_werks, _tag_menu_item_ptr, sizeof(item_ptr), &item_ptr);
}

// An exception must not unwind into the toolbox that calls this, so it ends here and the event
// counts as handled.
OSStatus MenuBarImpl::handle_event_proc(EventHandlerCallRef /*call_ref*/, EventRef event_ref, void* /*user_ptr*/)
{
	try
	{
		MenuBarImpl& impl = use_instance();
		switch (GetEventClass(event_ref))
		{
		case kEventClassCommand: return impl.handle_command_event(event_ref);
		case kEventClassMenu: return impl.handle_menu_event(event_ref);
		default: return eventNotHandledErr;
		}
	}
	catch (...)
	{
		return noErr;
	}
}

OSStatus MenuBarImpl::handle_command_event(EventRef event_ref)
{
	if (GetEventKind(event_ref) != kEventCommandProcess)
	{
		return eventNotHandledErr;
	}
	HICommandExtended command {};
	GetEventParameter(event_ref, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
	const bool processing_flag = task::RunLoopGui::use_instance().is_processing_event();
	// The menu fields of the command are meaningful only when it comes from a menu, so its origin
	// is checked before they are read.
	if (command.commandID == _command_id_kival && command.attributes == kHICommandFromMenu)
	{
		ByteCount size = 0;
		MenuRef menu_ref = command.source.menu.menuRef;
		const MenuItemIndex index = command.source.menu.menuItemIndex;
		// The size must match a pointer exactly before the property is copied into one.
		if (GetMenuItemPropertySize(menu_ref, index, _creator_zolt_werks, _tag_menu_item_ptr, &size) == noErr
		    && size == sizeof(MenuItem*))
		{
			MenuItem* item_ptr = nullptr;
			GetMenuItemProperty(menu_ref, index, _creator_zolt_werks, _tag_menu_item_ptr, sizeof(item_ptr), nullptr,
			                    &item_ptr);
			if (item_ptr != nullptr && !processing_flag)
			{
				process_menu_event(*item_ptr);
			}
		}
	}
	else if (command.commandID == kHICommandPreferences)
	{
		// Ignored while processing too, as every other item of the menu bar.
		if (_preferences_item_ptr != nullptr && !processing_flag)
		{
			process_menu_event(*_preferences_item_ptr);
		}
	}
	// The event is passed on even after an item was called, so other handlers still see the
	// command.
	return eventNotHandledErr;
}

// Keeps menu shortcuts without Command from taking keys meant for a focused view. With keyboard
// focus inside a library view, a plain S reports that no item matches and goes on to the view,
// while Command-S is left to normal matching. Each missing precondition also falls back to normal
// matching.
OSStatus MenuBarImpl::handle_menu_event(EventRef event_ref)
{
	if (GetEventKind(event_ref) != kEventMenuMatchKey)
	{
		return eventNotHandledErr;
	}
	WindowRef window_ref = GetUserFocusWindow();
	ControlRef focus_ref = nullptr;
	if (window_ref == nullptr || GetKeyboardFocus(window_ref, &focus_ref) != noErr || focus_ref == nullptr)
	{
		return eventNotHandledErr;
	}
	ViewImpl* const view_impl_ptr = ViewImpl::get(focus_ref);
	if (view_impl_ptr == nullptr || view_impl_ptr->use_view().get_keyboard_focus_frame_ptr() == nullptr)
	{
		return eventNotHandledErr;
	}
	EventRef key_ref = nullptr;
	if (GetEventParameter(event_ref, kEventParamEventRef, typeEventRef, nullptr, sizeof(key_ref), nullptr, &key_ref)
	        != noErr
	    || key_ref == nullptr)
	{
		return eventNotHandledErr;
	}
	uint32_t modifiers = 0;
	EventFnc::use_instance().get_key_modifiers(key_ref, modifiers);
	if ((modifiers & cmdKey) != 0)
	{
		return eventNotHandledErr;
	}
	return menuItemNotFoundErr;
}

// Runs the item's callbacks between the loop's pre and post notifications. Both exits clear the
// shared event and send the post notification once, so a throwing handler leaves neither the item
// pointer nor an open notification behind.
void MenuBarImpl::process_menu_event(MenuItem& item)
{
	task::RunLoopGui& loop = task::RunLoopGui::use_instance();
	loop.notify_pre_gui_event();
	try
	{
		_menu_event.item_ptr = &item;
		_menu_event.blocked_flag = false;
		item.signal_pre();
		item.call_handlers(_menu_event);
		item.signal_post();
	}
	catch (...)
	{
		_menu_event.reset();
		loop.notify_post_gui_event();
		throw;
	}
	_menu_event.reset();
	loop.notify_post_gui_event();
}

}  // namespace kival
}  // namespace zolt
