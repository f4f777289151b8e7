/*
 * Opens one FreeType face at one size and turns its glyphs into white masks, cached per OpenGL
 * engine. Construction opens the named file or the default one, derives the line metrics, and
 * builds the table helpers even without a face, so the layout methods can call them unchecked. A
 * mask request goes from get_glyphs to get_glyph_mask, which on a first request has load_glyph
 * size the image, draw into a pixel buffer and hand it to the engine. Measuring and drawing share
 * the face's single glyph slot, so each load overwrites what the last one left there.
 */
#include "zolt/kival/Font.h"

#include "zolt/kival/GraphicContextInterface.h"
#include "zolt/kival/freetype/FTLibrary.h"
#include "zolt/kival/opengl/OpenGLEngine.h"
#include "zolt/kival/freetype/FontResources.h"
#include "zolt/kival/freetype/FontTableGlyphMetrics.h"
#include "zolt/kival/freetype/FontTableGlyphSubstitution.h"
#include "zolt/kival/freetype/FontTableKern.h"
#include "zolt/zdbg/Log.h"

#include <algorithm>

namespace zolt
{
namespace kival
{

Font::Font(const std::string& name, float size)
: _thread_id(sys::ThreadMgr::get_current_thread_id())
, _name(name)
, _size(size)
{
	init();
}

Font::~Font()
{
	// The table helpers were built from the face, so they go before FT_Done_Face frees it.
	_glyphs_map.clear();
	_metrics_aptr.reset();
	_kern_aptr.reset();
	_gsub_aptr.reset();
	if (_face != nullptr)
	{
		FT_Done_Face(_face);
	}
}

bool Font::open_face(FT_Library lib, const std::string& path)
{
	if (path.empty() || FT_New_Face(lib, path.c_str(), 0, &_face) != 0)
	{
		// A null face is what the other methods test for an empty font, so a failed open must
		// leave exactly that.
		_face = nullptr;
		return false;
	}
	return true;
}

void Font::init()
{
	FT_Library* const lib_ptr = FTLibrary::use_instance().get();
	if (lib_ptr == nullptr || *lib_ptr == nullptr)
	{
		ZOLT_LOG_WARNING("Font \"%1%\": this thread has no FreeType library, the font is empty.", _name.c_str());
	}
	else
	{
		FontResources& res = FontResources::use_instance();
		if (!open_face(*lib_ptr, res.get(_name)._path))
		{
			res.note_fallback(_name, "its file cannot be opened");
			const std::string def_path = res.get_default()._path;
			if (!open_face(*lib_ptr, def_path) && !def_path.empty())
			{
				ZOLT_LOG_WARNING("Font \"%1%\": the default font cannot be opened, the font is empty.", _name.c_str());
			}
		}
	}
	if (_face != nullptr)
	{
		// FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: size 12 is passed
		// as 768 and gives 12 pixels per em. The zero width means the same as the height.
		FT_Set_Char_Size(_face, 0, FT_F26Dot6(_size * 64), 72, 72);
		FT_Select_Charmap(_face, FT_ENCODING_UNICODE);
		_units_per_em = _face->units_per_EM;
		const FT_Size_Metrics& m = _face->size->metrics;
		// The metrics are in 1/64 pixel and the descender is negative below the baseline. With
		// ascender 704, descender -192 and height 960, the ascent is 11, the descent 3 and the
		// leading (960 - 192 - 704) / 64 = 1.
		_ascent = float(m.ascender) / 64;
		_descent = -float(m.descender) / 64;
		_leading = float(m.height + m.descender - m.ascender) / 64;
	}
	_metrics_aptr = std::make_unique<FontTableGlyphMetrics>(_face);
	_kern_aptr = std::make_unique<FontTableKern>(_face, _units_per_em, _size);
	_gsub_aptr = std::make_unique<FontTableGlyphSubstitution>(_face);
}

uint32_t Font::get_gid(uint32_t code_point) const
{
	return (_face == nullptr) ? 0 : uint32_t(FT_Get_Char_Index(_face, code_point));
}

void Font::process_substitution(GlyphSequence& glyphs, GlyphRange& range) const
{
	_gsub_aptr->process_substitution(glyphs, range);
}

void Font::process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, uint32_t first, uint32_t last) const
{
	_metrics_aptr->process_position(measure, glyphs, first, last);
	_kern_aptr->process_position(measure, glyphs, first, last);
}

void Font::measure(TypescriptMeasure& measure, const std::vector<Glyph>& glyphs, uint32_t first, uint32_t last)
{
	_metrics_aptr->measure(measure, glyphs, first, last);
	_kern_aptr->measure(measure, glyphs, first, last);
}

Font::Glyphs& Font::get_glyphs(GraphicContextInterface& gc)
{
	OpenGLEngine& engine = gc.use_engine();
	// The lookup itself inserts a null entry for a new engine, which is filled below. The returned
	// reference holds until release is called for that engine or the font is destroyed.
	std::unique_ptr<Glyphs>& glyphs_aptr = _glyphs_map[&engine];
	if (!glyphs_aptr)
	{
		glyphs_aptr = std::make_unique<Glyphs>(engine, *this);
	}
	return *glyphs_aptr;
}

const Image& Font::Glyphs::get_glyph_mask(kiva::Point& offset, uint32_t glyph_index)
{
	auto it = _map.find(glyph_index);
	if (it == _map.end())
	{
		// A glyph that FreeType cannot load gets an entry as well, with zero size and offset, so
		// it is not tried again on each request.
		it = _map.emplace(glyph_index, GlyphInfo()).first;
		_font_ptr->load_glyph(it->second, *_engine_ptr, glyph_index);
	}
	offset = it->second._offset;
	return it->second._image;
}

void Font::load_glyph(GlyphInfo& info, OpenGLEngine& engine, uint32_t glyph_index) const
{
	float x = 0;
	float y = 0;
	float w = 0;
	float h = 0;
	// This first load only measures. It uses the same light hinting target as render_glyph, so
	// that the box fits the bitmap drawn later.
	if (_face != nullptr && FT_Load_Glyph(_face, glyph_index, FT_LOAD_TARGET_LIGHT) == 0)
	{
		const FT_Glyph_Metrics& m = _face->glyph->metrics;
		x = float(m.horiBearingX) / 64;
		y = -float(m.horiBearingY) / 64;
		w = float(m.width) / 64;
		h = float(m.height) / 64;
	}
	// Converting a negative float to an unsigned type is undefined, hence the clamp before the
	// cast.
	const unsigned long mask_w = (unsigned long)std::max(w, 0.f);
	const unsigned long mask_h = (unsigned long)std::max(h, 0.f);
	engine.prepare(info._image, mask_w, mask_h);
	const unsigned long stride = info._image.get_row_length();
	const unsigned long tex_h = info._image.get_texture_height();
	// The stride and height come from the image, so prepare has to run first. The buffer must
	// start zeroed because blit_bitmap merges with the pixels it finds, and an empty glyph still
	// gets one pixel.
	PixArgb* const pixels_ptr = new PixArgb [std::max(stride * tex_h, 1ul)]();
	info._offset = kiva::Point(x, y);
	// The pen cancels the bearing, which puts the bitmap at the mask's corner: with bearings 1 and
	// 9 the offset is (1, -9), the pen (-1, 9), and left and top both come out as 0.
	render_glyph(pixels_ptr, int(info._image.get_width()), int(stride), int(tex_h), glyph_index, kiva::Point(-x, -y));
	engine.create(info._image, pixels_ptr, Image::Conf(), true);
}

void Font::render_glyph(uint32_t* pixels_ptr, int width_limit, int stride, int height_limit, uint32_t glyph_index, const kiva::Point& pen) const
{
	// Index 0 is the missing glyph, which get_gid also returns without a face; it draws nothing.
	if (glyph_index == 0 || _face == nullptr)
	{
		return;
	}
	if (FT_Load_Glyph(_face, glyph_index, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0)
	{
		return;
	}
	const FT_GlyphSlot slot = _face->glyph;
	const int left = slot->bitmap_left + int(pen.x);
	const int top = int(pen.y) - slot->bitmap_top;
	blit_bitmap(pixels_ptr, width_limit, stride, height_limit, slot->bitmap, left, top);
}

void Font::blit_bitmap(uint32_t* pixels_ptr, int width_limit, int stride, int height_limit, const FT_Bitmap& bitmap, int left, int top)
{
	const int64_t w = bitmap.width;
	const int64_t h = bitmap.rows;
	// The sums are done in 64 bits, so a huge bitmap cannot wrap past the limits that guard the
	// writes below.
	if (left < 0 || top < 0 || left + w > width_limit || top + h > height_limit || w > stride
	    || bitmap.buffer == nullptr)
	{
		return;
	}
	const int64_t row_step = bitmap.pitch;
	for (int64_t r = 0; r < h; ++r)
	{
		// A negative pitch stores the rows bottom-up.
		const uint8_t* const row_ptr = bitmap.buffer + (row_step >= 0 ? r * row_step : (h - 1 - r) * -row_step);
		uint32_t* const dst_ptr = pixels_ptr + (int64_t(top) + r) * stride + left;
		for (int64_t x = 0; x < w; ++x)
		{
			uint32_t c = 0;
			if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
			{
				c = row_ptr [x];
			}
			else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
			{
				// Monochrome rows pack eight pixels to a byte, leftmost in the highest bit: x = 10
				// reads bit 5 of byte 1.
				c = ((row_ptr [x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0;
			}
			const uint32_t a = std::max(dst_ptr [x] >> 24, c);
			// In premultiplied white each colour channel equals the alpha, so a coverage of 128 is
			// stored as 0x80808080.
			dst_ptr [x] = (a << 24) | (a << 16) | (a << 8) | a;
		}
	}
}

}  // namespace kival
}  // namespace zolt
