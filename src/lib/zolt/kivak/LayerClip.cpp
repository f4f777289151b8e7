/*
 * Draws children under a device-space clip and crops the invalidations they send up.
 */
#include "zolt/kivak/LayerClip.h"

namespace zolt
{
namespace kivak
{

LayerClip::LayerClip()
: clip_origin(*this, &LayerClip::clip_rect_changed)
, clip_size(*this, &LayerClip::clip_rect_changed)
{
}

kiva::Rect LayerClip::get_clip_rect() const
{
	return kiva::Rect(clip_origin.x.get_cur_val(), clip_origin.y.get_cur_val(), clip_size.width.get_cur_val(),
	                  clip_size.height.get_cur_val());
}

void LayerClip::clip_rect_changed()
{
	// This goes straight to the parents, past the crop in invalidate, so the area of the old clip
	// is redrawn too.
	set_bounding_box(get_clip_rect(), kiva::Margin::_zero);
}

void LayerClip::display(GraphicContext& gc)
{
	gc.save();
	add_mark(gc);
	gc.translate(origin.x.get_cur_val(), origin.y.get_cur_val());
	kiva::Rect clip = get_clip_rect();
	gc.apply(clip, false);
	kival::GraphicContextInterface& kgc = gc.get();
	if (clip.is_intersecting(kgc.get_clip_bounding_box()))
	{
		kgc.save_graphic_state();
		kgc.clip(clip);
		display_children(gc);
		kgc.restore_graphic_state();
	}
	gc.restore();
}

void LayerClip::invalidate(const kiva::Rect& rect, const kiva::Margin& margin)
{
	// Both rectangles are in local units here; the origin is added later, in do_invalidate.
	Primitive::invalidate(rect & get_clip_rect(), margin);
}

}  // namespace kivak
}  // namespace zolt
