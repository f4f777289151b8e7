// Small PNG files written by the tests themselves, in every colour type the decoder meets.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zolt::kival::test
{

struct PngLayout
{
	int width = 0;
	int height = 0;
	int colour_type = PNG_COLOR_TYPE_RGB_ALPHA;
	int bit_depth = 8;
	bool interlaced = false;
	// Packed rows as libpng takes them (png_get_rowbytes bytes each).
	std::vector<std::vector<uint8_t>> rows;
	std::vector<png_color> palette;
};

// The encoded file, or empty when libpng refused the description.
inline std::vector<uint8_t> encode_png(const PngLayout& layout)
{
	std::vector<uint8_t> out;
	png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = png_create_info_struct(png);
	std::vector<png_bytep> rows;
	for (const auto& r : layout.rows)
	{
		rows.push_back(const_cast<png_bytep>(r.data()));
	}
	if (setjmp(png_jmpbuf(png)))
	{
		png_destroy_write_struct(&png, &info);
		return {};
	}
	png_set_write_fn(png, &out, [](png_structp p, png_bytep data, png_size_t n) {
		auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
		v->insert(v->end(), data, data + n);
	}, nullptr);
	png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bit_depth, layout.colour_type,
	             layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
	             PNG_FILTER_TYPE_DEFAULT);
	if (!layout.palette.empty())
	{
		png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
	}
	png_set_rows(png, info, rows.data());
	png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
	png_destroy_write_struct(&png, &info);
	return out;
}

// An 8-bit RGBA picture from 0xAARRGGBB words, top row first.
inline std::vector<uint8_t> encode_rgba(int w, int h, const std::vector<uint32_t>& argb, bool interlaced = false)
{
	PngLayout s;
	s.width = w;
	s.height = h;
	s.interlaced = interlaced;
	for (int y = 0; y < h; ++y)
	{
		std::vector<uint8_t> row;
		for (int x = 0; x < w; ++x)
		{
			const uint32_t p = argb [size_t(y * w + x)];
			row.insert(row.end(), { uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24) });
		}
		s.rows.push_back(row);
	}
	return encode_png(s);
}

}  // namespace zolt::kival::test
