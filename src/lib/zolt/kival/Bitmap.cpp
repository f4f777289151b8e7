/*
 * Keeps pixels in one row-by-row block with alpha in the top 8 bits, and copies windows out of it.
 * Cropper stores a window with set, and process sizes the target to it and fills in the part that
 * overlaps the source.
 */
#include "zolt/kival/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace zolt
{
namespace kival
{

void Bitmap::resize(unsigned long width, unsigned long height)
{
	// Dividing avoids the overflow that multiplying could cause, and the width test avoids a
	// division by zero. The throw comes before any change, so the bitmap keeps its old contents.
	if (width != 0 && height > std::numeric_limits<size_t>::max() / sizeof(PixArgb) / width)
	{
		throw std::bad_alloc();
	}
	_pixels.assign(size_t(width) * size_t(height), 0);
	_width = width;
	_height = height;
}

void Bitmap::adopt(std::vector<PixArgb>&& pixels, unsigned long width, unsigned long height)
{
	_pixels = std::move(pixels);
	// Fits the buffer to the size: 10 pixels adopted as 4 by 3 gain two zero pixels, surplus ones
	// are cut off.
	_pixels.resize(size_t(width) * size_t(height), 0);
	_width = width;
	_height = height;
}

void Bitmap::clear_rect(unsigned long x, unsigned long y, unsigned long w, unsigned long h)
{
	if (x >= _width || y >= _height)
	{
		return;
	}
	// The early return keeps these subtractions from wrapping. With width 10, x 8 and w 5, two
	// columns are cleared.
	w = std::min(w, _width - x);
	h = std::min(h, _height - y);
	for (unsigned long r = y; r < y + h; ++r)
	{
		std::fill_n(&(*this)(x, r), w, PixArgb(0));
	}
}

// The shift divides by 256 and rounds down: at alpha 128 a channel of 200 becomes 25600 >> 8 =
// 100. A second call would scale the colours again.
void Bitmap::premultiply()
{
	for (PixArgb& px : _pixels)
	{
		const uint32_t a = px >> 24;
		const uint32_t r = (((px >> 16) & 0xFF) * a) >> 8;
		const uint32_t g = (((px >> 8) & 0xFF) * a) >> 8;
		const uint32_t b = ((px & 0xFF) * a) >> 8;
		px = (a << 24) | (r << 16) | (g << 8) | b;
	}
}

bool Bitmap::is_fully_transparent() const
{
	// An empty bitmap counts as transparent; colour bits under zero alpha are ignored.
	return std::all_of(_pixels.begin(), _pixels.end(), [](PixArgb px) { return (px >> 24) == 0; });
}

void Cropper::set(int x, int y, unsigned int w, unsigned int h)
{
	_x = x;
	_y = y;
	_width = w;
	_height = h;
}

void Cropper::process(Bitmap& dst, const Bitmap& src) const
{
	// Zeroes the whole target, so parts of the window outside the source stay transparent. dst
	// must not be src, whose pixels would be lost here.
	dst.resize(_width, _height);
	// Signed 64-bit arithmetic lets the window start left of or above the source: with _x -3,
	// _width 8 and a source 10 wide, target columns 3 to 7 take source columns 0 to 4.
	const long long r0 = std::max(0LL, -(long long)_y);
	const long long r1 = std::min((long long)_height, (long long)src.get_height() - _y);
	const long long c0 = std::max(0LL, -(long long)_x);
	const long long c1 = std::min((long long)_width, (long long)src.get_width() - _x);
	if (r1 <= r0 || c1 <= c0)
	{
		return;
	}
	for (long long r = r0; r < r1; ++r)
	{
		std::memcpy(&dst((unsigned long)(c0), (unsigned long)(r)), &src((unsigned long)(c0 + _x), (unsigned long)(r + _y)),
		            size_t(c1 - c0) * sizeof(PixArgb));
	}
}

}  // namespace kival
}  // namespace zolt
