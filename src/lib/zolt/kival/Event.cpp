/*
 * Keeps the state of one event on its way through the frames. push() and pop() maintain the path,
 * while save() and restore() move the transform, conduct and mark stacks together, so calls must
 * be paired. block() and skip_passes() only set flags; is_propagation_stopped() decides by type
 * whether they count.
 */
#include "zolt/kival/Event.h"

namespace zolt
{
namespace kival
{

Event::Event()
: mouse(*this)
, keyboard_catch_focus(*this)
{
	state_stack.emplace_back();
}

void Event::reset()
{
	type = Type_NONE;
	direction = Direction_TOP_BOTTOM;
	ordinal = 0;
	target_path.clear();
	pass = Pass_BROADCAST;
	// The last view position becomes the previous one for the next event.
	mouse.previous_location_view = mouse.location_view;
	mouse.wheel_delta_view = kiva::Point::_zero;
	mouse.previous_location.invalidate();
	mouse.wheel_delta.invalidate();
	mouse_in_view = true;
	capture_target = nullptr;
	characters.clear();
	keyboard_catch_focus.reset();
	blocked = false;
	passes_skipped = false;
}

void Event::block()
{
	if (type != Type_USER_INPUT_LOST && type != Type_DEBUG)
	{
		blocked = true;
	}
}

bool Event::is_spatial() const
{
	switch (type)
	{
	case Type_MOUSE_MOVED:
	case Type_MOUSE_BUTTON_PRESSED:
	case Type_MOUSE_BUTTON_RELEASED:
	case Type_MOUSE_WHEEL_MOVED:
	case Type_MOUSE_CURSOR:
	case Type_DATA_DROPPED:
		return true;
	case Type_KEY_PRESSED:
	case Type_KEY_REPEATED:
	case Type_KEY_RELEASED:
	case Type_CHARACTER_TYPED:
	case Type_CONDUCT_CHANGED:
	case Type_CUSTOM_SENT:
		return pass == Pass_SPATIAL;
	default:
		return false;
	}
}

bool Event::is_propagation_stopped() const
{
	switch (type)
	{
	case Type_USER_INPUT_LOST:
	case Type_CONDUCT_CHANGED:
	case Type_DEBUG:
		return false;
	case Type_MOUSE_MOVED:
		return blocked && !target_path.empty();
	default:
		// Only Type_NONE (-1) lies below Type_MOUSE_MOVED (0).
		if (type < Type_MOUSE_MOVED)
		{
			return false;
		}
		return blocked || passes_skipped;
	}
}

bool Event::is_target_frame_path() const
{
	if (frame_path.size() != target_path.size())
	{
		return false;
	}
	// Compares from the deep end, since paths in one tree share their first frames and differ near
	// the last.
	for (size_t i = frame_path.size(); i > 0; --i)
	{
		if (frame_path [i - 1] != target_path [i - 1])
		{
			return false;
		}
	}
	return true;
}

size_t Event::push(Frame& frame)
{
	const size_t pos = frame_path.size();
	frame_path.emplace_back(&frame, ordinal);
	return pos;
}

size_t Event::pop()
{
	// Needs an earlier push(). The size returned equals the position that push() gave: with two
	// frames on the path, push() returns 2 and so does the matching pop().
	frame_path.pop_back();
	return frame_path.size();
}

void Event::save()
{
	state_stack.push_back(state_stack.back());
	conduct_stack.save();
	mark_stack.save();
}

void Event::restore()
{
	// The root state stays, so get_affine_transform() has a state to read even after a surplus
	// restore().
	if (state_stack.size() > 1)
	{
		state_stack.pop_back();
	}
	conduct_stack.restore();
	mark_stack.restore();
	mouse.invalidate();
}

void Event::translate(float x, float y)
{
	state_stack.back().transform.translate(x, y);
	conduct_stack.invalidate();
	mouse.invalidate();
}

kiva::Size Event::apply_transform(const kiva::Size& s) const
{
	kiva::Size r = s;
	// The stored transform maps frame to view, so going from view to frame takes its inverse.
	get_affine_transform().apply_inverse(r, false);
	return r;
}

kiva::Point Event::apply_inverse_transform(const kiva::Point& p) const
{
	kiva::Point r = p;
	get_affine_transform().apply(r, false);
	return r;
}

void Event::mark(const std::type_info* type_ptr, unsigned int m)
{
	mark_stack.set(type_ptr, m);
}

}  // namespace kival
}  // namespace zolt
