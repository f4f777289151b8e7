/*
 * Decodes a PNG from memory or from a file into a Bitmap. Both read_png overloads check the
 * signature, create libpng's structures through init_png, attach a data source and call decode,
 * which fills Buffers with four-byte pixels, alpha first. finish then converts these to the
 * bitmap's own pixel order, or empties the bitmap when decoding failed. libpng reports errors by
 * jumping back into decode, so the structures, the file and the buffers belong to the callers,
 * which release them on success and failure alike.
 */
#include "zolt/kival/PngLoader.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/zdbg/Log.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace zolt
{
namespace kival
{

namespace
{

// What libpng's error return may leave behind: owned here, by the caller of decode(), so that
// no jump ever leaves a frame holding a C++ object.
struct Buffers
{
	std::vector<PixArgbBE> pixels;
	// One pointer per row into pixels, so pixels must not be resized after these are set.
	std::vector<png_bytep> rows;
	unsigned long width = 0;
	unsigned long height = 0;
};

struct MemoryReader
{
	const uint8_t* data;
	size_t len;
	size_t pos;
};

// libpng's error handler: no output, back to decode()'s return point.
void error_cb(png_structp png, png_const_charp /*msg*/)
{
	png_longjmp(png, 1);
}

void warning_cb(png_structp /*png*/, png_const_charp /*msg*/)
{
}

void read_cb(png_structp png, png_bytep dst, png_size_t n)
{
	MemoryReader* const reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
	// pos never exceeds len, so the subtraction cannot wrap. png_error does not return, and the
	// copy below runs only when enough bytes are left.
	if (reader->len - reader->pos < n)
	{
		png_error(png, "Read Error !");
	}
	std::memcpy(dst, reader->data + reader->pos, n);
	reader->pos += n;
}

// Never throws: false when the buffers cannot be had.
bool allocate(Buffers& buf, unsigned long w, unsigned long h) noexcept
{
	try
	{
		buf.pixels.assign(size_t(w) * size_t(h), PixArgbBE {});
		buf.rows.resize(h);
		for (unsigned long r = 0; r < h; ++r)
		{
			// Row r starts r * w pixels in: at a width of 100, row 2 starts at pixel 200.
			buf.rows [r] = reinterpret_cast<png_bytep>(buf.pixels.data() + size_t(r) * w);
		}
		buf.width = w;
		buf.height = h;
		return true;
	}
	catch (const std::bad_alloc&)
	{
		return false;
	}
}

// The only frame between libpng's return point and its jumps: it holds nothing with a
// destructor. 0 when decoded, else non-zero.
int decode(png_structp png, png_infop info, Buffers* buf)
{
	// An error in a libpng call further down resumes here with a non-zero value.
	if (setjmp(png_jmpbuf(png)))
	{
		return 1;
	}
	png_read_info(png, info);
	png_uint_32 w = 0;
	png_uint_32 h = 0;
	int depth = 0;
	int colour = 0;
	int interlace = 0;
	png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
	// The side limit alone would admit 16384 x 16384 x 4 bytes, which is 1 GiB. The product is
	// taken in 64 bits so that it cannot wrap; 8192 x 8192 comes to exactly 256 MiB and passes.
	if (w == 0 || h == 0 || uint64_t(w) * uint64_t(h) * 4u > PngLoader::_max_bytes)
	{
		return 2;
	}
	const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
	if (colour == PNG_COLOR_TYPE_PALETTE)
	{
		png_set_expand(png);
	}
	if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
	{
		png_set_expand(png);
	}
	if (trns)
	{
		png_set_expand(png);
	}
	if (depth == 16)
	{
		png_set_strip_16(png);
	}
	if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
	{
		png_set_gray_to_rgb(png);
	}
	// Either way four bytes per pixel come out with alpha first: existing alpha is moved to the
	// front, and opaque pictures get 0xFF there.
	if ((colour & PNG_COLOR_MASK_ALPHA) != 0 || trns)
	{
		png_set_swap_alpha(png);
	}
	else
	{
		png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
	}
	png_set_interlace_handling(png);
	png_read_update_info(png, info);
	// The rows are allocated for w * 4 bytes, so any other size would make libpng write outside
	// them. A width of 100 must give 400.
	if (png_get_rowbytes(png, info) != size_t(w) * 4u)
	{
		return 3;
	}
	if (!allocate(*buf, w, h))
	{
		return 4;
	}
	png_read_image(png, buf->rows.data());
	// An error after the last row still fails the whole decode.
	png_read_end(png, nullptr);
	return 0;
}

// Creates libpng's structures; false, logged, when it cannot.
bool init_png(png_structp& png, png_infop& info)
{
	png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &error_cb, &warning_cb);
	if (png == nullptr)
	{
		ZOLT_LOG_ERROR("PngLoader::init_png : png_create_read_struct fails");
		return false;
	}
	info = png_create_info_struct(png);
	if (info == nullptr)
	{
		png_destroy_read_struct(&png, nullptr, nullptr);
		ZOLT_LOG_ERROR("PngLoader::init_png : png_create_info_struct fails");
		return false;
	}
	png_set_user_limits(png, PngLoader::_max_side, PngLoader::_max_side);
	return true;
}

bool finish(Bitmap& bitmap, Buffers& buf, bool ok)
{
	if (!ok)
	{
		bitmap.adopt(std::vector<PixArgb>(), 0, 0);
		ZOLT_LOG_ERROR("PngLoader::read_png(): decoding error.");
		return false;
	}
	std::vector<PixArgb> px;
	try
	{
		px.resize(buf.pixels.size());
	}
	catch (const std::bad_alloc&)
	{
		// Goes in with ok false, so it recurses only once.
		return finish(bitmap, buf, false);
	}
	std::transform(buf.pixels.begin(), buf.pixels.end(), px.begin(), [](const PixArgbBE& p) { return p.to_le(); });
	bitmap.adopt(std::move(px), buf.width, buf.height);
	return true;
}

}  // namespace

bool PngLoader::read_png(Bitmap& bitmap, const uint8_t* data_ptr, size_t len)
{
	// Data shorter than the signature but matching so far pass this test and fail in decode, with
	// a log line.
	if (data_ptr == nullptr || png_sig_cmp(data_ptr, 0, std::min<size_t>(len, 8)) != 0)
	{
		bitmap.adopt(std::vector<PixArgb>(), 0, 0);
		return false;
	}
	png_structp png = nullptr;
	png_infop info = nullptr;
	if (!init_png(png, info))
	{
		bitmap.adopt(std::vector<PixArgb>(), 0, 0);
		return false;
	}
	MemoryReader reader { data_ptr, len, 0 };
	png_set_read_fn(png, &reader, &read_cb);
	Buffers buf;
	const bool ok = decode(png, info, &buf) == 0;
	png_destroy_read_struct(&png, &info, nullptr);
	return finish(bitmap, buf, ok);
}

bool PngLoader::read_png(Bitmap& bitmap, const std::string& path)
{
	// Emptied first, so that the early returns below leave no old picture behind.
	bitmap.adopt(std::vector<PixArgb>(), 0, 0);
	std::FILE* const f = std::fopen(path.c_str(), "rb");
	if (f == nullptr)
	{
		return false;
	}
	png_byte sig [8] = {};
	if (std::fread(sig, 1, sizeof(sig), f) != sizeof(sig) || png_sig_cmp(sig, 0, sizeof(sig)) != 0)
	{
		std::fclose(f);
		return false;
	}
	png_structp png = nullptr;
	png_infop info = nullptr;
	if (!init_png(png, info))
	{
		std::fclose(f);
		return false;
	}
	png_init_io(png, f);
	// The signature has already been read from the file, so libpng must not expect it again.
	png_set_sig_bytes(png, 8);
	Buffers buf;
	const bool ok = decode(png, info, &buf) == 0;
	png_destroy_read_struct(&png, &info, nullptr);
	std::fclose(f);
	return finish(bitmap, buf, ok);
}

}  // namespace kival
}  // namespace zolt
