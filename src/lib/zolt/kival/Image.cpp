/*
 * Turns bitmaps into GPU textures and shares each texture among copies through a use count in its
 * record. A new image has the engine prepare its layout, copies the bitmap into a buffer of that
 * layout and hands it over; copies add a use, and release reaches the engine only at the last one.
 * The nine-piece image cuts its bitmap into a 3 by 3 grid of such images and keeps the column
 * widths and row heights for laying them out.
 */
#include "zolt/kival/Image.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/GraphicContextInterface.h"
#include "zolt/kival/opengl/OpenGLEngine.h"
#include "zolt/kival/opengl/TextureRecord.h"
#include "zolt/kiva/Quad.h"
#include "zolt/zdbg/Log.h"

#include <algorithm>
#include <cstring>

namespace zolt
{
namespace kiva
{

Quad::Quad(const kival::Image& image)
: Quad(Rect(0, 0, float(image.get_width()), float(image.get_height())))
{
}

}  // namespace kiva

namespace kival
{

Image::Image(GraphicContextInterface& gc, const Bitmap& bitmap, SprungMode h, SprungMode v, FilterMode filter)
: _sprung_h(h)
, _sprung_v(v)
{
	_engine_ptr = &gc.use_engine();
	if (bitmap.is_fully_transparent())
	{
		ZOLT_LOG_WARNING("Tried to load a fully transparent image.");
		// The image stays empty with a size of 0, though its engine and sprung modes are set.
		return;
	}
	_engine_ptr->prepare(*this, bitmap.get_width(), bitmap.get_height());
	// prepare has to come first, as the row length and texture height start at 0. The () zeroes
	// the buffer, so padding beyond the bitmap is transparent: with a width of 100 and a row
	// length of 128, each row ends in 28 zero pixels.
	PixArgb* const pixels = new PixArgb [size_t(_row_length) * size_t(_texture_height)]();
	for (unsigned long r = 0; r < bitmap.get_height(); ++r)
	{
		std::memcpy(pixels + size_t(r) * _row_length, &bitmap(0, r), size_t(bitmap.get_width()) * sizeof(PixArgb));
	}
	Conf conf;
	conf.h = h;
	conf.v = v;
	conf.filter = filter;
	_engine_ptr->create(*this, pixels, conf, true);
}

kiva::Quad texture_quad(const Image& image)
{
	return kiva::Quad(kiva::Rect(0, 0, image.get_extent_s(), image.get_extent_t()));
}

Image::Image(const Image& other)
{
	take(other);
}

void Image::take(const Image& other)
{
	_name_0 = other._name_0;
	_width = other._width;
	_height = other._height;
	_row_length = other._row_length;
	_texture_width = other._texture_width;
	_texture_height = other._texture_height;
	_extent_s = other._extent_s;
	_extent_t = other._extent_t;
	_sprung_h = other._sprung_h;
	_sprung_v = other._sprung_v;
	_sw_repeat_h = other._sw_repeat_h;
	_sw_repeat_v = other._sw_repeat_v;
	_engine_ptr = other._engine_ptr;
	_texture_ptr = other._texture_ptr;
	if (_texture_ptr != nullptr)
	{
		++_texture_ptr->use_count;
	}
}

Image& Image::operator=(const Image& other)
{
	// Covers self-assignment too: releasing the last use first would delete the record that take
	// is about to read.
	if (_texture_ptr != nullptr && _texture_ptr == other._texture_ptr)
	{
		_engine_ptr = other._engine_ptr;
		return *this;
	}
	release();
	take(other);
	return *this;
}

Image::~Image()
{
	release();
}

void Image::release()
{
	TextureRecord* const rec = _texture_ptr;
	if (rec == nullptr)
	{
		return;
	}
	// Cleared before the count drops, so a copy that is not the last simply becomes empty; the
	// last one puts the pointer back for the engine call.
	_texture_ptr = nullptr;
	if (--rec->use_count > 0)
	{
		return;
	}
	// The engine reads the record through the image.
	_texture_ptr = rec;
	if (_engine_ptr != nullptr)
	{
		_engine_ptr->release(*this);
	}
	_texture_ptr = nullptr;
	if (rec->owns_pixels)
	{
		delete [] rec->pixels;
	}
	delete rec;
}

SprungImage::SprungImage(GraphicContextInterface& gc, const Bitmap& bitmap, const kiva::Rect& centre, SprungMode h,
                         SprungMode v, FilterMode filter)
: _engine_ptr(&gc.use_engine())
{
	const float bw = float(bitmap.get_width());
	const float bh = float(bitmap.get_height());
	// The centre comes from skins and scripts: it is kept inside the picture (NaN gives 0), so
	// that no piece is larger than the picture itself.
	const auto inside = [] (float v, float hi) { return !(v > 0) ? 0.f : (v > hi ? hi : v); };
	const float cx = inside(centre.origin.x, bw);
	const float cy = inside(centre.origin.y, bh);
	// Each size is limited to what its origin leaves: in a picture 30 wide, a centre at 10 with
	// width 40 becomes 20 wide and the right column 0.
	const float cw = inside(centre.size.width, bw - cx);
	const float ch = inside(centre.size.height, bh - cy);
	const float xs [3] = { 0, cx, cx + cw };
	const float ws [3] = { cx, cw, bw - cw - cx };
	const float ys [3] = { 0, cy, cy + ch };
	const float hs [3] = { cy, ch, bh - ch - cy };
	const SprungMode mode_h [3] = { SprungMode_STRETCH, h, SprungMode_STRETCH };
	const SprungMode mode_v [3] = { SprungMode_STRETCH, v, SprungMode_STRETCH };
	for (int row = 0; row < 3; ++row)
	{
		for (int col = 0; col < 3; ++col)
		{
			if (!(ws [col] > 0 && hs [row] > 0))
			{
				continue;
			}
			Cropper crop;
			crop.set(int(xs [col]), int(ys [row]), (unsigned int)(ws [col]), (unsigned int)(hs [row]));
			Bitmap piece;
			crop.process(piece, bitmap);
			// A transparent piece stays an empty image, but its column and row sizes still count
			// in the layout.
			if (!piece.is_fully_transparent())
			{
				_image_arr [row * 3 + col] = Image(gc, piece, mode_h [col], mode_v [row], filter);
			}
		}
	}
	for (int i = 0; i < 3; ++i)
	{
		_col_width [i] = ws [i] > 0 ? (unsigned long)(ws [i]) : 0;
		_row_height [i] = hs [i] > 0 ? (unsigned long)(hs [i]) : 0;
	}
}

void SprungImage::get_cols_width(unsigned long& left, unsigned long& centre, unsigned long& right, const kiva::Rect& target) const
{
	left = _col_width [0];
	right = _col_width [2];
	const unsigned long total = target.size.width > 0 ? (unsigned long)(target.size.width) : 0;
	// Compared before subtracting because the unsigned result would wrap: with sides of 10, a
	// target of 50.7 gives 30 and one of 15 gives 0.
	centre = total > left + right ? total - left - right : 0;
}

void SprungImage::get_rows_height(unsigned long& top, unsigned long& middle, unsigned long& bottom, const kiva::Rect& target) const
{
	top = _row_height [0];
	bottom = _row_height [2];
	const unsigned long total = target.size.height > 0 ? (unsigned long)(target.size.height) : 0;
	middle = total > top + bottom ? total - top - bottom : 0;
}

}  // namespace kival
}  // namespace zolt
