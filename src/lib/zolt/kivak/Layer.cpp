/*
 * Draws children within one saved context level and reports its own changes as an infinite
 * rectangle.
 */
#include "zolt/kivak/Layer.h"

namespace zolt
{
namespace kivak
{

Layer::Layer()
{
	// Without a box, display_children skips its overlap test for this child.
	set_no_bounding_box();
}

void Layer::display(GraphicContext& gc)
{
	gc.save();
	add_mark(gc);
	gc.translate(origin.x.get_cur_val(), origin.y.get_cur_val());
	display_children(gc);
	gc.restore();
}

void Layer::invalidate_all()
{
	if (_invalidate_all_flag && (is_visible() || was_visible()))
	{
		do_invalidate(kiva::Rect::_infinity, kiva::Margin::_zero);
	}
}

}  // namespace kivak
}  // namespace zolt
