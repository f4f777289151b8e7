/*
 * Turns the text into glyphs once, in the constructor, and then answers layout and position
 * questions from the result. Three index spaces are in play: characters in logical order, slots in
 * visual order, and glyphs, which start out one per slot and become fewer when a font's
 * substitution erases some. _slot_map leads from character to slot, and a slot's _glyph_pos leads
 * on to the glyph. layout_line appends to _lines, and the caret, selection and hit-test methods
 * add up line heights from the front, so lines have to be laid out from top to bottom before those
 * methods are used.
 */
#include "zolt/kival/Typesetter.h"

#include "zolt/kiva/Rect.h"
#include "zolt/kival/Font.h"
#include "zolt/kival/GraphicContextInterface.h"
#include "zolt/kival/Image.h"
#include "zolt/txt/unicode/CharData.h"

#include <algorithm>

namespace zolt
{
namespace kival
{

namespace uni = txt::unicode;

namespace
{

bool is_separator(int32_t c)
{
	const uni::Categ cat = uni::CharData::get_categ(c);
	return cat == uni::Categ_ZS || cat == uni::Categ_ZL || cat == uni::Categ_ZP;
}

bool is_mandatory_break(int32_t c)
{
	const uni::LineBreakProp cls = uni::CharData::get_line_break_prop(c);
	return cls == uni::LineBreakProp_BK || cls == uni::LineBreakProp_CR || cls == uni::LineBreakProp_LF
	    || cls == uni::LineBreakProp_NL;
}

float line_advance(const Typesetter::LineInfo& line)
{
	return line._space_before + line._ascent + line._descent + line._leading + line._space_after;
}

}  // namespace

Typesetter::Typesetter(Scripture& text) : _text(text)
{
	preprocess();
}

void Typesetter::preprocess()
{
	const uint32_t n = _text.size();
	_slot_map.assign(n, 0);
	_slots.assign(n, Char());
	_glyphs.assign(n, Glyph());
	uint32_t p = 0;
	while (p < n)
	{
		// At least one character is taken, so the loop advances even if no later run start is
		// reported.
		const uint32_t e = std::max(_text.get_next_run(p), p + 1);
		Font* const font_ptr = _text.get_font(p);
		const bool rtl_flag = _text.get_direction(p) != 0;
		Run run;
		run._first_char = p;
		run._last_char = e;
		run._first_glyph = p;
		run._last_glyph = e;
		if (font_ptr != nullptr)
		{
			run._ascent = font_ptr->get_ascent();
			run._descent = font_ptr->get_descent();
			run._leading = font_ptr->get_leading();
		}
		_runs.push_back(run);
		const uint32_t len = e - p;
		for (uint32_t k = 0; k < len; ++k)
		{
			// A right-to-left run of characters 3 to 5 (p = 3, e = 6) gets slots 5, 4, 3; left to
			// right, slot and character are equal.
			_slot_map[p + k] = rtl_flag ? e - 1 - k : p + k;
		}
		for (uint32_t k = 0; k < len; ++k)
		{
			const uint32_t s = p + k;
			// Reversing a run twice restores it, so the same map also gives the character shown in
			// a slot.
			const uint32_t c = _slot_map[s];
			const int32_t cp = _text.get_char(c);
			_slots[s]._code_point = cp;
			_slots[s]._glyph_pos = s;
			Glyph& g = _glyphs[s];
			g._glyph_index = (font_ptr != nullptr) ? font_ptr->get_gid(uint32_t(cp)) : 0;
			g._slot = s;
			g._char_index = c;
			g._rtl_flag = rtl_flag;
			g._separator_flag = is_separator(cp);
		}
		// A separate pass, because the flags look at the separator flag of the glyph on either
		// side. The ends of a run count as word edges. In a right-to-left run the word starts at
		// its right side, so the two flags swap.
		for (uint32_t k = 0; k < len; ++k)
		{
			Glyph& g = _glyphs[p + k];
			const bool left_flag = (k == 0 || _glyphs[p + k - 1]._separator_flag);
			const bool right_flag = (k + 1 == len || _glyphs[p + k + 1]._separator_flag);
			g._word_start_flag = rtl_flag ? right_flag : left_flag;
			g._word_end_flag = rtl_flag ? left_flag : right_flag;
		}
		p = e;
	}
	// Substitution waits until every run exists, because erase_glyph moves the glyph ranges of
	// later runs and the positions in later slots. It changes runs in place and adds none, so the
	// reference to the current run stays valid.
	for (size_t r = 0; r < _runs.size(); ++r)
	{
		const Run& run = _runs[r];
		Font* const font_ptr = _text.get_font(run._first_char);
		if (font_ptr == nullptr)
		{
			continue;
		}
		GlyphRange range = get_glyph_range(run, run._first_char, run._last_char);
		font_ptr->process_substitution(*this, range);
	}
}

// The first character of a right-to-left run has the highest glyph, so the two ends are sorted
// before use. The clamps keep at least one glyph: if a run of three characters has glyphs [0, 2)
// after its last glyph was erased, character 2 still points to glyph 2, and the result is [1, 2).
GlyphRange Typesetter::get_glyph_range(const Run& run, uint32_t first_char, uint32_t last_char) const
{
	GlyphRange range;
	range._first = run._first_glyph;
	range._last = run._first_glyph;
	if (first_char >= last_char || last_char > _slot_map.size())
	{
		return range;
	}
	const uint32_t g_first = _slots[_slot_map[first_char]]._glyph_pos;
	const uint32_t g_last = _slots[_slot_map[last_char - 1]]._glyph_pos;
	// An empty run has to leave here, since the clamps below need a lower bound that is not above
	// the upper one.
	if (run._first_glyph >= run._last_glyph)
	{
		return range;
	}
	const uint32_t lower = std::clamp(std::min(g_first, g_last), run._first_glyph, run._last_glyph - 1);
	const uint32_t upper = std::clamp(std::max(g_first, g_last) + 1, lower + 1, run._last_glyph);
	range._first = lower;
	range._last = upper;
	return range;
}

// The caller must pass a position inside the text and a run that still has glyphs; for an empty
// run the result is not one of its glyphs.
uint32_t Typesetter::get_glyph_pos(const Run& run, uint32_t pos) const
{
	const uint32_t g = _slots[_slot_map[pos]]._glyph_pos;
	return std::clamp(g, run._first_glyph, std::max(run._first_glyph, run._last_glyph - 1));
}

void Typesetter::erase_glyph(uint32_t pos, GlyphRange& range)
{
	if (pos >= _glyphs.size())
	{
		return;
	}
	// The slot is read from the glyph, because glyph positions fall behind slot numbers once
	// something has been erased. The erased glyph's own slot keeps its old position, which may
	// then lie just past the run; the lookups clamp it back.
	const uint32_t slot = _glyphs[pos]._slot;
	for (size_t s = size_t(slot) + 1; s < _slots.size(); ++s)
	{
		--_slots[s]._glyph_pos;
	}
	for (Run& run : _runs)
	{
		if (pos < run._first_glyph)
		{
			--run._first_glyph;
			--run._last_glyph;
		}
		else if (pos < run._last_glyph)
		{
			--run._last_glyph;
		}
	}
	_glyphs.erase(_glyphs.begin() + pos);
	// The caller's range shrinks too, so a font can go on walking it after the erasure.
	if (range._last > range._first)
	{
		--range._last;
	}
}

std::vector<Typesetter::Run>::const_iterator Typesetter::find_run(uint32_t pos) const
{
	return std::find_if(_runs.begin(), _runs.end(), [pos](const Run& run) { return pos >= run._first_char && pos < run._last_char; });
}

void Typesetter::measure_in_run(float& width, float& trailing, float& ascent, float& descent, const Run& run, uint32_t first_char, uint32_t last_char) const
{
	width = 0;
	trailing = 0;
	ascent = run._ascent;
	descent = run._descent;
	Font* const font_ptr = _text.get_font(run._first_char);
	if (font_ptr == nullptr)
	{
		return;
	}
	const GlyphRange range = get_glyph_range(run, first_char, last_char);
	TypescriptMeasure m;
	font_ptr->measure(m, _glyphs, range._first, range._last);
	width = m._non_sep_advance;
	trailing = m._sep_advance;
}

// Ascent and descent are only raised, never reset, so the caller must set them first; width and
// trailing start from 0 here.
void Typesetter::measure(float& width, float& trailing, float& ascent, float& descent, const Scripture::Range& range) const
{
	width = 0;
	trailing = 0;
	uint32_t p = range._first;
	for (auto it = find_run(p); it != _runs.end() && p < range._last; ++it)
	{
		const uint32_t e = std::min(range._last, it->_last_char);
		float w = 0;
		float tr = 0;
		float a = 0;
		float d = 0;
		measure_in_run(w, tr, a, d, *it, p, e);
		// The separator advance of one run counts only when another run follows. Widths 30 and 20
		// with 4 of trailing space after the first give 30 + 4 + 20 = 54.
		width += trailing + w;
		trailing = tr;
		ascent = std::max(ascent, a);
		descent = std::max(descent, d);
		p = e;
	}
}

// Adds whole segments between allowed breaks until one no longer fits, and never goes past the
// next explicit break. The returned width leaves out the trailing separators of the last segment.
float Typesetter::suggest_line_break(uint32_t& brk, float& height, uint32_t start, float max_width) const
{
	const uint32_t n = _text.size();
	if (n == 0)
	{
		brk = 0;
		height = 0;
		return 0;
	}
	const uint32_t end = _text.get_next_explicit_break(start);
	float total = 0;
	float width = 0;
	float max_a = 0;
	float max_d = 0;
	bool fitted_flag = false;
	uint32_t p = start;
	while (p < end)
	{
		const uint32_t seg_end = std::min(_text.get_next_possible_line_break(p), end);
		float w = 0;
		float tr = 0;
		float a = 0;
		float d = 0;
		measure(w, tr, a, d, Scripture::Range { p, seg_end });
		// Only the visible part has to fit. With max_width 100, segments of 60 + 5 and 35 + 5 both
		// fit (65 + 35 = 100), although the total including separators is 105.
		if (total + w > max_width)
		{
			break;
		}
		width = total + w;
		total += w + tr;
		max_a = std::max(max_a, a);
		max_d = std::max(max_d, d);
		p = seg_end;
		fitted_flag = true;
	}
	if (fitted_flag)
	{
		brk = p;
		height = max_a + max_d;
		return width;
	}
	// With nothing fitted, the first segment is taken whole, so the returned width can exceed
	// max_width.
	const uint32_t seg_end = std::min(_text.get_next_possible_line_break(start), std::max(end, start));
	float w = 0;
	float tr = 0;
	float a = 0;
	float d = 0;
	measure(w, tr, a, d, Scripture::Range { start, seg_end });
	brk = std::min(seg_end, n);
	height = a + d;
	return w;
}

// The returned reference points into _lines, so the next call may invalidate it.
const Typesetter::LineInfo& Typesetter::layout_line(const Scripture::Range& range, float /*max_width*/, bool /*flag*/, const LineInfo* /*prev_ptr*/)
{
	// An index is kept because adding the trailing line below can reallocate _lines and leave the
	// reference to this line dangling.
	const size_t line_index = _lines.size();
	_lines.emplace_back();
	LineInfo& line = _lines.back();
	line._first_char = range._first;
	line._last_char = range._last;
	uint32_t p = range._first;
	// Each text run is cut to the part inside the line, so a line run carries its own glyph range
	// and advance.
	for (auto it = find_run(p); it != _runs.end() && p < range._last; ++it)
	{
		const uint32_t e = std::min(range._last, it->_last_char);
		Run run;
		run._first_char = p;
		run._last_char = e;
		const GlyphRange g = get_glyph_range(*it, p, e);
		run._first_glyph = g._first;
		run._last_glyph = g._last;
		run._ascent = it->_ascent;
		run._descent = it->_descent;
		run._leading = it->_leading;
		Font* const font_ptr = _text.get_font(p);
		if (font_ptr != nullptr && g._first < g._last)
		{
			// Measuring first loads the metrics that positioning reads.
			TypescriptMeasure loaded;
			font_ptr->measure(loaded, _glyphs, g._first, g._last);
			TypescriptMeasure m;
			font_ptr->process_position(m, _glyphs, g._first, g._last);
			run._advance = m._non_sep_advance + m._sep_advance;
			if (m._min_x <= m._max_x)
			{
				run._left_bearing = m._min_x;
				// Bounds reaching 52 with an advance of 50 give an overhang of 2; it is negative
				// when they end before the advance.
				run._right_overhang = m._max_x - run._advance;
			}
			if (m._min_y <= m._max_y)
			{
				run._min_y = m._min_y;
				run._max_y = m._max_y;
			}
		}
		line._runs.push_back(run);
		p = e;
	}
	for (const Run& run : line._runs)
	{
		line._ascent = std::max(line._ascent, run._ascent);
		line._descent = std::max(line._descent, run._descent);
		line._leading = std::max(line._leading, run._leading);
		line._width += run._advance;
		line._min_y = std::min(line._min_y, run._min_y);
		line._max_y = std::max(line._max_y, run._max_y);
	}
	if (!line._runs.empty())
	{
		line._left_bearing = line._runs.front()._left_bearing;
		line._right_overhang = line._runs.back()._right_overhang;
	}
	const uint32_t n = _text.size();
	// Text ending in a mandatory break gets an extra line [n, n) without runs, so the caret after
	// the break has a line of its own, as high as this one.
	if (n > 0 && range._last == n && is_mandatory_break(_text.get_char(n - 1)))
	{
		LineInfo trailing;
		trailing._first_char = n;
		trailing._last_char = n;
		trailing._ascent = line._ascent;
		trailing._descent = line._descent;
		trailing._leading = line._leading;
		trailing._trailing_line_flag = true;
		_lines.push_back(trailing);
	}
	return _lines[line_index];
}

void Typesetter::draw(GraphicContextInterface& gc, const kiva::Point& origin, const LineInfo& line) const
{
	float pen_x = origin.x;
	for (const Run& run : line._runs)
	{
		Font* font_ptr = nullptr;
		Font::Glyphs* glyphs_ptr = nullptr;
		for (uint32_t i = run._first_glyph; i < run._last_glyph && i < _glyphs.size(); ++i)
		{
			const Glyph& g = _glyphs[i];
			Font* const f_ptr = _text.get_font(g._char_index);
			if (f_ptr == nullptr)
			{
				continue;
			}
			// The font is looked up for each glyph, but its glyph set is fetched again only when
			// the font changes.
			if (f_ptr != font_ptr)
			{
				font_ptr = f_ptr;
				glyphs_ptr = &font_ptr->get_glyphs(gc);
			}
			kiva::Point offset;
			const Image& mask = glyphs_ptr->get_glyph_mask(offset, g._glyph_index);
			const kiva::Point pt(pen_x + g._x + offset.x, origin.y + g._y + offset.y);
			gc.draw(mask, pt, _text.get_color(g._char_index));
		}
		pen_x += run._advance;
	}
}

Typesetter::LineArray::const_iterator Typesetter::find_line(float& baseline, float& top, uint32_t pos, const kiva::Point& origin) const
{
	float y = origin.y;
	for (auto it = _lines.begin(); it != _lines.end(); ++it)
	{
		const bool last_flag = (it + 1 == _lines.end());
		// A position equal to a line's end belongs to the next line, except on the last one. With
		// lines [0, 5) and [5, 9), position 5 is on the second line and so is 9.
		if (pos >= it->_first_char && (it->_first_char == it->_last_char || last_flag || pos < it->_last_char))
		{
			top = y;
			baseline = y + it->_space_before + it->_ascent;
			return it;
		}
		y += line_advance(*it);
	}
	return _lines.end();
}

bool Typesetter::find_line_run(const Run*& run_ptr, float& x, const LineInfo& line, uint32_t pos) const
{
	x = 0;
	for (const Run& run : line._runs)
	{
		if (pos >= run._first_char && pos < run._last_char)
		{
			run_ptr = &run;
			// A run without glyphs also gives false, because the callers use the result to index
			// _glyphs.
			return run._first_glyph < run._last_glyph;
		}
		x += run._advance;
	}
	return false;
}

// If no line or run holds the position, out keeps the caller's value, which draw_caret relies on.
void Typesetter::get_caret_location(kiva::Point& out, uint32_t pos, const kiva::Point& origin) const
{
	if (_lines.empty())
	{
		out = kiva::Point(origin.x, origin.y + _text.get_main_state_font().get_ascent());
		return;
	}
	float baseline = 0;
	float top = 0;
	const auto line_it = find_line(baseline, top, pos, origin);
	if (line_it == _lines.end())
	{
		return;
	}
	float x = 0;
	// The end of the text has no glyph of its own, so x is the right edge of the last glyph; on a
	// trailing line without runs it stays 0.
	if (pos >= _text.size())
	{
		const auto& runs = line_it->_runs;
		for (size_t r = 0; r + 1 < runs.size(); ++r)
		{
			x += runs[r]._advance;
		}
		if (!runs.empty() && runs.back()._first_glyph < runs.back()._last_glyph)
		{
			const Glyph& g = _glyphs[runs.back()._last_glyph - 1];
			x += g._x + g._advance;
		}
	}
	else
	{
		const Run* run_ptr = nullptr;
		if (!find_line_run(run_ptr, x, *line_it, pos))
		{
			return;
		}
		x += _glyphs[get_glyph_pos(*run_ptr, pos)]._x;
	}
	out = kiva::Point(origin.x + x, baseline);
}

void Typesetter::get_selection_location(kiva::Point& out, float& width, uint32_t pos, const kiva::Point& origin) const
{
	float baseline = 0;
	float top = 0;
	const auto line_it = find_line(baseline, top, pos, origin);
	if (line_it == _lines.end())
	{
		return;
	}
	float x = 0;
	const Run* run_ptr = nullptr;
	if (!find_line_run(run_ptr, x, *line_it, pos))
	{
		return;
	}
	const Glyph& g = _glyphs[get_glyph_pos(*run_ptr, pos)];
	out = kiva::Point(origin.x + x + g._x, baseline);
	width = g._advance;
}

void Typesetter::draw_caret(GraphicContextInterface& gc, uint32_t pos, const kiva::Point& origin, const Color& color) const
{
	gc.save_graphic_state();
	gc.set_fill_color(color);
	if (_lines.empty())
	{
		const Font& font = _text.get_main_state_font();
		gc.fill(kiva::Rect(origin.x, origin.y, 1, font.get_ascent() + font.get_descent()));
	}
	else
	{
		float baseline = 0;
		float top = 0;
		const auto line_it = find_line(baseline, top, pos, origin);
		if (line_it != _lines.end())
		{
			// Preset to the line start, in case get_caret_location finds no run and leaves it
			// unchanged.
			kiva::Point caret(origin.x, baseline);
			get_caret_location(caret, pos, origin);
			gc.fill(kiva::Rect(caret.x, top + line_it->_space_before, 1, line_it->_ascent + line_it->_descent));
		}
	}
	gc.restore_graphic_state();
}

// The point is relative to the top left of the first line. Points above the first line or below
// the last one count as on that line.
uint32_t Typesetter::location_to_position(const kiva::Point& pt) const
{
	if (_lines.empty())
	{
		return 0;
	}
	auto it = _lines.begin();
	// y is measured from the baseline of the current line. With ascent 10, descent 3 and leading
	// 2, a point at 18 is 8 below the first baseline, more than 5, so it moves on to -7 from the
	// second.
	float y = pt.y - (it->_space_before + it->_ascent);
	while (true)
	{
		const float below = it->_descent + it->_leading + it->_space_after;
		if (y <= below || it + 1 == _lines.end())
		{
			break;
		}
		y -= below;
		++it;
		y -= it->_space_before + it->_ascent;
	}
	const LineInfo& line = *it;
	const uint32_t first = line._first_char;
	// A line that is not the last stops one short of its end, since the end position would show on
	// the next line: for [0, 5) the far right gives 4. The test for 0 prevents unsigned
	// wrap-around.
	const uint32_t last = (it + 1 == _lines.end()) ? line._last_char : std::max(first, line._last_char - (line._last_char > 0 ? 1 : 0));
	if (pt.x <= 0)
	{
		return first;
	}
	float x = pt.x;
	for (const Run& run : line._runs)
	{
		if (x < run._advance)
		{
			uint32_t result = 0;
			for (uint32_t i = run._first_glyph; i < run._last_glyph && i < _glyphs.size(); ++i)
			{
				const Glyph& g = _glyphs[i];
				if (x < g._advance)
				{
					const bool first_half_flag = x < g._advance * 0.5f;
					// The half nearer the reading start gives the character itself, the other half
					// the next position. For character 7 with advance 10 and x = 3, this is 7 left
					// to right and 8 right to left.
					result = (first_half_flag != g._rtl_flag) ? g._char_index : g._char_index + 1;
					break;
				}
				x -= g._advance;
			}
			return std::clamp(result, first, last);
		}
		x -= run._advance;
	}
	return last;
}

}  // namespace kival
}  // namespace zolt
