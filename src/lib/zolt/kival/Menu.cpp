/*
 * Tracks what changed in the menu tree between publications, and finds items and runs their
 * handlers. A setter that changes a value records the kind of change on the item and calls modify,
 * which flags the path up to the root, where MenuBar::update looks. After publication synchronize
 * walks back down and clears flags, masks and insertion states. The updating query and the pre and
 * post signals climb from parent to parent until the root's overrides answer.
 */
#include "zolt/kival/Menu.h"

namespace zolt
{
namespace kival
{

void MenuBase::modify()
{
	for (MenuBase* e = this; e != nullptr; e = e->_parent_ptr)
	{
		e->_modified_flag = true;
	}
}

// Without a parent the answer is false; MenuRoot overrides this with its own flag.
bool MenuBase::is_updating() const
{
	return _parent_ptr != nullptr && _parent_ptr->is_updating();
}

void MenuBase::signal_pre()
{
	if (_parent_ptr != nullptr)
	{
		_parent_ptr->signal_pre();
	}
}

void MenuBase::signal_post()
{
	if (_parent_ptr != nullptr)
	{
		_parent_ptr->signal_post();
	}
}

void MenuBase::synchronize()
{
	_modified_flag = false;
}

// Takes ownership of the element. Only the iterator's position is used, and it is clamped:
// position 7 among three children appends at 3.
void MenuContainer::insert(const iterator& it, MenuBase* element_ptr)
{
	Child child;
	child._element_sptr = mem::SharedPtr<MenuBase>(element_ptr);
	child._state = 1;
	element_ptr->_parent_ptr = this;
	const size_t pos = it.get_pos() < _child_arr.size() ? it.get_pos() : _child_arr.size();
	_child_arr.insert(_child_arr.begin() + std::ptrdiff_t(pos), child);
	modify();
}

MenuItem& MenuContainer::insert_menu_item(const iterator& it)
{
	MenuItem* const item_ptr = new MenuItem;
	insert(it, item_ptr);
	return *item_ptr;
}

MenuSeparator& MenuContainer::insert_menu_separator(const iterator& it)
{
	MenuSeparator* const sep_ptr = new MenuSeparator;
	insert(it, sep_ptr);
	return *sep_ptr;
}

// Separators fail the cast and are passed over. The first match in child order wins, and
// MenuStdId_NONE finds the first item that carries no command.
MenuItem* MenuContainer::find_item(MenuStdId std_id) const
{
	for (const Child& c : _child_arr)
	{
		MenuItem* const item_ptr = dynamic_cast<MenuItem*>(c._element_sptr.get());
		if (item_ptr != nullptr && item_ptr->get_std_id() == std_id)
		{
			return item_ptr;
		}
	}
	return nullptr;
}

MenuItem* MenuContainer::find_item(const Key& key) const
{
	for (const Child& c : _child_arr)
	{
		MenuItem* const item_ptr = dynamic_cast<MenuItem*>(c._element_sptr.get());
		// The item's keystroke stays on the left: set_keystroke compares in both orders because
		// Key::operator== need not be symmetric.
		if (item_ptr != nullptr && item_ptr->get_keystroke() == key)
		{
			return item_ptr;
		}
	}
	return nullptr;
}

// Tries pred on this container before its child containers, so a direct child wins over an equal
// match in a submenu.
template <class P>
MenuItem* MenuContainer::find_recursive(P pred) const
{
	if (MenuItem* const found_ptr = pred(*this))
	{
		return found_ptr;
	}
	for (const Child& c : _child_arr)
	{
		const MenuContainer* const sub_ptr = dynamic_cast<const MenuContainer*>(c._element_sptr.get());
		if (sub_ptr != nullptr)
		{
			if (MenuItem* const found_ptr = pred(*sub_ptr))
			{
				return found_ptr;
			}
		}
	}
	return nullptr;
}

MenuItem* MenuContainer::find_item_recursive(MenuStdId std_id) const
{
	return find_recursive([std_id](const MenuContainer& c) { return c.find_item(std_id); });
}

MenuItem* MenuContainer::find_item_recursive(const Key& key) const
{
	return find_recursive([&key](const MenuContainer& c) { return c.find_item(key); });
}

void MenuContainer::synchronize()
{
	for (Child& c : _child_arr)
	{
		c._state = 0;
		c._element_sptr->synchronize();
	}
	MenuBase::synchronize();
}

namespace
{

// Bits add up until synchronize: setting a flag and then setting it back leaves Change_FLAGS in
// the mask although the value is the old one.
template <class T>
void change(T& field, const T& value, uint32_t& mask, uint32_t bit, MenuBase& element)
{
	if (!(field == value))
	{
		field = value;
		mask |= bit;
		element.modify();
	}
}

}  // namespace

void MenuItem::set_title(const std::string& title) { change(_title, title, _change_mask, Change_TITLE, *this); }
void MenuItem::set_keystroke(const Key& key)
{
	// Equal keys by Key::operator== in both directions, so a letter key with or without its
	// code is the same keystroke.
	if (!(_keystroke == key && key == _keystroke))
	{
		_keystroke = key;
		_change_mask |= Change_KEYSTROKE;
		modify();
	}
}
void MenuItem::set_std_id(MenuStdId std_id) { change(_std_id, std_id, _change_mask, Change_STD_ID, *this); }
void MenuItem::set_marked(bool flag) { change(_marked_flag, flag, _change_mask, Change_FLAGS, *this); }
void MenuItem::set_enabled(bool flag) { change(_enabled_flag, flag, _change_mask, Change_FLAGS, *this); }
void MenuItem::set_quit(bool flag) { change(_quit_flag, flag, _change_mask, Change_FLAGS, *this); }
void MenuItem::set_preferences(bool flag) { change(_preferences_flag, flag, _change_mask, Change_FLAGS, *this); }

// An event that arrives already blocked still reaches the std id handler, but not the item's own.
void MenuItem::call_handlers(MenuEvent& event)
{
	if (_std_id != MenuStdId_NONE && _std_id_delegate.is_set())
	{
		_std_id_delegate.signal(event);
	}
	if (!event.blocked_flag && _delegate.is_set())
	{
		_delegate.signal(event);
	}
}

void MenuItem::synchronize()
{
	_change_mask = 0;
	MenuContainer::synchronize();
}

}  // namespace kival
}  // namespace zolt
