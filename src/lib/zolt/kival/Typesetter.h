// Lays out one state of a styled text: maps characters to glyphs run by run (right-to-left runs
// reversed), applies the fonts' forms and ligatures, suggests line breaks, lays lines out and
// answers caret, selection and hit-test questions. Made again after every edit of the text.
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/Glyph.h"
#include "zolt/kival/Scripture.h"

#include <cstdint>
#include <vector>

namespace zolt
{
namespace kival
{

class GraphicContextInterface;

class Typesetter : public GlyphSequence
{
public:
	class Char
	{
	public:
		int32_t _code_point = 0;
		uint32_t _glyph_pos = 0;
	};

	class Run
	{
	public:
		uint32_t _first_char = 0;
		uint32_t _last_char = 0;
		uint32_t _first_glyph = 0;
		uint32_t _last_glyph = 0;
		float _ascent = 0;
		float _descent = 0;
		float _leading = 0;
		float _advance = 0;
		bool _image_flag = false;
		float _left_bearing = 0;
		float _right_overhang = 0;
		float _min_y = 0;
		float _max_y = 0;
	};

	class LineInfo
	{
	public:
		std::vector<Run> _runs;
		float _space_before = 0;
		float _ascent = 0;
		float _descent = 0;
		float _leading = 0;
		float _space_after = 0;
		float _width = 0;
		float _left_bearing = 0;
		float _right_overhang = 0;
		float _min_y = 0;
		float _max_y = 0;
		bool _trailing_line_flag = false;
		uint32_t _first_char = 0;
		uint32_t _last_char = 0;
		bool _rtl_flag = false;
	};

	typedef std::vector<LineInfo> LineArray;

	explicit Typesetter(Scripture& text);
	~Typesetter() override = default;

	float suggest_line_break(uint32_t& brk, float& height, uint32_t start, float max_width) const;
	const LineInfo& layout_line(const Scripture::Range& range, float max_width, bool flag, const LineInfo* prev_ptr);
	LineArray::const_iterator begin_line() const { return _lines.begin(); }
	LineArray::const_iterator end_line() const { return _lines.end(); }

	void draw(GraphicContextInterface& gc, const kiva::Point& origin, const LineInfo& line) const;
	uint32_t location_to_position(const kiva::Point& pt) const;
	void get_caret_location(kiva::Point& out, uint32_t pos, const kiva::Point& origin) const;
	void get_selection_location(kiva::Point& out, float& width, uint32_t pos, const kiva::Point& origin) const;
	void draw_caret(GraphicContextInterface& gc, uint32_t pos, const kiva::Point& origin, const Color& color) const;

	// GlyphSequence
	Glyph& get_glyph(uint32_t pos) override { return _glyphs[pos]; }
	void erase_glyph(uint32_t pos, GlyphRange& range) override;

	std::vector<Run>::const_iterator find_run(uint32_t pos) const;
	void measure(float& width, float& trailing, float& ascent, float& descent, const Scripture::Range& range) const;

	// Read access for the owners' tests and drawing.
	const std::vector<Glyph>& use_glyphs() const { return _glyphs; }
	const std::vector<uint32_t>& use_slot_map() const { return _slot_map; }
	const std::vector<Char>& use_slots() const { return _slots; }

	Typesetter(const Typesetter&) = delete;
	Typesetter& operator=(const Typesetter&) = delete;

private:
	void preprocess();
	// The glyphs [first, last) of the characters [first_char, last_char) of a text run, kept
	// inside the run's glyphs (a ligature at the end of a run covers several positions).
	GlyphRange get_glyph_range(const Run& run, uint32_t first_char, uint32_t last_char) const;
	// The glyph showing a position, inside its run's glyphs.
	uint32_t get_glyph_pos(const Run& run, uint32_t pos) const;
	void measure_in_run(float& width, float& trailing, float& ascent, float& descent, const Run& run, uint32_t first_char, uint32_t last_char) const;
	// The line of a position and its baseline y, or end_line.
	LineArray::const_iterator find_line(float& baseline, float& top, uint32_t pos, const kiva::Point& origin) const;
	// The line run containing pos, with the advances of the runs before it; false when none.
	bool find_line_run(const Run*& run_ptr, float& x, const LineInfo& line, uint32_t pos) const;

	Scripture& _text;
	std::vector<uint32_t> _slot_map;
	std::vector<Char> _slots;
	std::vector<Run> _runs;
	std::vector<Glyph> _glyphs;
	LineArray _lines;
};

}  // namespace kival
}  // namespace zolt
