/*
 * Converts pointer values from view coordinates to those of the current frame when they are read.
 * Each proxy caches its result until invalidated, which has to follow a change of the event's
 * transform or of the view value.
 */
#include "zolt/kival/Mouse.h"

#include "zolt/kival/Event.h"
#include "zolt/kiva/Size.h"

namespace zolt
{
namespace kival
{

Mouse::PointProxy::PointProxy(const Mouse& mouse, const kiva::Point& source, bool is_point_flag)
: is_point(is_point_flag), _mouse(mouse), _source_ptr(&source)
{
}

Mouse::PointProxy::operator kiva::Point() const
{
	if (dirty)
	{
		const kiva::AffineTransform& t = _mouse._event.get_affine_transform();
		if (is_point)
		{
			kiva::Point p = *_source_ptr;
			t.apply_inverse(p, false);
			value = p;
		}
		else
		{
			// A delta is a displacement, not a position, so it is converted as a Size.
			kiva::Size s(_source_ptr->x, _source_ptr->y);
			t.apply_inverse(s, false);
			value = kiva::Point(s.width, s.height);
		}
		dirty = false;
	}
	return value;
}

Mouse::Mouse(const Event& event)
: location(*this, location_view, true)
, previous_location(*this, previous_location_view, true)
, press_location(*this, press_location_view, true)
, delta(*this, delta_view, false)
, wheel_delta(*this, wheel_delta_view, false)
, _event(event)
{
}

void Mouse::invalidate()
{
	location.invalidate();
	previous_location.invalidate();
	press_location.invalidate();
	delta.invalidate();
	wheel_delta.invalidate();
}

}  // namespace kival
}  // namespace zolt
