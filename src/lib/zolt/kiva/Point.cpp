/*
 * Converts points and sizes to and from the platform's types, and adds or rounds them one
 * coordinate at a time; the Size members here use the same rounding helper as Point.
 */
#include "zolt/kiva/Point.h"

#include "zolt/kiva/Size.h"

#include <cmath>

namespace zolt
{
namespace kiva
{

namespace
{

float nearest_integral_coord(float c)
{
	// The sum needs double precision: 0.49999997f + 0.5f is already 1 in float, while the double
	// sum stays below 1 and floors to 0. Negative halves go up too, -2.5 to -2.
	return static_cast<float>(std::floor(static_cast<double>(c) + 0.5));
}

}  // namespace

void Point::nearest_integral()
{
	x = nearest_integral_coord(x);
	y = nearest_integral_coord(y);
}

void Point::from_CGPoint(const CGPoint& pt)
{
	x = static_cast<float>(pt.x);
	y = static_cast<float>(pt.y);
}

CGPoint Point::to_CGPoint() const
{
	return CGPoint { x, y };
}

void Size::nearest_integral()
{
	width = nearest_integral_coord(width);
	height = nearest_integral_coord(height);
}

void Size::from_CGSize(const CGSize& sz)
{
	width = static_cast<float>(sz.width);
	height = static_cast<float>(sz.height);
}

CGSize Size::to_CGSize() const
{
	return CGSize { width, height };
}

Point operator+(const Point& a, const Point& b)
{
	return Point(a.x + b.x, a.y + b.y);
}

Point operator-(const Point& a, const Point& b)
{
	return Point(a.x - b.x, a.y - b.y);
}

Point operator+(const Point& p, const Size& s)
{
	return Point(p.x + s.width, p.y + s.height);
}

// Rect::integral takes the far corner from here and the origin from lower_integral.
Point upper_integral(const Point& p)
{
	return Point(std::ceil(p.x), std::ceil(p.y));
}

Point lower_integral(const Point& p)
{
	return Point(std::floor(p.x), std::floor(p.y));
}

Size upper_integral(const Size& s)
{
	return Size(std::ceil(s.width), std::ceil(s.height));
}

}  // namespace kiva
}  // namespace zolt
