// An axis-aligned box: origin and size. Extents may be zero or negative; nothing here clamps
// or normalises them unless standardize is called. Right and bottom edges are float sums.
#pragma once

#include "zolt/kiva/Margin.h"
#include "zolt/kiva/Point.h"
#include "zolt/kiva/Size.h"

#include "platform/coregraphics/CoreGraphics.h"

namespace zolt
{
namespace kiva
{

class Rect
{
public:
	constexpr Rect() = default;
	constexpr Rect(const Point& origin_, const Size& size_) : origin(origin_), size(size_) {}
	constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

	static const Rect _zero;
	static const Rect _infinity;
	// Intersecting any box with it gives that box back.
	static const Rect _intersection_stable;
	// Uniting any box with it gives that box back.
	static const Rect _union_stable;

	void from_CGRect(const CGRect& r);

	float get_left() const { return origin.x; }
	float get_top() const { return origin.y; }
	float get_right() const { return origin.x + size.width; }
	float get_bottom() const { return origin.y + size.height; }

	// A NaN extent does not make a box empty.
	bool is_empty() const;
	// Left and top edges inside, right and bottom edges outside; any NaN gives false.
	bool contains(const Point& p) const;
	bool is_intersecting(const Rect& other) const;

	// True when any of the four floats differs or is NaN. There is deliberately no equality.
	bool operator!=(const Rect& other) const;

	Rect& operator+=(const Point& p);
	Rect& operator-=(const Point& p);
	Rect& operator+=(const Margin& m);
	Rect& operator&=(const Rect& other);
	Rect& operator|=(const Rect& other);

	// In place: the smallest whole-unit box covering this one.
	void integral();
	// In place: each edge snapped to the nearest whole unit (double precision, halves up).
	void round();
	// A copy with non-negative extents covering the same area; a NaN extent is left alone.
	Rect standardize() const;

	Point origin;
	Size size;
};

inline constexpr Rect Rect::_zero { 0, 0, 0, 0 };
inline constexpr Rect Rect::_infinity { -1e34f, -1e34f, 2e34f, 2e34f };
inline constexpr Rect Rect::_intersection_stable { -1e34f, -1e34f, 2e34f, 2e34f };
inline constexpr Rect Rect::_union_stable { 1e34f, 1e34f, -2e34f, -2e34f };

Rect operator+(const Rect& r, const Point& p);
Rect operator-(const Rect& r, const Point& p);
// Intersection, not clamped: disjoint boxes give a zero or negative extent.
Rect operator&(const Rect& a, const Rect& b);
// Bounding union; empty and negative boxes take part like any other.
Rect operator|(const Rect& a, const Rect& b);
Rect integral(const Rect& r);

}  // namespace kiva
}  // namespace zolt
