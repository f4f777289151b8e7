/*
 * Works out how far one device pixel reaches along each local axis, and keeps the pair until the
 * flag marks it stale.
 */
#include "zolt/kivak/GraphicState.h"

#include <cstdint>
#include <cstring>

namespace zolt
{
namespace kivak
{

float GraphicState::fast_inv_sqrt(float s)
{
	int32_t i = 0;
	std::memcpy(&i, &s, sizeof(i));
	i = 1597463174 - (i >> 1);
	float y = 0;
	std::memcpy(&y, &i, sizeof(y));
	return y * (1.5f - 0.5f * s * y * y);
}

void GraphicState::get_inv_px(float& x, float& y)
{
	if (_inv_px_stale_flag)
	{
		float factor [2];
		for (int k = 0; k < 2; ++k)
		{
			// A size maps as a vector, through the linear part only.
			kiva::Size vec((k == 0) ? 1.0f : 0.0f, (k == 0) ? 0.0f : 1.0f);
			_transform.apply(vec, false);
			const float s = vec.width * vec.width + vec.height * vec.height;
			// A 2x scale gives s = 4 and a factor near 0.5; an unscaled axis skips the estimate
			// and stays exactly 1.
			factor [k] = (s == 1.0f) ? 1.0f : fast_inv_sqrt(s);
		}
		_inv_px_x = factor [0];
		_inv_px_y = factor [1];
		_inv_px_stale_flag = false;
	}
	x = _inv_px_x;
	y = _inv_px_y;
}

}  // namespace kivak
}  // namespace zolt
