// The node of the GUI's event tree. A frame may sit under several parents (the tree is a
// directed acyclic graph), takes GUI events from its view, runs its dispatchers and passes the
// event to its children with hit-testing. Removal only marks a child slot; frames are deleted
// through the FrameBin after the current action. Main thread only.
#pragma once

#include "zolt/kival/CursorLink.h"
#include "zolt/kival/Event.h"
#include "zolt/kival/EventTypeCounter.h"
#include "zolt/kival/MouseFrameRoundTripManager.h"
#include "zolt/kiva/Point.h"
#include "zolt/kiva/Size.h"

#include <list>

namespace zolt
{
namespace kival
{

class EventDispatcher;
class View;

class FramePtrOrder
{
public:
	virtual ~FramePtrOrder() = default;

	void set_frame(Frame& frame)
	{
		_frame_ptr = &frame;
		_present = true;
	}
	void remove()
	{
		_frame_ptr = nullptr;
		_present = false;
	}
	Frame* get_frame_ptr() const { return _frame_ptr; }
	bool was_removed() const { return !_present; }

private:
	Frame* _frame_ptr = nullptr;
	bool _present = false;
};

typedef std::list<FramePtrOrder> FrameChildList;

// Skips removed slots on construction and increment.
template <class It>
class Frame_iteratorBase
{
public:
	Frame_iteratorBase(It pos, It end) : _pos(pos), _end(end) { skip(); }
	virtual ~Frame_iteratorBase() = default;

	Frame& operator*() const { return *_pos->get_frame_ptr(); }
	Frame_iteratorBase& operator++()
	{
		++_pos;
		skip();
		return *this;
	}
	bool is_end() const { return _pos == _end; }
	bool is_present() const { return !_pos->was_removed(); }
	bool operator==(const Frame_iteratorBase& other) const { return _pos == other._pos; }
	bool operator!=(const Frame_iteratorBase& other) const { return _pos != other._pos; }
	It get_pos() const { return _pos; }

private:
	void skip()
	{
		while (_pos != _end && _pos->was_removed())
		{
			++_pos;
		}
	}

	It _pos;
	It _end;
};

typedef Frame_iteratorBase<FrameChildList::iterator> Frame_iterator;
typedef Frame_iteratorBase<FrameChildList::reverse_iterator> Frame_reverse_iterator;

class Frame
{
public:
	explicit Frame(const char* name_0);
	Frame(const Frame& other) = delete;
	Frame& operator=(const Frame& other) = delete;
	virtual ~Frame();

	virtual void propagate_children(Event& event);
	virtual void dispatch(Event& event);
	virtual void layout_changed() {}
	virtual void mouse_entered(Event& /*event*/) {}
	virtual void mouse_exited(Event& /*event*/) {}
	virtual void mouse_target_lost(const Event& /*event*/) {}
	virtual void keyboard_focus_lost(const Event& /*event*/) {}

	// Tree. insert_top refuses (logged) the frame itself, one of its ancestors and a child that
	// already sits under this frame; answers whether the child was inserted.
	bool insert_top(Frame& child);
	void erase(Frame_iterator pos);
	void remove(Frame& child);
	void remove_from_parents();
	void bind_root(View& view);
	void unbind_root();
	Frame_iterator begin();
	Frame_iterator end();
	Frame_reverse_iterator rbegin();
	Frame_iterator find_child(const Frame& child);
	void set_destroyable();
	void post_synchronize();

	const char* get_name() const { return _name; }
	View* get_view_ptr() const { return _view_ptr; }
	unsigned long get_view_bind_cnt() const { return _view_bind_cnt; }
	const std::list<Frame*>& get_parent_list() const { return _parent_list; }
	const FrameChildList& get_child_list() const { return _child_list; }
	const EventTypeCounter& get_event_type_cnt() const { return _event_type_cnt; }
	MouseFrameRoundTripManager& use_mfrt_mgr() { return _mfrt_mgr; }
	CursorLink& use_cursor_link() { return _cursor_link; }
	// True when other is this frame or sits anywhere above it.
	bool is_self_or_ancestor(const Frame& other) const;

	// Geometry and state.
	const kiva::Point& get_origin() const { return _origin; }
	const kiva::Size& get_bounds() const { return _bounds; }
	void set_origin(const kiva::Point& origin);
	void set_bounds(const kiva::Size& bounds);
	void activate(bool flag = true);
	void deactivate() { activate(false); }
	bool is_active() const { return _active; }
	void mark(unsigned int m);
	unsigned int get_mark() const { return _mark; }

	// Events.
	void add(EventDispatcher& dispatcher);
	void increment(const EventTypeCounter& cnt);
	void decrement(const EventTypeCounter& cnt);
	void handle_event(Event& event);
	bool propagate_children(Event& event, Frame& child, const kiva::Point& p, bool spatial_flag, bool in_frame_flag);

	void acquire_mouse_capture();
	void release_mouse_capture();
	void acquire_keyboard_focus();
	void release_keyboard_focus();
	Frame& bind_next_keyboard_focus(Frame& next);
	void next_keyboard_focus();
	void previous_keyboard_focus();

	void obscure_cursor();
	void post_update_cursor();

protected:
	void propagate_children_top_bottom(Event& event, const kiva::Point& p, bool spatial_flag, bool in_frame_flag);
	void propagate_children_bottom_top(Event& event, const kiva::Point& p, bool spatial_flag, bool in_frame_flag);

private:
	template <class It>
	void propagate_range(It it, It end_it, Event& event, const kiva::Point& p, bool spatial_flag, bool in_frame_flag);
	void bind(Frame& parent);
	void unbind(Frame& parent);
	void bind(View& view, unsigned long n);
	void unbind_view(unsigned long n);
	void notify_layout();

	View* _view_ptr = nullptr;
	unsigned long _view_bind_cnt = 0;
	std::list<Frame*> _parent_list;
	const char* _name;
	FrameChildList _child_list;
	kiva::Point _origin = kiva::Point::_zero;
	kiva::Size _bounds = kiva::Size::_infinity;
	bool _active = true;
	bool _marked = false;
	unsigned int _mark = 0;
	EventTypeCounter _event_type_cnt;
	MouseFrameRoundTripManager _mfrt_mgr;
	std::list<EventDispatcher*> _dispatcher_list;
	bool _children_propagated = false;
	Frame* _next_focus_ptr = nullptr;
	Frame* _prev_focus_ptr = nullptr;
	CursorLink _cursor_link;
};

}  // namespace kival
}  // namespace zolt
