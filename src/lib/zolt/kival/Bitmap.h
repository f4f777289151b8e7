// An image in memory: 32-bit pixels, alpha first in little-endian words (bytes B, G, R, A),
// top row first.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt
{
namespace kival
{

class Bitmap
{
public:
	virtual ~Bitmap() = default;

	void resize(int width, int height);
	int get_width() const { return _width; }
	int get_height() const { return _height; }
	uint32_t* data() { return _pixels.data(); }
	const uint32_t* data() const { return _pixels.data(); }
	// Multiplies the colour channels by alpha, rounding to nearest.
	void premultiply();

private:
	int _width = 0;
	int _height = 0;
	std::vector<uint32_t> _pixels;
};

}  // namespace kival
}  // namespace zolt
