/*
 * Collects polygon points and keeps their running extremes, so the integral bounding box needs no
 * pass over the points and is rebuilt only when stale.
 */
#include "zolt/kiva/Path.h"

#include <algorithm>
#include <cmath>

namespace zolt
{
namespace kiva
{

void Path::add_point(const Point& p)
{
	// The first point replaces the zero extremes, which would otherwise pull the box to (0, 0).
	if (_polygon.empty())
	{
		_min_x = _max_x = p.x;
		_min_y = _max_y = p.y;
	}
	else
	{
		_min_x = std::min(_min_x, p.x);
		_min_y = std::min(_min_y, p.y);
		_max_x = std::max(_max_x, p.x);
		_max_y = std::max(_max_y, p.y);
	}
	_polygon.push_back(p);
	_bbox_dirty = true;
}

void Path::clear()
{
	_polygon.clear();
	_min_x = _min_y = _max_x = _max_y = 0;
	_bbox_dirty = true;
}

const Rect& Path::get_integral_bounding_box()
{
	if (_bbox_dirty)
	{
		// Extremes 2.3 and 5 give edges 1 and 6; an empty path gives (-1, -1, 2, 2).
		const float x0 = std::floor(_min_x - 1.0f);
		const float y0 = std::floor(_min_y - 1.0f);
		const float x1 = std::ceil(_max_x + 1.0f);
		const float y1 = std::ceil(_max_y + 1.0f);
		_bbox = Rect(x0, y0, x1 - x0, y1 - y0);
		_bbox_dirty = false;
	}
	return _bbox;
}

}  // namespace kiva
}  // namespace zolt
