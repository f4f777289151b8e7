// An extent in the view's units (pixels), in single precision. Extents may be zero or negative.
#pragma once

#include "platform/coregraphics/CoreGraphics.h"

namespace zolt
{
namespace kiva
{

class Size
{
public:
	constexpr Size() = default;
	constexpr Size(float width_, float height_) : width(width_), height(height_) {}

	static const Size _zero;
	static const Size _infinity;  // the largest finite float in both extents

	// In place, the same rule as Point::nearest_integral.
	void nearest_integral();

	void from_CGSize(const CGSize& sz);
	CGSize to_CGSize() const;

	float width = 0;
	float height = 0;
};

inline constexpr Size Size::_zero { 0, 0 };
inline constexpr Size Size::_infinity { 3.40282347e38f, 3.40282347e38f };

Size upper_integral(const Size& s);

}  // namespace kiva
}  // namespace zolt
