// The library's own PNG decoder, into a Bitmap with straight alpha.
#pragma once

#include <cstddef>
#include <string>

namespace zolt
{
namespace kival
{

class Bitmap;

class PngLoader
{
public:
	// False, logged, when the data are no readable PNG or the image exceeds the decoder's
	// limits; the bitmap is then left empty.
	static bool read_png(Bitmap& bitmap, const void* data_ptr, size_t len);
	static bool read_png(Bitmap& bitmap, const std::string& path);

	// Largest width and height accepted, as the decoder's own default user limits.
	static constexpr unsigned int _max_side = 1000000;
};

}  // namespace kival
}  // namespace zolt
