// The application's menus as a tree of plain objects: a root, the menus under it and their
// items. Application code builds it and publishes it with MenuBar::update; the platform layer
// rebuilds the system menu bar from it and calls the chosen item back with a MenuEvent. Setters
// that change a value mark the element and its ancestors modified; publishing clears the marks.
// Main thread.
#pragma once

#include "zolt/kival/Key.h"
#include "zolt/mem/SharedPtr.h"
#include "zolt/util/Delegate.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zolt
{
namespace kival
{

typedef uint32_t MenuStdId;
enum : MenuStdId
{
	MenuStdId_NONE = 0,
	MenuStdId_COPY = 3,
	MenuStdId_CUT = 4,
	MenuStdId_PASTE = 5,
	MenuStdId_SELECT_ALL = 6
};

class MenuContainer;
class MenuItem;
class MenuSeparator;

class MenuBase
{
public:
	MenuBase() = default;
	MenuBase(const MenuBase& other) = delete;
	MenuBase& operator=(const MenuBase& other) = delete;
	virtual ~MenuBase() = default;

	// Never marks the element modified.
	void set_identifier(const std::string& identifier) { _identifier = identifier; }
	const std::string& get_identifier() const { return _identifier; }
	MenuContainer* get_parent_ptr() const { return _parent_ptr; }

	bool was_modified() const { return _modified_flag; }
	// Marks the element and every ancestor.
	void modify();

	// Answered and signalled by the root.
	virtual bool is_updating() const;
	virtual void signal_pre();
	virtual void signal_post();
	virtual void synchronize();

protected:
	MenuContainer* _parent_ptr = nullptr;
	bool _modified_flag = false;
	std::string _identifier;

	friend class MenuContainer;
};

class MenuContainer : public MenuBase
{
public:
	struct Child
	{
		mem::SharedPtr<MenuBase> _element_sptr;
		int _state = 1;  // 1: inserted since the last synchronisation
	};

	class iterator
	{
	public:
		iterator(const MenuContainer& container, size_t pos) : _container_ptr(&container), _pos(pos) {}
		virtual ~iterator() = default;
		MenuBase* operator*() const { return _container_ptr->_child_arr[_pos]._element_sptr.get(); }
		iterator& operator++()
		{
			++_pos;
			return *this;
		}
		bool operator!=(const iterator& other) const { return _pos != other._pos || _container_ptr != other._container_ptr; }
		size_t get_pos() const { return _pos; }

	private:
		const MenuContainer* _container_ptr;
		size_t _pos;
	};

	iterator begin() const { return iterator(*this, 0); }
	iterator end() const { return iterator(*this, _child_arr.size()); }
	size_t size() const { return _child_arr.size(); }
	bool empty() const { return _child_arr.empty(); }
	const std::vector<Child>& use_child_arr() const { return _child_arr; }

	// A new item before the position (end: appended), in state 1; marks the container modified.
	MenuItem& insert_menu_item(const iterator& it);
	// The same for a separator line.
	MenuSeparator& insert_menu_separator(const iterator& it);

	// Direct children only.
	MenuItem* find_item(MenuStdId std_id) const;
	MenuItem* find_item(const Key& key) const;
	// The container, then each child container: two levels deep.
	MenuItem* find_item_recursive(MenuStdId std_id) const;
	MenuItem* find_item_recursive(const Key& key) const;

	void synchronize() override;

private:
	template <class P>
	MenuItem* find_recursive(P pred) const;
	void insert(const iterator& it, MenuBase* element_ptr);

	std::vector<Child> _child_arr;
};

class MenuEvent
{
public:
	virtual ~MenuEvent() = default;
	void reset()
	{
		item_ptr = nullptr;
		blocked_flag = false;
	}

	MenuItem* item_ptr = nullptr;
	bool blocked_flag = false;  // set by a handler that carried the command out
};

class MenuItem : public MenuContainer
{
public:
	enum Change : uint32_t
	{
		Change_TITLE = 1u << 0,
		Change_KEYSTROKE = 1u << 1,
		Change_STD_ID = 1u << 2,
		Change_FLAGS = 1u << 3
	};

	void set_title(const std::string& title);
	void set_keystroke(const Key& key);
	void set_std_id(MenuStdId std_id);
	// The application's own Preferences and Quit commands, shown by the system; and the mark and
	// enabled state.
	void set_marked(bool flag);
	void set_enabled(bool flag);
	void set_quit(bool flag);
	void set_preferences(bool flag);

	const std::string& get_title() const { return _title; }
	bool is_marked() const { return _marked_flag; }
	bool is_enabled() const { return _enabled_flag; }
	const Key& get_keystroke() const { return _keystroke; }
	MenuStdId get_std_id() const { return _std_id; }
	bool is_quit() const { return _quit_flag; }
	bool is_preferences() const { return _preferences_flag; }
	uint32_t get_change_mask() const { return _change_mask; }

	void bind_std_id(const util::Delegate& delegate) { _std_id_delegate = delegate; }
	void unbind_std_id() { _std_id_delegate.reset(); }
	util::Delegate& use_std_id_delegate() { return _std_id_delegate; }
	util::Delegate& use_delegate() { return _delegate; }

	// The std id handler, then the item's own unless the first blocked the event.
	void call_handlers(MenuEvent& event);

	void synchronize() override;

private:
	std::string _title;
	bool _marked_flag = false;
	bool _enabled_flag = true;
	Key _keystroke;
	MenuStdId _std_id = MenuStdId_NONE;
	util::Delegate _std_id_delegate;
	util::Delegate _delegate;
	bool _quit_flag = false;
	bool _preferences_flag = false;
	uint32_t _change_mask = 0;

};

class MenuRoot : public MenuContainer
{
public:
	void begin_update() { _updating_flag = true; }
	void end_update() { _updating_flag = false; }
	bool is_updating() const override { return _updating_flag; }
	void signal_pre() override { _pre_delegate.signal(); }
	void signal_post() override { _post_delegate.signal(); }

	util::Delegate _pre_delegate;
	util::Delegate _post_delegate;

private:
	bool _updating_flag = false;
};

// Shown as a separator line.
class MenuSeparator : public MenuBase
{
};

}  // namespace kival
}  // namespace zolt
