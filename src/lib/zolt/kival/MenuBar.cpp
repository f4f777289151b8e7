/*
 * Publishes the menu tree when its root is flagged as modified, and hands a key to the matching
 * item's handlers.
 */
#include "zolt/kival/MenuBar.h"

#include "zolt/kival/carbon/MenuBarImpl.h"

namespace zolt
{
namespace kival
{

void MenuBar::update()
{
	if (!_root.was_modified())
	{
		return;
	}
	_root.begin_update();
	try
	{
		MenuBarImpl::use_instance().update(_root);
	}
	catch (...)
	{
		// The modified marks stay set, so the next update tries again.
		_root.end_update();
		throw;
	}
	_root.end_update();
	_root.synchronize();
}

bool MenuBar::post(const Key& key)
{
	MenuItem* const item_ptr = _root.find_item_recursive(key);
	if (item_ptr == nullptr)
	{
		return false;
	}
	_event.item_ptr = item_ptr;
	_event.blocked_flag = false;
	item_ptr->call_handlers(_event);
	_event.reset();
	return true;
}

}  // namespace kival
}  // namespace zolt
