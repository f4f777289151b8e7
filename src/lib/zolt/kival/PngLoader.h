// The installer's PNG decoder over libpng, into a Bitmap of plain (not premultiplied) pixels.
// Every picture arrives as 8-bit alpha, red, green, blue: palettes and grey expanded, 16-bit
// channels stripped, transparency chunks turned into alpha, interlaced files de-interlaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zolt
{
namespace kival
{

class Bitmap;

class PngLoader
{
public:
	// False without a log line when the data do not start with the PNG signature (or are
	// empty); false with "PngLoader::read_png(): decoding error." when libpng refuses them or
	// the picture exceeds the limits below. A failed decode leaves the bitmap empty.
	static bool read_png(Bitmap& bitmap, const uint8_t* data_ptr, size_t len);
	static bool read_png(Bitmap& bitmap, const void* data_ptr, size_t len)
	{
		return read_png(bitmap, static_cast<const uint8_t*>(data_ptr), len);
	}
	// A missing file, a short read or a bad signature is false without a log line.
	static bool read_png(Bitmap& bitmap, const std::string& path);

	// Limits handed to libpng (png_set_user_limits) and checked again before allocating:
	// each side at most 16384 pixels, the decoded picture at most 256 MiB.
	static constexpr unsigned int _max_side = 16384;
	static constexpr uint64_t _max_bytes = uint64_t(256) << 20;
};

}  // namespace kival
}  // namespace zolt
