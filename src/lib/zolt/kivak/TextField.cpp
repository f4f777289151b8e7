/*
 * Lays out, measures and draws the text through one area string, which is refilled from the
 * animated text before each measurement and each drawing. Text and size changes recompute the box,
 * while caret and selection changes only invalidate.
 */
#include "zolt/kivak/TextField.h"

#include "zolt/kivak/PrimitiveHelper.h"

#include <algorithm>

namespace zolt
{
namespace kivak
{

TextField::TextField()
: text(*this, &TextField::scripture_changed)
, caret_pos(*this, &TextField::caret_position_changed)
, selection_pos(*this, &TextField::caret_position_changed)
, caret_color(*this, &TextField::caret_color_changed)
, selection_color(*this, &TextField::selection_color_changed)
{
}

void TextField::scripture_changed()
{
	update_bbox();
	invalidate_all();
}

void TextField::do_size_changed()
{
	// The bounds come first because update_bbox measures the text laid out within them.
	_area_string.set_bounds(kiva::Size(size.width.get_cur_val(), size.height.get_cur_val()));
	update_bbox();
}

void TextField::copy_text()
{
	_area_string.begin_edit();
	_area_string.use_scripture() = text.get_cur_val();
	// The assignment above replaces the whole text, so the fonts are converted again on each copy,
	// before the edit ends.
	_area_string.use_scripture().convert_fonts();
	_area_string.end_edit();
}

void TextField::update_bbox()
{
	copy_text();
	kiva::Rect box = _area_string.get_image_bounds();
	// The union keeps the full field in the box even when the text is short.
	box |= kiva::Rect(0, 0, size.width.get_cur_val(), size.height.get_cur_val());
	set_bounding_box(box, kiva::Margin::_zero);
}

void TextField::display(GraphicContext& gc)
{
	Primitive::Auto prim_auto(*this, gc);
	copy_text();
	// Negative positions are taken as 0.
	const unsigned long caret = (unsigned long)std::max(caret_pos.get_cur_val(), 0);
	const unsigned long selection = (unsigned long)std::max(selection_pos.get_cur_val(), 0);
	PrimitiveHelper::display(gc, _area_string, kiva::Point(0, 0), caret, selection, caret_color.get_cur_value(),
	                         selection_color.get_cur_value());
}

}  // namespace kivak
}  // namespace zolt
