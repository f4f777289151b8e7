#include "zolt/kival/Bitmap.h"

#include <cstddef>

namespace zolt
{
namespace kival
{

void Bitmap::resize(int width, int height)
{
	if (width <= 0 || height <= 0)
	{
		width = 0;
		height = 0;
	}
	_pixels.assign(size_t(width) * size_t(height), 0);
	_width = width;
	_height = height;
}

void Bitmap::premultiply()
{
	for (uint32_t& px : _pixels)
	{
		const uint32_t a = px >> 24;
		uint32_t r = (px >> 16) & 0xFF;
		uint32_t g = (px >> 8) & 0xFF;
		uint32_t b = px & 0xFF;
		r = (r * a + 127) / 255;
		g = (g * a + 127) / 255;
		b = (b * a + 127) / 255;
		px = (a << 24) | (r << 16) | (g << 8) | b;
	}
}

}  // namespace kival
}  // namespace zolt
