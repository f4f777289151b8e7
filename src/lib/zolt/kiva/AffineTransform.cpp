#include "zolt/kiva/AffineTransform.h"

#include <algorithm>

namespace zolt
{
namespace kiva
{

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
		const float k = 1.0f / (_xy * _yx - _yy * _xx);
		u = (_xy * v0 - _yy * u0) * k;
		v = k * (u0 * _yx - _xx * v0);
	}
}

void AffineTransform::map_forward(Point& p) const
{
	map_linear(p.x, p.y);
	p.x += _tx;
	p.y += _ty;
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
		// Composes on the source side: the offset goes through the linear part.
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

void AffineTransform::map_vector(float& u, float& v, bool inverse_flag) const
{
	if (inverse_flag)
	{
		map_linear_inverse(u, v);
	}
	else
	{
		map_linear(u, v);
	}
}

void AffineTransform::map_point(Point& p, bool backward_flag, bool round_flag) const
{
	if (_identity)
	{
		return;
	}
	if (backward_flag)
	{
		apply_backward(p, round_flag);
		return;
	}
	map_forward(p);
	if (round_flag)
	{
		p.nearest_integral();
	}
}

void AffineTransform::map_size(Size& s, bool inverse_flag, bool round_flag) const
{
	if (_translation_hint)
	{
		return;
	}
	map_vector(s.width, s.height, inverse_flag);
	if (round_flag)
	{
		s.nearest_integral();
	}
}

void AffineTransform::apply(Point& p, bool round_flag) const
{
	map_point(p, _inverted, round_flag);
}

void AffineTransform::apply_inverse(Point& p, bool round_flag) const
{
	map_point(p, !_inverted, round_flag);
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

void AffineTransform::apply(Size& s, bool round_flag) const
{
	map_size(s, _inverted, round_flag);
}

void AffineTransform::apply_inverse(Size& s, bool round_flag) const
{
	map_size(s, !_inverted, round_flag);
}

void AffineTransform::apply(Rect& r, bool /*round_flag*/) const
{
	Point o = r.origin;
	map_point(o, _inverted, false);
	// The edges as vectors: this step does not look at the identity flag.
	Point w(r.size.width, 0);
	Point h(0, r.size.height);
	map_vector(w.x, w.y, _inverted);
	map_vector(h.x, h.y, _inverted);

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
