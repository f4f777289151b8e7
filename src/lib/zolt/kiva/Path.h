// A polygon with the extreme coordinates of its points and a cached integral bounding box that
// keeps one unit of slack around the points, for strokes and anti-aliased edges.
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kiva/Rect.h"

#include <vector>

namespace zolt
{
namespace kiva
{

class Path
{
public:
	void add_point(const Point& p);
	void clear();

	const std::vector<Point>& get_polygon() const { return _polygon; }
	const Rect& get_integral_bounding_box();

private:
	std::vector<Point> _polygon;
	float _min_x = 0;
	float _min_y = 0;
	float _max_x = 0;
	float _max_y = 0;
	bool _bbox_dirty = true;
	Rect _bbox;
};

}  // namespace kiva
}  // namespace zolt
