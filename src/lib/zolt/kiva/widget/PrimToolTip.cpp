/*
 * Sizes and draws a one-line text tip. A label change measures the text to set the bounding box,
 * and display() measures it again to place the background; both go through compute_box(), so the
 * two boxes follow one formula. The background pictures are looked up on the context's aspect
 * stack at each draw.
 */
#include "zolt/kiva/widget/PrimToolTip.h"

#include "zolt/kiva/widget/AspectWidget.h"
#include "zolt/kiva/widget/Constants.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/LabelString.h"
#include "zolt/kivak/PrimitiveHelper.h"

#include <typeinfo>
#include <vector>

namespace zolt
{
namespace kiva
{

namespace
{

const kival::Color _measure_color(0.35f, 0.f);
const kival::Color _draw_color(0.5f, 0.f);
const kiva::Point _text_pos(7, 12);

}  // namespace

PrimToolTip::PrimToolTip()
: label(*this, &PrimToolTip::label_changed)
{
}

kiva::Rect PrimToolTip::compute_box(float text_width)
{
	const float w = (14 + text_width) + 20;
	return kiva::Rect(-10, -8, w, 36);
}

const AspectWidget* PrimToolTip::find_aspect(kivak::GraphicContext& gc)
{
	const std::vector<kivak::AspectStackEntry>& entries = gc.use_aspect_stack().get_entries();
	// Walks from the top of the stack down; i stays one above the index, so the unsigned counter
	// never wraps and an empty stack gives null.
	for (size_t i = entries.size(); i > 0; --i)
	{
		const kivak::AspectStackEntry& entry = entries [i - 1];
		if (entry.type_ptr != nullptr && *entry.type_ptr == typeid(AspectWidget))
		{
			return static_cast<const AspectWidget*>(entry.ptr);
		}
	}
	return nullptr;
}

void PrimToolTip::label_changed()
{
	const kival::LabelString str(Constants::_default_font_0, _font_size, label.get_cur_val(), _measure_color);
	set_bounding_box(compute_box(str.get_typographic_bounds().size.width), kiva::Margin::_zero);
}

void PrimToolTip::display(kivak::GraphicContext& gc)
{
	kivak::Primitive::Auto prim_auto(*this, gc);
	kivak::Opacifiable::Auto opacity_auto(*this, gc);
	const AspectWidget* const aspect_ptr = find_aspect(gc);
	if (aspect_ptr == nullptr)
	{
		return;
	}
	const kival::LabelString str(Constants::_default_font_0, _font_size, label.get_cur_val(), _draw_color);
	const kiva::Rect box = compute_box(str.get_typographic_bounds().size.width);
	// A text 26 wide gives 14 + 26 + 20 = 60 and the plain picture; 27 gives 61 and the nine
	// pieces.
	if (is_sprung(box.size.width))
	{
		kivak::PrimitiveHelper::display(gc, aspect_ptr->tool_tip_sprung, box, true, true);
	}
	else
	{
		kivak::PrimitiveHelper::display(gc, aspect_ptr->tool_tip_image, box, true);
	}
	kivak::PrimitiveHelper::display(gc, str, _text_pos, 0);
}

}  // namespace kiva
}  // namespace zolt
