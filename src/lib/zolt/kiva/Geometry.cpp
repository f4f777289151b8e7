#include "zolt/kiva/Geometry.h"

#include <algorithm>
#include <cmath>

namespace zolt
{
namespace kiva
{

const Point Point::_zero(0, 0);
const Size Size::_zero(0, 0);
const Size Size::_infinity(3.40282347e38f, 3.40282347e38f);
const Rect Rect::_zero(0, 0, 0, 0);
const Rect Rect::_infinity(-1e34f, -1e34f, 2e34f, 2e34f);
const Rect Rect::_intersection_stable(-1e34f, -1e34f, 2e34f, 2e34f);
const Rect Rect::_union_stable(1e34f, 1e34f, -2e34f, -2e34f);
const Margin Margin::_zero(0, 0, 0, 0);

namespace
{

// floor(c + 0.5) in double precision, stored back as float.
float nearest(float c)
{
	return float(std::floor(double(c) + 0.5));
}

// |v| widened to double, strictly below 0.01.
bool is_small(float v)
{
	return std::fabs(double(v)) < 0.01;
}

}  // namespace

void Point::nearest_integral()
{
	x = nearest(x);
	y = nearest(y);
}

void Size::nearest_integral()
{
	width = nearest(width);
	height = nearest(height);
}

Point operator+(const Point& a, const Point& b) { return Point(a.x + b.x, a.y + b.y); }
Point operator-(const Point& a, const Point& b) { return Point(a.x - b.x, a.y - b.y); }
Point operator+(const Point& p, const Size& s) { return Point(p.x + s.width, p.y + s.height); }
Point upper_integral(const Point& p) { return Point(std::ceil(p.x), std::ceil(p.y)); }
Point lower_integral(const Point& p) { return Point(std::floor(p.x), std::floor(p.y)); }
Size upper_integral(const Size& s) { return Size(std::ceil(s.width), std::ceil(s.height)); }

bool Rect::contains(const Point& p) const
{
	return origin.x <= p.x && origin.y <= p.y && p.x < origin.x + size.width && p.y < origin.y + size.height;
}

bool Rect::is_intersecting(const Rect& other) const
{
	return !(*this & other).is_empty();
}

bool Rect::operator!=(const Rect& other) const
{
	return !(origin.x == other.origin.x && origin.y == other.origin.y && size.width == other.size.width && size.height == other.size.height);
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

// Ties and NaNs take a's origin and b's far corner.
Rect operator&(const Rect& a, const Rect& b)
{
	Rect res = Rect::_zero;
	res.origin.x = (b.origin.x > a.origin.x) ? b.origin.x : a.origin.x;
	res.origin.y = (b.origin.y > a.origin.y) ? b.origin.y : a.origin.y;
	const Point a_far = a.origin + a.size;
	const Point b_far = b.origin + b.size;
	const Point far((a_far.x < b_far.x) ? a_far.x : b_far.x, (a_far.y < b_far.y) ? a_far.y : b_far.y);
	res.size = Size(far.x - res.origin.x, far.y - res.origin.y);
	return res;
}

// Ties and NaNs take b's origin and a's far corner.
Rect operator|(const Rect& a, const Rect& b)
{
	Rect res;
	res.origin.x = (a.origin.x < b.origin.x) ? a.origin.x : b.origin.x;
	res.origin.y = (a.origin.y < b.origin.y) ? a.origin.y : b.origin.y;
	const Point a_far = a.origin + a.size;
	const Point b_far = b.origin + b.size;
	const Point far((b_far.x > a_far.x) ? b_far.x : a_far.x, (b_far.y > a_far.y) ? b_far.y : a_far.y);
	res.size = Size(far.x - res.origin.x, far.y - res.origin.y);
	return res;
}

Rect integral(const Rect& r)
{
	const Point o = lower_integral(r.origin);
	const Point far = upper_integral(r.origin + r.size);
	return Rect(o, Size(far.x - o.x, far.y - o.y));
}

void Rect::integral()
{
	*this = kiva::integral(*this);
}

void Rect::round()
{
	const float x = nearest(origin.x);
	const float y = nearest(origin.y);
	const float r = nearest(origin.x + size.width);
	const float b = nearest(origin.y + size.height);
	origin = Point(x, y);
	size = Size(r - x, b - y);
}

Rect Rect::standardize() const
{
	Rect res = *this;
	if (res.size.width < 0)
	{
		res.origin.x = res.origin.x + res.size.width;
		res.size.width = -res.size.width;
	}
	if (res.size.height < 0)
	{
		res.origin.y = res.origin.y + res.size.height;
		res.size.height = -res.size.height;
	}
	return res;
}

Margin::Margin(const Rect& r)
: left(-r.origin.x)
, top(-r.origin.y)
, right(r.origin.x + r.size.width)
, bottom(r.origin.y + r.size.height)
{
}

bool Margin::operator!=(const Margin& other) const
{
	return !(left == other.left && top == other.top && right == other.right && bottom == other.bottom);
}

Quad::Quad(const Point& p0, const Point& p1, const Point& p2, const Point& p3)
{
	set(p0, p1, p2, p3);
}

Quad::Quad(const Rect& r)
: _pt_arr { r.origin, r.origin + Point(r.size.width, 0), r.origin + r.size, r.origin + Point(0, r.size.height) }
, _is_rect(true)
, _parallel(true)
{
}

void Quad::set(const Point& p0, const Point& p1, const Point& p2, const Point& p3)
{
	_is_rect = false;
	_parallel = false;
	_pt_arr[0] = p0;
	_pt_arr[1] = p1;
	_pt_arr[2] = p2;
	_pt_arr[3] = p3;
	const Point d01 = p1 - p0;
	const Point d32 = p2 - p3;
	const Point d12 = p2 - p1;
	if (!(is_small(d01.x - d32.x) && is_small(d01.y - d32.y)))
	{
		return;
	}
	_parallel = true;
	if (is_small(d01.y) && is_small(d12.x))
	{
		_is_rect = true;
		return;
	}
	if (is_small(d01.x) && is_small(d12.y))
	{
		_is_rect = true;
	}
}

namespace
{

void span(Rect& r, const Point* pt_arr, int n)
{
	float x0 = pt_arr[0].x;
	float y0 = pt_arr[0].y;
	float x1 = x0;
	float y1 = y0;
	for (int i = 1; i < n; ++i)
	{
		x0 = std::min(x0, pt_arr[i].x);
		y0 = std::min(y0, pt_arr[i].y);
		x1 = std::max(x1, pt_arr[i].x);
		y1 = std::max(y1, pt_arr[i].y);
	}
	r = Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

void Quad::get_rect(Rect& r) const
{
	span(r, _pt_arr, 3);
}

void Quad::get_bounding_box(Rect& r) const
{
	if (_is_rect)
	{
		get_rect(r);
	}
	else
	{
		span(r, _pt_arr, 4);
	}
}

void Path::add_point(const Point& p)
{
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

const Rect& Path::get_integral_bounding_box() const
{
	if (_bbox_dirty)
	{
		const float x0 = std::floor(_min_x - 1);
		const float y0 = std::floor(_min_y - 1);
		const float x1 = std::ceil(_max_x + 1);
		const float y1 = std::ceil(_max_y + 1);
		_bbox = Rect(x0, y0, x1 - x0, y1 - y0);
		_bbox_dirty = false;
	}
	return _bbox;
}

AffineTransform::AffineTransform(bool inverted_flag)
: _inverted(inverted_flag)
{
}

void AffineTransform::map_linear(float& u, float& v) const
{
	if (_translation_hint)
	{
		return;
	}
	const float u0 = u;
	const float v0 = v;
	if (_diagonal)
	{
		u = _xx * u0;
		v = _yy * v0;
	}
	else if (_antidiagonal)
	{
		u = _xy * v0;
		v = _yx * u0;
	}
	else
	{
		u = _xx * u0 + _xy * v0;
		v = _yx * u0 + _yy * v0;
	}
}

void AffineTransform::map_linear_inverse(float& u, float& v) const
{
	if (_translation_hint)
	{
		return;
	}
	const float u0 = u;
	const float v0 = v;
	if (_diagonal)
	{
		u = u0 / _xx;
		v = v0 / _yy;
	}
	else if (_antidiagonal)
	{
		u = v0 / _yx;
		v = u0 / _xy;
	}
	else
	{
		const float k = 1 / (_xy * _yx - _yy * _xx);
		u = (_xy * v0 - _yy * u0) * k;
		v = k * (u0 * _yx - _xx * v0);
	}
}

void AffineTransform::translate(float dx, float dy)
{
	_identity = false;
	if (_inverted)
	{
		_tx -= dx;
		_ty -= dy;
	}
	else
	{
		map_linear(dx, dy);
		_tx += dx;
		_ty += dy;
	}
}

void AffineTransform::translate(float& old_tx, float& old_ty, float dx, float dy)
{
	old_tx = _tx;
	old_ty = _ty;
	translate(dx, dy);
}

void AffineTransform::override_translate(float new_tx, float new_ty)
{
	_tx = new_tx;
	_ty = new_ty;
}

void AffineTransform::apply_forward(Point& p, bool round_flag) const
{
	map_linear(p.x, p.y);
	p.x += _tx;
	p.y += _ty;
	if (round_flag)
	{
		p.nearest_integral();
	}
}

void AffineTransform::apply(Point& p, bool round_flag) const
{
	if (_identity)
	{
		return;
	}
	if (_inverted)
	{
		apply_backward(p, round_flag);
	}
	else
	{
		apply_forward(p, round_flag);
	}
}

void AffineTransform::apply_inverse(Point& p, bool round_flag) const
{
	if (_identity)
	{
		return;
	}
	if (_inverted)
	{
		apply_forward(p, round_flag);
	}
	else
	{
		apply_backward(p, round_flag);
	}
}

void AffineTransform::apply_backward(Point& p, bool round_flag) const
{
	p.x -= _tx;
	p.y -= _ty;
	map_linear_inverse(p.x, p.y);
	if (round_flag)
	{
		p.nearest_integral();
	}
}

void AffineTransform::map_size(Size& s, bool linear_flag, bool round_flag) const
{
	if (_translation_hint)
	{
		return;
	}
	if (linear_flag)
	{
		map_linear(s.width, s.height);
	}
	else
	{
		map_linear_inverse(s.width, s.height);
	}
	if (round_flag)
	{
		s.nearest_integral();
	}
}

void AffineTransform::apply(Size& s, bool round_flag) const
{
	map_size(s, !_inverted, round_flag);
}

void AffineTransform::apply_inverse(Size& s, bool round_flag) const
{
	map_size(s, _inverted, round_flag);
}

void AffineTransform::apply(Rect& r, bool /*round_flag*/) const
{
	Point o = r.origin;
	if (!_identity)
	{
		if (_inverted)
		{
			apply_backward(o, false);
		}
		else
		{
			apply_forward(o, false);
		}
	}
	Point w(r.size.width, 0);
	Point h(0, r.size.height);
	if (_inverted)
	{
		map_linear_inverse(w.x, w.y);
		map_linear_inverse(h.x, h.y);
	}
	else
	{
		map_linear(w.x, w.y);
		map_linear(h.x, h.y);
	}
	float x_min = std::min(o.x, o.x + w.x);
	x_min = std::min(x_min + h.x, x_min);
	float x_max = std::max(o.x, o.x + w.x);
	x_max = std::max(x_max + h.x, x_max);
	float y_min = std::min(o.y, o.y + w.y);
	y_min = std::min(y_min + h.y, y_min);
	float y_max = std::max(o.y, o.y + w.y);
	y_max = std::max(y_max + h.y, y_max);
	r = Rect(x_min, y_min, x_max - x_min, y_max - y_min);
}

}  // namespace kiva
}  // namespace zolt
