// A position in the view's units (pixels), in single precision.
#pragma once

#include "platform/coregraphics/CoreGraphics.h"

namespace zolt
{
namespace kiva
{

class Size;

class Point
{
public:
	constexpr Point() = default;
	constexpr Point(float x_, float y_) : x(x_), y(y_) {}

	static const Point _zero;

	// In place: each coordinate becomes floor (c + 0.5) taken in double precision, so halves go up.
	void nearest_integral();

	void from_CGPoint(const CGPoint& pt);
	CGPoint to_CGPoint() const;

	float x = 0;
	float y = 0;
};

inline constexpr Point Point::_zero { 0, 0 };

Point operator+(const Point& a, const Point& b);
Point operator-(const Point& a, const Point& b);
Point operator+(const Point& p, const Size& s);

Point upper_integral(const Point& p);
Point lower_integral(const Point& p);

}  // namespace kiva
}  // namespace zolt
