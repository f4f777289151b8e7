/*
 * Holds a text in one font and colour and measures or draws it. The constructor finishes the edit
 * before it builds the typesetter on the text; layout waits until a bounds getter or draw calls
 * update, and _stale_flag keeps it from being repeated.
 */
#include "zolt/kival/LabelString.h"

#include "zolt/kival/FontManager.h"

namespace zolt
{
namespace kival
{

LabelString::LabelString(const std::string& font_name, float font_size, const std::string& utf8, const Color& color)
{
	Font& font = FontManager::use_instance().get_font(font_name, font_size);
	std::u32string text;
	to_ustr(text, utf8);
	_text.begin_edit();
	_text.push_state_font(font);
	_text.set_state_color(color);
	_text.insert(0, text);
	_text.end_edit();
	_typesetter_aptr = std::make_unique<Typesetter>(_text);
}

void LabelString::to_ustr(std::u32string& out, const std::string& utf8)
{
	Scripture::decode_utf8(out, utf8);
}

void LabelString::update() const
{
	if (!_typesetter_aptr || !_stale_flag || _text.size() == 0)
	{
		return;
	}
	uint32_t brk = 0;
	float height = 0;
	// The huge width keeps ordinary text from wrapping; only the text up to the first suggested
	// break is laid out.
	_typesetter_aptr->suggest_line_break(brk, height, 0, 1000000.0f);
	const Typesetter::LineInfo& line = _typesetter_aptr->layout_line(Scripture::Range { 0, brk }, 1000000.0f, false, nullptr);
	_stale_flag = false;
	// Bounds are relative to the baseline, y downward: an ascent of 12 and a descent of 4 give y
	// -12 and height 16.
	_typographic_bounds = kiva::Rect(0, -line._ascent, line._width, line._ascent + line._descent);
	_image_bounds = kiva::Rect(line._left_bearing, line._min_y, line._width + line._right_overhang - line._left_bearing,
	                           line._max_y - line._min_y);
}

const kiva::Rect& LabelString::get_typographic_bounds() const
{
	update();
	return _typographic_bounds;
}

const kiva::Rect& LabelString::get_image_bounds() const
{
	update();
	return _image_bounds;
}

void LabelString::draw(GraphicContextInterface& gc) const
{
	update();
	if (!_typesetter_aptr)
	{
		return;
	}
	auto it = _typesetter_aptr->begin_line();
	// Empty text is not laid out by update, so this test must come before the first line is read.
	if (it == _typesetter_aptr->end_line())
	{
		return;
	}
	float y = it->_space_before;
	for (; it != _typesetter_aptr->end_line(); ++it)
	{
		_typesetter_aptr->draw(gc, kiva::Point(0, y), *it);
		y += it->_descent + it->_leading + it->_space_after + it->_space_before + it->_ascent;
	}
}

}  // namespace kival
}  // namespace zolt
