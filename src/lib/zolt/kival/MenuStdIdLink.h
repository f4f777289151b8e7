// Binds a receiver's member function to the menu item carrying a standard command (cut, copy,
// paste, select all) while the receiver can perform it, for example while a text field is
// edited. The last binding of an identifier wins; unbinding takes the handler off the item
// whoever bound it. Main thread.
#pragma once

#include "zolt/kival/MenuBar.h"
#include "zolt/zdbg/Log.h"

namespace zolt
{
namespace kival
{

class MenuStdIdLink
{
public:
	MenuStdIdLink() = default;
	MenuStdIdLink(const MenuStdIdLink& other) = delete;
	MenuStdIdLink& operator=(const MenuStdIdLink& other) = delete;
	virtual ~MenuStdIdLink()
	{
		try
		{
			unbind();
		}
		catch (...)
		{
		}
	}

	template <class T, void (T::*M)(MenuEvent&)>
	void bind(T& receiver, MenuStdId std_id)
	{
		unbind();
		MenuItem* const item_ptr = MenuBar::use_instance().use_root().find_item_recursive(std_id);
		if (item_ptr == nullptr)
		{
			ZOLT_LOG_ERROR("cannot find menu with std id %1%", std_id);
			return;
		}
		item_ptr->bind_std_id(util::Delegate::make<T, MenuEvent, M>(receiver));
		_std_id = std_id;
	}

	void unbind()
	{
		if (_std_id != MenuStdId_NONE)
		{
			if (MenuItem* const item_ptr = MenuBar::use_instance().use_root().find_item_recursive(_std_id))
			{
				item_ptr->unbind_std_id();
			}
		}
		_std_id = MenuStdId_NONE;
	}

	MenuStdId get_std_id() const { return _std_id; }

private:
	MenuStdId _std_id = MenuStdId_NONE;
};

}  // namespace kival
}  // namespace zolt
