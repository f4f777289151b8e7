// The amounts by which a box grows on each side; negative values shrink it.
#pragma once

namespace zolt
{
namespace kiva
{

class Rect;

class Margin
{
public:
	constexpr Margin() = default;
	constexpr Margin(float left_, float top_, float right_, float bottom_)
	: left(left_), top(top_), right(right_), bottom(bottom_) {}
	// The margin that, applied to an empty box at (0, 0), yields r.
	explicit Margin(const Rect& r);

	static const Margin _zero;

	// True when any side differs or is NaN.
	bool operator!=(const Margin& other) const;

	float left = 0;
	float top = 0;
	float right = 0;
	float bottom = 0;
};

inline constexpr Margin Margin::_zero { 0, 0, 0, 0 };

}  // namespace kiva
}  // namespace zolt
