/*
 * Box arithmetic on an origin and a size. Operations that combine or snap boxes go through the
 * edges: they form the far corner as origin plus size, work on both corners, and subtract again to
 * get the extents. Negative extents therefore pass through as ordinary values and serve as the
 * sign of an empty intersection.
 */
#include "zolt/kiva/Rect.h"

#include <cmath>

namespace zolt
{
namespace kiva
{

namespace
{

// The larger of two values; on a tie or a NaN the first one.
float max_keep_first(float first, float second)
{
	return (second > first) ? second : first;
}

// The smaller of two values; on a tie or a NaN the second one.
float min_keep_second(float first, float second)
{
	return (first < second) ? first : second;
}

// The extent turns negative when far lies before origin; operator& needs that to report disjoint
// boxes.
Rect box_to_far(const Point& origin, const Point& far)
{
	return Rect(origin, Size(far.x - origin.x, far.y - origin.y));
}

float round_edge(float c)
{
	return static_cast<float>(std::floor(static_cast<double>(c) + 0.5));
}

}  // namespace

// The signs follow operator+=, which subtracts left and top: the box (10, 20, 30, 40) gives (-10,
// -20, 40, 60), and adding that to a zero box restores x = 10 and width = -10 + 40 = 30.
Margin::Margin(const Rect& r)
: left(-r.origin.x)
, top(-r.origin.y)
, right(r.origin.x + r.size.width)
, bottom(r.origin.y + r.size.height)
{
}

bool Margin::operator!=(const Margin& other) const
{
	// Negating the equalities, rather than testing each side with !=, keeps NaN on the differing
	// side either way; one failed equality is enough.
	return !(left == other.left && top == other.top && right == other.right && bottom == other.bottom);
}

void Rect::from_CGRect(const CGRect& r)
{
	origin.from_CGPoint(r.origin);
	size.from_CGSize(r.size);
}

bool Rect::is_empty() const
{
	return size.width <= 0 || size.height <= 0;
}

bool Rect::contains(const Point& p) const
{
	return origin.x <= p.x && origin.y <= p.y && p.x < origin.x + size.width && p.y < origin.y + size.height;
}

bool Rect::is_intersecting(const Rect& other) const
{
	// Boxes that only touch do not intersect: 0 to 10 and 10 to 20 share a width of 0, which
	// is_empty rejects.
	return !(*this & other).is_empty();
}

bool Rect::operator!=(const Rect& other) const
{
	return !(origin.x == other.origin.x && origin.y == other.origin.y && size.width == other.size.width
	         && size.height == other.size.height);
}

Rect& Rect::operator+=(const Point& p)
{
	origin = origin + p;
	return *this;
}

Rect& Rect::operator-=(const Point& p)
{
	origin = origin - p;
	return *this;
}

Rect& Rect::operator+=(const Margin& m)
{
	origin.x -= m.left;
	origin.y -= m.top;
	// The width takes both margins because the origin has already moved by the left one; the right
	// edge so advances by m.right alone.
	size.width = m.left + m.right + size.width;
	size.height = m.top + m.bottom + size.height;
	return *this;
}

Rect& Rect::operator&=(const Rect& other)
{
	*this = *this & other;
	return *this;
}

Rect& Rect::operator|=(const Rect& other)
{
	*this = *this | other;
	return *this;
}

void Rect::integral()
{
	*this = box_to_far(lower_integral(origin), upper_integral(origin + size));
}

void Rect::round()
{
	// Edges are rounded, not extents, so boxes sharing an edge value still meet afterwards. With x
	// = 0.4 and width 1.2 the edges become 0 and 2, a width of 2. All four are computed before
	// origin changes.
	const float x = round_edge(origin.x);
	const float y = round_edge(origin.y);
	const float right = round_edge(origin.x + size.width);
	const float bottom = round_edge(origin.y + size.height);
	origin = Point(x, y);
	size = Size(right - x, bottom - y);
}

Rect Rect::standardize() const
{
	Rect r = *this;
	if (r.size.width < 0)
	{
		// The origin must move before the sign flips: x = 10 with width -4 becomes x = 6 with
		// width 4.
		r.origin.x = r.origin.x + r.size.width;
		r.size.width = -r.size.width;
	}
	if (r.size.height < 0)
	{
		r.origin.y = r.origin.y + r.size.height;
		r.size.height = -r.size.height;
	}
	return r;
}

Rect operator+(const Rect& r, const Point& p)
{
	Rect res = r;
	res += p;
	return res;
}

Rect operator-(const Rect& r, const Point& p)
{
	Rect res = r;
	res -= p;
	return res;
}

Rect operator&(const Rect& a, const Rect& b)
{
	const Point far_a = a.origin + a.size;
	const Point far_b = b.origin + b.size;
	// Spans 0 to 10 and 15 to 20 give origin 15 and far 10, a width of -5. Operand order matters
	// for NaN: a NaN origin comparison keeps a's value, a far one keeps b's.
	return box_to_far(Point(max_keep_first(a.origin.x, b.origin.x), max_keep_first(a.origin.y, b.origin.y)),
	                  Point(min_keep_second(far_a.x, far_b.x), min_keep_second(far_a.y, far_b.y)));
}

Rect operator|(const Rect& a, const Rect& b)
{
	const Point far_a = a.origin + a.size;
	const Point far_b = b.origin + b.size;
	// The tie and NaN choices are swapped against operator&: near edges fall back to b, far edges
	// to a.
	return box_to_far(Point(min_keep_second(a.origin.x, b.origin.x), min_keep_second(a.origin.y, b.origin.y)),
	                  Point(max_keep_first(far_a.x, far_b.x), max_keep_first(far_a.y, far_b.y)));
}

Rect integral(const Rect& r)
{
	Rect res = r;
	res.integral();
	return res;
}

}  // namespace kiva
}  // namespace zolt
