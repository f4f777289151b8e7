/*
 * Implements the nodes of a frame graph, in which a frame may sit under several parents, and
 * carries events through it. Linking a child sends the view binding down to its subtree and its
 * handler counts up to its ancestors; unlinking takes both back. Removal only empties a child's
 * slot, and post_synchronize drops such slots later, so a walk over the children survives handlers
 * that remove frames. An event enters at handle_event, which runs the dispatchers and passes it to
 * the children through propagate_children, at most once per handling.
 */
#include "zolt/kival/Frame.h"

#include "zolt/kival/EventDispatcher.h"
#include "zolt/kival/FrameBin.h"
#include "zolt/kival/View.h"
#include "zolt/kiva/Rect.h"
#include "zolt/zdbg/Log.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace zolt
{
namespace kival
{

namespace
{

bool differs(float a, float b)
{
	// NaN counts as a change even against NaN, so setting a NaN origin twice notifies twice.
	return std::isnan(a) || std::isnan(b) || a != b;
}

}  // namespace

Frame::Frame(const char* name_0)
: _name(name_0)
, _mfrt_mgr(*this)
{
}

Frame::~Frame()
{
	// The focus neighbours are joined around this frame: with A, B and C linked in a row, deleting
	// B makes A lead to C and C lead back to A.
	if (_next_focus_ptr != nullptr)
	{
		_next_focus_ptr->_prev_focus_ptr = _prev_focus_ptr;
	}
	if (_prev_focus_ptr != nullptr)
	{
		_prev_focus_ptr->_next_focus_ptr = _next_focus_ptr;
	}

	// Owners detach a frame before deleting it; one still linked would leave its parents with
	// a dangling slot and their counters with its handlers.
	if (!_parent_list.empty())
	{
		ZOLT_LOG_ERROR("Frame \"%1%\" deleted while still under a parent: detached now.", _name);
		try
		{
			remove_from_parents();
		}
		catch (...)
		{
			ZOLT_LOG_ERROR("Uncatched Exception");
		}
	}

	for (FramePtrOrder& slot : _child_list)
	{
		if (slot.was_removed())
		{
			continue;
		}
		// The exception is caught per child, since one leaving a destructor would end the program
		// and one outside the loop would leave the remaining children bound to a deleted parent.
		try
		{
			slot.get_frame_ptr()->unbind(*this);
			slot.remove();
		}
		catch (...)
		{
			zdbg::log_entry(zdbg::Debugger::Level(2), __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__, "Uncatched Exception");
		}
	}

	FrameBin::use_instance().forget(*this);
}

// Searches upwards through every parent link. The recursion ends only because insert_top refuses a
// child that would close a cycle.
bool Frame::is_self_or_ancestor(const Frame& other) const
{
	if (&other == this)
	{
		return true;
	}
	for (const Frame* parent_ptr : _parent_list)
	{
		if (parent_ptr->is_self_or_ancestor(other))
		{
			return true;
		}
	}
	return false;
}

bool Frame::insert_top(Frame& child)
{
	if (is_self_or_ancestor(child))
	{
		ZOLT_LOG_ERROR("Frame \"%1%\": refused to insert \"%2%\", which would close a cycle.", _name, child._name);
		return false;
	}
	if (!find_child(child).is_end())
	{
		ZOLT_LOG_ERROR("Frame \"%1%\": \"%2%\" is already a child.", _name, child._name);
		return false;
	}
	// The end of the list is the top, since top-to-bottom propagation walks it in reverse.
	_child_list.emplace_back();
	_child_list.back().set_frame(child);
	child.bind(*this);
	return true;
}

void Frame::bind(Frame& parent)
{
	_parent_list.push_back(&parent);
	if (parent._view_ptr != nullptr)
	{
		// The child gains as many bindings as the parent has, so the count follows the number of
		// paths that lead down to it from a root: under two parents with counts 1 and 2 it holds
		// 3.
		bind(*parent._view_ptr, parent._view_bind_cnt);
	}
	parent.increment(_event_type_cnt);
	notify_layout();
}

void Frame::erase(Frame_iterator pos)
{
	// The position must be a present child, not the end. The slot stays in the list, emptied,
	// because a propagation further up the call stack may still hold an iterator to it; the bin is
	// asked to see to the cleanup.
	FramePtrOrder& slot = *pos.get_pos();
	Frame& child = *slot.get_frame_ptr();
	child.unbind(*this);
	slot.remove();
	FrameBin::use_instance().require_post_synchronize(*this);
}

void Frame::remove(Frame& child)
{
	const Frame_iterator pos = find_child(child);
	if (pos.is_end())
	{
		ZOLT_LOG_ERROR("Frame \"%1%\": \"%2%\" is not a child.", _name, child._name);
		return;
	}
	erase(pos);
}

void Frame::remove_from_parents()
{
	// Each removal shortens this list through unbind, so the front is read afresh every time
	// instead of iterating.
	while (!_parent_list.empty())
	{
		Frame& parent = *_parent_list.front();
		const size_t old_size = _parent_list.size();
		parent.remove(*this);
		if (_parent_list.size() == old_size)
		{
			// A parent list entry without a slot: drop it so the loop ends.
			_parent_list.pop_front();
		}
	}
}

void Frame::unbind(Frame& parent)
{
	parent.decrement(_event_type_cnt);
	_mfrt_mgr.unbind(parent);
	// The whole subtree is told of the cut between parent and this frame, with an explicit stack
	// in place of recursion. A frame reachable by two paths is visited twice.
	std::vector<Frame*> stack { this };
	while (!stack.empty())
	{
		Frame* f = stack.back();
		stack.pop_back();
		f->_mfrt_mgr.unbind(parent, *this);
		for (FramePtrOrder& slot : f->_child_list)
		{
			if (!slot.was_removed())
			{
				stack.push_back(slot.get_frame_ptr());
			}
		}
	}
	_parent_list.remove(&parent);
	// Layout is notified while the view is still known, since unbind_view may clear the pointer.
	// The count passed there matches what bind added, because later changes to the parent's count
	// are handed down to its children too.
	notify_layout();
	unbind_view(parent._view_bind_cnt);
}

void Frame::bind(View& view, unsigned long n)
{
	if (n == 0)
	{
		return;
	}
	// Only the first binding registers the frame with the view; further ones just raise the count.
	if (_view_ptr == nullptr)
	{
		_view_ptr = &view;
		view.bind(*this);
	}
	_view_bind_cnt += n;
	for (FramePtrOrder& slot : _child_list)
	{
		if (!slot.was_removed())
		{
			slot.get_frame_ptr()->bind(view, n);
		}
	}
}

void Frame::unbind_view(unsigned long n)
{
	if (n == 0)
	{
		return;
	}
	for (FramePtrOrder& slot : _child_list)
	{
		if (!slot.was_removed())
		{
			slot.get_frame_ptr()->unbind_view(n);
		}
	}
	// The count is unsigned, so the subtraction is capped to keep it from wrapping around.
	_view_bind_cnt -= std::min(n, _view_bind_cnt);
	if (_view_bind_cnt == 0 && _view_ptr != nullptr)
	{
		View& view = *_view_ptr;
		// The pointer is cleared before the view is told, so a call back into this frame from
		// there, such as release_mouse_capture, finds no view and does nothing.
		_view_ptr = nullptr;
		view.unbind(*this);
	}
}

void Frame::bind_root(View& view)
{
	bind(view, 1);
	notify_layout();
}

void Frame::unbind_root()
{
	// The reverse order of bind_root: once the last binding is gone, notify_layout would no longer
	// reach the view.
	notify_layout();
	unbind_view(1);
}

Frame_iterator Frame::begin()
{
	return Frame_iterator(_child_list.begin(), _child_list.end());
}

Frame_iterator Frame::end()
{
	return Frame_iterator(_child_list.end(), _child_list.end());
}

Frame_reverse_iterator Frame::rbegin()
{
	return Frame_reverse_iterator(_child_list.rbegin(), _child_list.rend());
}

Frame_iterator Frame::find_child(const Frame& child)
{
	for (Frame_iterator it = begin(); !it.is_end(); ++it)
	{
		if (&*it == &child)
		{
			return it;
		}
	}
	return end();
}

void Frame::set_destroyable()
{
	FrameBin::use_instance().set_destroyable(*this);
}

void Frame::post_synchronize()
{
	// This really erases list nodes, so it must not run while propagate_range is walking the same
	// list, whose iterators would dangle.
	_child_list.remove_if([](const FramePtrOrder& slot) { return slot.was_removed(); });
}

void Frame::notify_layout()
{
	layout_changed();
	if (_view_ptr != nullptr)
	{
		_view_ptr->notify_layout_changed();
	}
}

void Frame::set_origin(const kiva::Point& origin)
{
	if (differs(origin.x, _origin.x) || differs(origin.y, _origin.y))
	{
		_origin = origin;
		notify_layout();
	}
}

void Frame::set_bounds(const kiva::Size& bounds)
{
	if (differs(bounds.width, _bounds.width) || differs(bounds.height, _bounds.height))
	{
		_bounds = bounds;
		notify_layout();
	}
}

void Frame::activate(bool flag)
{
	if (flag != _active)
	{
		_active = flag;
		notify_layout();
	}
}

void Frame::mark(unsigned int m)
{
	_marked = true;
	_mark = m;
}

// Only the pointer is kept and the destructor does not delete it, so the dispatcher must outlive
// its use here. Its counts are read once, now, and passed on to the ancestors.
void Frame::add(EventDispatcher& dispatcher)
{
	_dispatcher_list.push_back(&dispatcher);
	EventTypeCounter cnt;
	dispatcher.get_cnt(cnt);
	increment(cnt);
}

void Frame::increment(const EventTypeCounter& cnt)
{
	_event_type_cnt.increment(cnt);
	// An ancestor is raised once for each path to it: if this frame has two parents under one
	// common frame, a single handler counts 2 there. decrement takes the same paths, so the counts
	// balance as long as the links are the same.
	for (Frame* parent_ptr : _parent_list)
	{
		parent_ptr->increment(cnt);
	}
}

void Frame::decrement(const EventTypeCounter& cnt)
{
	_event_type_cnt.decrement(cnt);
	for (Frame* parent_ptr : _parent_list)
	{
		parent_ptr->decrement(cnt);
	}
}

void Frame::dispatch(Event& event)
{
	for (EventDispatcher* d : _dispatcher_list)
	{
		d->dispatch(event);
		if (event.is_deflected())
		{
			break;
		}
	}
	// Deflecting ends only this frame's row of dispatchers, so the flag is cleared before the
	// event travels on.
	event.deflect(false);
}

void Frame::handle_event(Event& event)
{
	// Set by propagate_children, this flag shows after dispatch whether the children were already
	// served during it, so they do not get the event twice.
	_children_propagated = false;
	event.ordinal = 0;
	const bool supported = _event_type_cnt.does_support(event);

	// For types other than moves, an untargeted event runs the dispatchers and then the children,
	// unless it was blocked. One aimed at exactly this frame runs the dispatchers alone, and one
	// aimed elsewhere skips them and goes on down.
	if (event.type != Event::Type_MOUSE_MOVED)
	{
		if (!supported || event.type == Event::Type_DEBUG)
		{
			propagate_children(event);
		}
		else if (event.target_path.empty())
		{
			dispatch(event);
			if (!event.is_blocked() && !_children_propagated)
			{
				propagate_children(event);
			}
		}
		else if (event.is_target_frame_path())
		{
			dispatch(event);
		}
		else
		{
			propagate_children(event);
		}
		return;
	}

	// A move with a target path returns before the enter and exit tracking below, which therefore
	// reflects untargeted moves only.
	if (!event.target_path.empty())
	{
		if (!event.is_target_frame_path())
		{
			propagate_children(event);
		}
		else if (supported)
		{
			dispatch(event);
		}
		return;
	}

	// A blocked move counts as outside, so a frame that had the mouse is told it left once another
	// frame blocks the move, even with the pointer still over it.
	const bool inside = event.mouse_in_view && !event.is_blocked();
	const View* view_ptr = _view_ptr;
	// Enter and exit are tracked on the spatial pass only, and not for the frame that holds the
	// mouse capture.
	const bool tracked = event.pass == Event::Pass_SPATIAL
		&& (view_ptr == nullptr || view_ptr->get_mouse_capture_frame_ptr() != this);
	bool may_dispatch = false;
	if (inside)
	{
		if (tracked && _mfrt_mgr.notify_mouse_in(event))
		{
			mouse_entered(event);
		}
		may_dispatch = true;
	}
	else
	{
		may_dispatch = (event.pass == Event::Pass_BROADCAST);
	}
	if (supported && may_dispatch)
	{
		dispatch(event);
		if (!event.is_blocked() && !_children_propagated)
		{
			propagate_children(event);
		}
	}
	else
	{
		propagate_children(event);
	}
	// Exit is reported after the children were served, while entry came before them, so a parent
	// enters before its children and leaves after them.
	if (!inside && tracked && _mfrt_mgr.notify_mouse_out(event))
	{
		mouse_exited(event);
	}
}

void Frame::propagate_children(Event& event)
{
	if (_children_propagated)
	{
		return;
	}
	_children_propagated = true;

	Event::FramePath saved_target;
	const bool is_target = !event.target_path.empty() && event.is_target_frame_path();
	if (is_target)
	{
		// The path ends at this frame, so it is set aside while the children are walked, which
		// lets them treat the event as untargeted. It is swapped back afterwards for the callers
		// further up.
		saved_target.swap(event.target_path);
	}
	if (_marked)
	{
		event.mark(&typeid(*this), _mark);
	}

	const bool spatial_flag = event.is_spatial();
	const kiva::Point p = spatial_flag ? kiva::Point(event.mouse.location) : kiva::Point(0, 0);
	// The event's own flag is overwritten for each child, so this frame's value is kept apart;
	// otherwise one child that was missed would make its later siblings look missed too.
	const bool in_frame_flag = event.mouse_in_view;

	if (event.direction == Event::Direction_TOP_BOTTOM)
	{
		propagate_children_top_bottom(event, p, spatial_flag, in_frame_flag);
	}
	else if (event.direction == Event::Direction_BOTTOM_TOP)
	{
		propagate_children_bottom_top(event, p, spatial_flag, in_frame_flag);
	}

	if (is_target)
	{
		event.target_path.swap(saved_target);
	}
}

template <class It>
void Frame::propagate_range(It it, It end_it, Event& event, const kiva::Point& p, bool spatial_flag, bool in_frame_flag)
{
	while (it != end_it && it->was_removed())
	{
		++it;
	}
	while (it != end_it)
	{
		// The next present slot is found first; the current one is checked again, since a
		// handler may have removed it.
		const It cur = it;
		++it;
		while (it != end_it && it->was_removed())
		{
			++it;
		}
		if (cur->was_removed())
		{
			continue;
		}
		if (!propagate_children(event, *cur->get_frame_ptr(), p, spatial_flag, in_frame_flag))
		{
			break;
		}
	}
}

void Frame::propagate_children_top_bottom(Event& event, const kiva::Point& p, bool spatial_flag, bool in_frame_flag)
{
	propagate_range(_child_list.rbegin(), _child_list.rend(), event, p, spatial_flag, in_frame_flag);
}

void Frame::propagate_children_bottom_top(Event& event, const kiva::Point& p, bool spatial_flag, bool in_frame_flag)
{
	propagate_range(_child_list.begin(), _child_list.end(), event, p, spatial_flag, in_frame_flag);
}

bool Frame::propagate_children(Event& event, Frame& child, const kiva::Point& p, bool spatial_flag, bool in_frame_flag)
{
	if (!child._event_type_cnt.does_support(event))
	{
		// True means go on with the next sibling, not that the child took the event.
		return true;
	}
	const bool hit = kiva::Rect(child._origin, child._bounds).contains(p);
	// A hit is needed only for untargeted spatial events. Moves go in regardless, because a child
	// the pointer has just left must still learn of it to report the exit.
	const bool go = !event.target_path.empty() || hit || !spatial_flag || event.type == Event::Type_MOUSE_MOVED;
	event.mouse_in_view = in_frame_flag && hit;
	if (go)
	{
		// The path and the saved state are undone in reverse order below, also for an inactive
		// child, which is skipped together with its subtree.
		event.push(child);
		event.save();
		event.translate(child._origin.x, child._origin.y);
		if (child._active)
		{
			child.handle_event(event);
		}
		event.restore();
		event.pop();
	}
	return !event.is_propagation_stopped();
}

void Frame::acquire_mouse_capture()
{
	if (_view_ptr != nullptr)
	{
		_view_ptr->acquire_mouse_capture(*this);
	}
}

void Frame::release_mouse_capture()
{
	// Only the holder passes this test, so a frame that has already lost the capture cannot take
	// it from the current one.
	if (_view_ptr != nullptr && _view_ptr->get_mouse_capture_frame_ptr() == this)
	{
		_view_ptr->release_mouse_capture(*this);
	}
}

void Frame::acquire_keyboard_focus()
{
	if (_view_ptr != nullptr)
	{
		_view_ptr->acquire_keyboard_focus(*this);
	}
}

void Frame::release_keyboard_focus()
{
	if (_view_ptr != nullptr && _view_ptr->get_keyboard_focus_frame_ptr() == this)
	{
		_view_ptr->release_keyboard_focus(*this);
	}
}

// Returning next lets calls be chained: binding a to b, then c, then a again closes a focus ring.
Frame& Frame::bind_next_keyboard_focus(Frame& next)
{
	// The links stay two-way: the frame this one led to and the one that led to next lose
	// them, so that a deleted frame's destructor reaches every frame that points at it.
	if (_next_focus_ptr != nullptr && _next_focus_ptr->_prev_focus_ptr == this)
	{
		_next_focus_ptr->_prev_focus_ptr = nullptr;
	}
	if (next._prev_focus_ptr != nullptr && next._prev_focus_ptr->_next_focus_ptr == &next)
	{
		next._prev_focus_ptr->_next_focus_ptr = nullptr;
	}
	_next_focus_ptr = &next;
	next._prev_focus_ptr = this;
	return next;
}

void Frame::next_keyboard_focus()
{
	// At the end of the chain, or without a view, the focus stays where it is. The request goes to
	// this frame's view, not the neighbour's.
	if (_view_ptr != nullptr && _next_focus_ptr != nullptr)
	{
		_view_ptr->give_keyboard_focus(*_next_focus_ptr);
	}
}

void Frame::previous_keyboard_focus()
{
	if (_view_ptr != nullptr && _prev_focus_ptr != nullptr)
	{
		_view_ptr->give_keyboard_focus(*_prev_focus_ptr);
	}
}

void Frame::obscure_cursor()
{
	_cursor_link.obscure();
}

void Frame::post_update_cursor()
{
	// Without a view the request is dropped, not kept for a later binding.
	if (_view_ptr != nullptr)
	{
		_view_ptr->post_update_cursor();
	}
}

}  // namespace kival
}  // namespace zolt
