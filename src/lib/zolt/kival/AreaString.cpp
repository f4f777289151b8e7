/*
 * Lays text out lazily and draws the result line by line. Edits and size changes only mark the
 * layout stale; update then breaks the text into lines held by the typesetter, and the drawing
 * methods call it before they read those lines. Each walk over the lines rebuilds the baseline
 * from the same metrics, so text and selection agree.
 */
#include "zolt/kival/AreaString.h"

#include "zolt/kival/GraphicContextInterface.h"

#include <algorithm>
#include <cmath>

namespace zolt
{
namespace kival
{

namespace
{

float clamp_extent(float v)
{
	// NaN is unequal to itself, so if let through it would make set_bounds mark the layout stale
	// at every call.
	return (std::isnan(v) || v < 0) ? 0.f : v;
}

}  // namespace

// _text is declared before _typesetter_aptr and is therefore already built here; swapping the two
// members would break this.
AreaString::AreaString() : _typesetter_aptr(std::make_unique<Typesetter>(_text))
{
}

// The text is finished first, then a new typesetter is made from it, which drops the old lines.
// References taken earlier from use_typesetter are invalid afterwards.
void AreaString::end_edit()
{
	_text.end_edit();
	_typesetter_aptr = std::make_unique<Typesetter>(_text);
	_stale_flag = true;
	_editing_flag = false;
}

void AreaString::set_bounds(const kiva::Size& size)
{
	const float w = clamp_extent(size.width);
	const float h = clamp_extent(size.height);
	if (w != _width || h != _height)
	{
		_stale_flag = true;
	}
	_width = w;
	_height = h;
}

void AreaString::update() const
{
	if (!_typesetter_aptr || !_stale_flag)
	{
		return;
	}
	_truncated_flag = false;
	float total = 0;
	float y = 0;
	uint32_t p = 0;
	const uint32_t n = _text.size();
	while (p < n)
	{
		uint32_t brk = p;
		float height = 0;
		_typesetter_aptr->suggest_line_break(brk, height, p, _width);
		total += height;
		if (!_grow_flag && total >= _height)
		{
			_truncated_flag = true;
			break;
		}
		const Typesetter::LineInfo& line = _typesetter_aptr->layout_line(Scripture::Range { p, brk }, _width, false, nullptr);
		// y is the top of the line: with y 0, space before 2 and ascent 10 the baseline is 12;
		// descent 3, leading 1 and no space after then put the next top at 16.
		const float baseline = y + line._space_before + line._ascent;
		kiva::Rect& b = _image_bounds;
		b.origin.x = std::min(b.origin.x, line._left_bearing);
		b.origin.y = std::min(b.origin.y, baseline + line._min_y);
		b.size.width = std::max(b.size.width, line._width + line._right_overhang - line._left_bearing);
		b.size.height = std::max(b.size.height, baseline + line._max_y - b.origin.y);
		y = baseline + line._descent + line._leading + line._space_after;
		// A break always moves on, so a text never lays out the same line forever.
		p = std::max(brk, p + 1);
	}
	if (_grow_flag)
	{
		const_cast<AreaString*>(this)->_height = total;
	}
	_stale_flag = false;
}

const kiva::Rect& AreaString::get_image_bounds() const
{
	update();
	return _image_bounds;
}

bool AreaString::draw_text(GraphicContextInterface& gc) const
{
	update();
	float y = 0;
	for (auto it = _typesetter_aptr->begin_line(); it != _typesetter_aptr->end_line(); ++it)
	{
		y += it->_space_before + it->_ascent;
		_typesetter_aptr->draw(gc, kiva::Point(0, y), *it);
		y += it->_descent + it->_leading + it->_space_after;
	}
	return _truncated_flag;
}

void AreaString::draw_selection(GraphicContextInterface& gc, uint32_t pos_a, uint32_t pos_b, const Color& color) const
{
	gc.save_graphic_state();
	gc.set_fill_color(color);
	if (pos_a != pos_b)
	{
		// The two ends may come in either order, as when a selection is dragged backwards.
		const uint32_t first = std::min(pos_a, pos_b);
		const uint32_t last = std::max(pos_a, pos_b);
		update();
		float y = 0;
		for (auto it = _typesetter_aptr->begin_line(); it != _typesetter_aptr->end_line(); ++it)
		{
			y += it->_space_before + it->_ascent;
			// Clips the selection to this line, with the end excluded: 3 to 12 on a line covering
			// 5 to 10 paints 5 up to 10. Stepping by cluster keeps a character made of several
			// units in one piece.
			const uint32_t end = std::min(last, it->_last_char);
			for (uint32_t p = std::max(first, it->_first_char); p < end; p = _text.get_next_cluster_boundary(p))
			{
				kiva::Point pt(0, y);
				// The negative start value marks "not found"; it stays unless the typesetter
				// supplies a width.
				float width = -1;
				_typesetter_aptr->get_selection_location(pt, width, p, kiva::Point(0, 0));
				if (width < 0)
				{
					continue;  // no run shows the position
				}
				// Height and top come from the line, not from pt, so all pieces in a line are
				// equally tall; the space before and after it stays unpainted.
				gc.fill(kiva::Rect(pt.x, y - it->_ascent, width, it->_ascent + it->_descent + it->_leading));
			}
			y += it->_descent + it->_leading + it->_space_after;
		}
	}
	gc.restore_graphic_state();
}

void AreaString::draw_caret(GraphicContextInterface& gc, uint32_t pos_a, uint32_t pos_b, const Color& color) const
{
	update();
	// A caret is drawn only for an empty selection.
	if (pos_a == pos_b)
	{
		_typesetter_aptr->draw_caret(gc, pos_a, kiva::Point(0, 0), color);
	}
}

}  // namespace kival
}  // namespace zolt
