// A face of the bundle's fonts at one size, opened on the thread that made it (its thread's
// FreeType handle), with its glyph metrics, kerning and substitution tables. A font whose name
// no file has, or whose file FreeType cannot open, is the default font; on a thread without a
// FreeType handle the font is empty (no glyphs, zero metrics).
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kival/Glyph.h"
#include "zolt/kival/Image.h"
#include "zolt/sys/ThreadMgr.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zolt
{
namespace kival
{

class FontTableGlyphMetrics;
class GraphicContextInterface;
class OpenGLEngine;
class FontTableKern;
class FontTableGlyphSubstitution;

class Font
{
public:
	// A glyph's mask and its offset from the pen (x the horizontal bearing, y minus the vertical
	// bearing: the baseline is at y = 0).
	class GlyphInfo
	{
	public:
		Image _image;
		kiva::Point _offset;
	};

	// The glyph masks of one font for one OpenGL engine, rendered on first use.
	class Glyphs
	{
	public:
		Glyphs(OpenGLEngine& engine, const Font& font) : _engine_ptr(&engine), _font_ptr(&font) {}
		virtual ~Glyphs() = default;

		const Image& get_glyph_mask(kiva::Point& offset, uint32_t glyph_index);

	private:
		OpenGLEngine* _engine_ptr;
		const Font* _font_ptr;
		std::map<uint32_t, GlyphInfo> _map;
	};

	Font(const std::string& name, float size);
	virtual ~Font();

	sys::ThreadMgr::ThreadId get_thread_id() const { return _thread_id; }
	const std::string& get_name() const { return _name; }
	float get_size() const { return _size; }
	float get_ascent() const { return _ascent; }
	float get_descent() const { return _descent; }
	float get_leading() const { return _leading; }
	bool is_empty() const { return _face == nullptr; }

	uint32_t get_gid(uint32_t code_point) const;
	void process_substitution(GlyphSequence& glyphs, GlyphRange& range) const;
	void process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, uint32_t first, uint32_t last) const;
	void measure(TypescriptMeasure& measure, const std::vector<Glyph>& glyphs, uint32_t first, uint32_t last);

	Glyphs& get_glyphs(GraphicContextInterface& gc);
	// Drops the masks made for an engine.
	void release(OpenGLEngine& engine) { _glyphs_map.erase(&engine); }

	// Renders a glyph as a white premultiplied mask into 32-bit pixels (stride in pixels); a
	// bitmap that does not fit entirely is dropped. Overlaps keep the stronger coverage.
	void render_glyph(uint32_t* pixels_ptr, int width_limit, int stride, int height_limit, uint32_t glyph_index, const kiva::Point& pen) const;
	// Puts a FreeType bitmap with its top-left corner at (left, top) into the pixels.
	static void blit_bitmap(uint32_t* pixels_ptr, int width_limit, int stride, int height_limit, const FT_Bitmap& bitmap, int left, int top);

	Font(const Font&) = delete;
	Font& operator=(const Font&) = delete;

private:
	void init();
	bool open_face(FT_Library lib, const std::string& path);

	sys::ThreadMgr::ThreadId _thread_id;
	std::string _name;
	float _size;
	FT_Face _face = nullptr;
	uint32_t _units_per_em = 0;
	float _ascent = 0;
	float _descent = 0;
	float _leading = 0;
	void load_glyph(GlyphInfo& info, OpenGLEngine& engine, uint32_t glyph_index) const;

	std::map<OpenGLEngine*, std::unique_ptr<Glyphs>> _glyphs_map;
	std::unique_ptr<FontTableGlyphMetrics> _metrics_aptr;
	std::unique_ptr<FontTableKern> _kern_aptr;
	std::unique_ptr<FontTableGlyphSubstitution> _gsub_aptr;
};

}  // namespace kival
}  // namespace zolt
