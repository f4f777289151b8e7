#include "zolt/kival/PngLoader.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/zdbg/Log.h"

#include <png.h>

#include <cstdint>
#include <limits>
#include <new>

namespace zolt
{
namespace kival
{

namespace
{

// The simplified decoder keeps its error recovery inside the C library: no jump ever crosses
// a C++ frame here.
bool finish(Bitmap& bitmap, png_image& image)
{
	bool ok = false;
	if (PNG_IMAGE_FAILED(image))
	{
		png_image_free(&image);
	}
	else if (image.width == 0 || image.height == 0 || image.width > PngLoader::_max_side || image.height > PngLoader::_max_side)
	{
		png_image_free(&image);
	}
	else
	{
		image.format = PNG_FORMAT_BGRA;
		const uint64_t bytes = uint64_t(image.width) * uint64_t(image.height) * 4u;
		if (bytes <= uint64_t(std::numeric_limits<size_t>::max() / 2))
		{
			try
			{
				bitmap.resize(int(image.width), int(image.height));
				ok = png_image_finish_read(&image, nullptr, bitmap.data(), png_int_32(image.width * 4), nullptr) != 0;
			}
			catch (const std::bad_alloc&)
			{
				png_image_free(&image);
				ok = false;
			}
		}
		else
		{
			png_image_free(&image);
		}
	}
	if (!ok)
	{
		bitmap.resize(0, 0);
		ZOLT_LOG_ERROR("PngLoader::read_png(): decoding error.");
	}
	return ok;
}

png_image make_image()
{
	png_image image {};
	image.version = PNG_IMAGE_VERSION;
	return image;
}

}  // namespace

bool PngLoader::read_png(Bitmap& bitmap, const void* data_ptr, size_t len)
{
	png_image image = make_image();
	if (data_ptr == nullptr || len == 0)
	{
		image.warning_or_error = PNG_IMAGE_ERROR;
	}
	else
	{
		png_image_begin_read_from_memory(&image, data_ptr, len);
	}
	return finish(bitmap, image);
}

bool PngLoader::read_png(Bitmap& bitmap, const std::string& path)
{
	png_image image = make_image();
	png_image_begin_read_from_file(&image, path.c_str());
	return finish(bitmap, image);
}

}  // namespace kival
}  // namespace zolt
