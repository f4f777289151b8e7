// Float geometry of the installer's GUI: points, sizes, boxes, margins, quads, paths and
// translations. Every rule is exact to the bit: strict comparisons where they are strict,
// rounding in double precision where the text says so, nothing clamped or normalised.
#pragma once

#include "platform/coregraphics/CoreGraphics.h"

#include <vector>

namespace zolt
{
namespace kiva
{

class Size;

class Point
{
public:
	Point() = default;
	Point(float x_, float y_) : x(x_), y(y_) {}

	// The platform's coordinates are doubles here: widening is exact, narrowing rounds.
	static Point from_CGPoint(const CGPoint& p) { return Point(float(p.x), float(p.y)); }
	CGPoint to_CGPoint() const { return CGPoint { CGFloat(x), CGFloat(y) }; }

	// Each coordinate becomes floor(c + 0.5) in double precision: halves go up.
	void nearest_integral();

	static const Point _zero;

	float x = 0;
	float y = 0;
};

class Size
{
public:
	Size() = default;
	Size(float w, float h) : width(w), height(h) {}

	static Size from_CGSize(const CGSize& s) { return Size(float(s.width), float(s.height)); }
	CGSize to_CGSize() const { return CGSize { CGFloat(width), CGFloat(height) }; }

	void nearest_integral();

	static const Size _zero;
	static const Size _infinity;

	float width = 0;
	float height = 0;
};

Point operator+(const Point& a, const Point& b);
Point operator-(const Point& a, const Point& b);
Point operator+(const Point& p, const Size& s);
Point upper_integral(const Point& p);
Point lower_integral(const Point& p);
Size upper_integral(const Size& s);

class Margin;

class Rect
{
public:
	Rect() = default;
	Rect(const Point& o, const Size& s) : origin(o), size(s) {}
	Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

	static Rect from_CGRect(const CGRect& r) { return Rect(Point::from_CGPoint(r.origin), Size::from_CGSize(r.size)); }

	float get_left() const { return origin.x; }
	float get_top() const { return origin.y; }
	float get_right() const { return origin.x + size.width; }
	float get_bottom() const { return origin.y + size.height; }

	// A NaN extent does not make a box empty.
	bool is_empty() const { return size.width <= 0 || size.height <= 0; }
	// Left and top edges inside, right and bottom outside; NaN gives false.
	bool contains(const Point& p) const;
	bool is_intersecting(const Rect& other) const;
	bool operator!=(const Rect& other) const;

	Rect& operator+=(const Point& p);
	Rect& operator-=(const Point& p);
	Rect& operator+=(const Margin& m);
	Rect& operator&=(const Rect& other);
	Rect& operator|=(const Rect& other);

	// Smallest whole-unit box covering this one.
	void integral();
	// Each edge to the nearest whole unit (double precision, halves up).
	void round();
	// Non-negative extents over the same area.
	Rect standardize() const;

	static const Rect _zero;
	static const Rect _infinity;
	static const Rect _intersection_stable;
	static const Rect _union_stable;

	Point origin;
	Size size;
};

Rect operator+(const Rect& r, const Point& p);
Rect operator-(const Rect& r, const Point& p);
Rect operator&(const Rect& a, const Rect& b);
Rect operator|(const Rect& a, const Rect& b);
Rect integral(const Rect& r);

class Margin
{
public:
	Margin() = default;
	Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
	// The margin that, applied to an empty box at (0, 0), gives r.
	explicit Margin(const Rect& r);

	bool operator!=(const Margin& other) const;

	static const Margin _zero;

	float left = 0;
	float top = 0;
	float right = 0;
	float bottom = 0;
};

class Quad
{
public:
	Quad(const Point& p0, const Point& p1, const Point& p2, const Point& p3);
	// Corners top-left, top-right, bottom-right, bottom-left; a box by construction.
	explicit Quad(const Rect& r);
	Quad(const Quad& other) = default;
	Quad& operator=(const Quad& other) = default;
	virtual ~Quad() {}

	void set(const Point& p0, const Point& p1, const Point& p2, const Point& p3);
	bool is_rect() const { return _is_rect; }
	bool is_parallel() const { return _parallel; }
	const Point& get_point(int i) const { return _pt_arr[i]; }
	// The box spanned by the first three corners.
	void get_rect(Rect& r) const;
	void get_bounding_box(Rect& r) const;

private:
	Point _pt_arr[4];
	bool _is_rect = false;
	bool _parallel = false;
};

class Path
{
public:
	const std::vector<Point>& get_polygon() const { return _polygon; }
	void add_point(const Point& p);
	void clear();
	// The box around the points with at least one unit of slack, cached until the points change.
	const Rect& get_integral_bounding_box() const;

private:
	std::vector<Point> _polygon;
	float _min_x = 0;
	float _min_y = 0;
	float _max_x = 0;
	float _max_y = 0;
	mutable bool _bbox_dirty = true;
	mutable Rect _bbox;
};

class AffineTransform
{
public:
	explicit AffineTransform(bool inverted_flag);
	virtual ~AffineTransform() {}

	void translate(float dx, float dy);
	void translate(float& old_tx, float& old_ty, float dx, float dy);
	void override_translate(float new_tx, float new_ty);
	bool is_translation_hint() const { return _translation_hint; }
	bool is_identity() const { return _identity; }
	float get_tx() const { return _tx; }
	float get_ty() const { return _ty; }

	void apply(Point& p, bool round_flag) const;
	void apply_inverse(Point& p, bool round_flag) const;
	void apply_backward(Point& p, bool round_flag) const;
	void apply(Size& s, bool round_flag) const;
	void apply_inverse(Size& s, bool round_flag) const;
	void apply(Rect& r, bool round_flag) const;

private:
	void apply_forward(Point& p, bool round_flag) const;
	void map_size(Size& s, bool linear_flag, bool round_flag) const;
	void map_linear(float& u, float& v) const;
	void map_linear_inverse(float& u, float& v) const;

	const bool _inverted;
	bool _identity = true;
	bool _translation_hint = true;
	bool _diagonal = true;
	bool _antidiagonal = false;
	float _xx = 1;
	float _xy = 0;
	float _yx = 0;
	float _yy = 1;
	float _tx = 0;
	float _ty = 0;
};

}  // namespace kiva
}  // namespace zolt
