/*
 * Classifies four corners as a parallelogram or an axis-aligned box whenever they are set, and
 * spans boxes around them; the bounding box uses that result to choose how many corners it reads.
 */
#include "zolt/kiva/Quad.h"

#include <algorithm>
#include <cmath>

namespace zolt
{
namespace kiva
{

namespace
{

// The tolerance test of the classification: |v| widened to double, strictly below 0.01.
bool is_below_tol(float v)
{
	return static_cast<double>(std::fabs(v)) < 0.01;
}

// Minimum and maximum make the extents non-negative for finite corners, whatever their order.
void span(Rect& r, const Point* pt_arr, int nbr_pt)
{
	float x0 = pt_arr [0].x;
	float y0 = pt_arr [0].y;
	float x1 = x0;
	float y1 = y0;
	for (int i = 1; i < nbr_pt; ++i)
	{
		x0 = std::min(x0, pt_arr [i].x);
		y0 = std::min(y0, pt_arr [i].y);
		x1 = std::max(x1, pt_arr [i].x);
		y1 = std::max(y1, pt_arr [i].y);
	}
	r = Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

Quad::Quad(const Point& p0, const Point& p1, const Point& p2, const Point& p3)
{
	set(p0, p1, p2, p3);
}

Quad::Quad(const Rect& r)
: _pt_arr { r.origin, r.origin + Point(r.size.width, 0), r.origin + Point(r.size.width, r.size.height),
            r.origin + Point(0, r.size.height) }
, _is_rect(true)
, _parallel(true)
{
}

void Quad::set(const Point& p0, const Point& p1, const Point& p2, const Point& p3)
{
	_is_rect = false;
	_parallel = false;
	_pt_arr [0] = p0;
	_pt_arr [1] = p1;
	_pt_arr [2] = p2;
	_pt_arr [3] = p3;

	const Point d01 = p1 - p0;
	const Point d32 = p2 - p3;
	const Point d12 = p2 - p1;
	// When the edges p0 to p1 and p3 to p2 match, the other two sides match as well, so one
	// comparison is enough. The negated form also sends NaN differences here, leaving both flags
	// false.
	if (!(is_below_tol(d01.x - d32.x) && is_below_tol(d01.y - d32.y)))
	{
		return;
	}
	_parallel = true;
	// The second branch takes boxes whose first edge is vertical, such as (0, 0), (0, 5), (3, 5),
	// (3, 0).
	if (is_below_tol(d01.y) && is_below_tol(d12.x))
	{
		_is_rect = true;
	}
	else if (is_below_tol(d01.x) && is_below_tol(d12.y))
	{
		_is_rect = true;
	}
}

void Quad::get_rect(Rect& r) const
{
	span(r, _pt_arr, 3);
}

void Quad::get_bounding_box(Rect& r) const
{
	// Corners 0 and 2 of a box are opposite, so three suffice; otherwise the fourth may reach
	// farther.
	span(r, _pt_arr, _is_rect ? 3 : 4);
}

}  // namespace kiva
}  // namespace zolt
