// An image in memory: 32-bit pixels 0xAARRGGBB in little-endian words (bytes B, G, R, A), top
// row first, row stride = width. Plain pixels until premultiply() prepares them for drawing.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt
{
namespace kival
{

// Little-endian 0xAARRGGBB word: bytes B, G, R, A in memory.
typedef uint32_t PixArgb;
typedef PixArgb PixArgbLE;

// The same pixel with bytes A, R, G, B in memory, as the PNG decoder delivers it.
struct PixArgbBE
{
	uint8_t a;
	uint8_t r;
	uint8_t g;
	uint8_t b;

	PixArgbLE to_le() const { return (PixArgbLE(a) << 24) | (PixArgbLE(r) << 16) | (PixArgbLE(g) << 8) | PixArgbLE(b); }
};

class Bitmap
{
public:
	Bitmap() = default;
	Bitmap(const Bitmap& other) = delete;
	Bitmap& operator=(const Bitmap& other) = delete;
	virtual ~Bitmap() = default;

	// All pixels 0 (transparent). Throws std::bad_alloc when w × h pixels cannot be held.
	void resize(unsigned long width, unsigned long height);
	// The rectangle is cut to the bitmap.
	void clear_rect(unsigned long x, unsigned long y, unsigned long w, unsigned long h);
	// Colour channels become (c × a) >> 8: an opaque 255 becomes 254.
	void premultiply();
	// True for an empty bitmap or one whose every alpha is 0.
	bool is_fully_transparent() const;

	unsigned long get_width() const { return _width; }
	unsigned long get_height() const { return _height; }
	PixArgb* data() { return _pixels.data(); }
	const PixArgb* data() const { return _pixels.data(); }
	PixArgb& operator[](unsigned long n) { return _pixels [n]; }
	const PixArgb& operator[](unsigned long n) const { return _pixels [n]; }
	PixArgb& operator()(unsigned long x, unsigned long y) { return _pixels [x + y * _width]; }
	const PixArgb& operator()(unsigned long x, unsigned long y) const { return _pixels [x + y * _width]; }

	// Takes the pixels (width × height of them) without copying.
	void adopt(std::vector<PixArgb>&& pixels, unsigned long width, unsigned long height);

private:
	unsigned long _width = 0;
	unsigned long _height = 0;
	std::vector<PixArgb> _pixels;
};

// Copies a rectangle out of a bitmap; the parts outside the source stay transparent.
class Cropper
{
public:
	virtual ~Cropper() = default;

	void set(int x, int y, unsigned int w, unsigned int h);
	void process(Bitmap& dst, const Bitmap& src) const;

private:
	int _x = 0;
	int _y = 0;
	unsigned int _width = 0;
	unsigned int _height = 0;
};

}  // namespace kival
}  // namespace zolt
