/*
 * Draws the nine-piece picture by building an image from the current bitmap and centre rectangle,
 * then handing it to the shared drawing helper. Changes to the picture or its centre only
 * invalidate, since the box depends on the size alone.
 */
#include "zolt/kivak/SprungBitmap.h"

#include "zolt/kival/Image.h"
#include "zolt/kivak/PrimitiveHelper.h"

namespace zolt
{
namespace kivak
{

SprungBitmap::SprungBitmap()
: bitmap(*this, &SprungBitmap::something_changed)
, center_rect(*this, &SprungBitmap::something_changed)
{
}

void SprungBitmap::display(GraphicContext& gc)
{
	Primitive::Auto prim_auto(*this, gc);
	Opacifiable::Auto opacity_auto(*this, gc);
	BlendModable::Auto blend_auto(*this, gc);
	const kiva::Rect centre(center_rect.origin.x.get_cur_val(), center_rect.origin.y.get_cur_val(),
	                        center_rect.size.width.get_cur_val(), center_rect.size.height.get_cur_val());
	// Rebuilt at each display, so it matches the pixels that the last replayed atom left in the
	// bitmap.
	const kival::SprungImage image(gc.get(), bitmap.bitmap, centre, kival::SprungMode_STRETCH, kival::SprungMode_STRETCH,
	                               kival::FilterMode_LINEAR);
	const kiva::Rect dst(0, 0, size.width.get_cur_val(), size.height.get_cur_val());
	PrimitiveHelper::display(gc, image, dst, scale_border_flag.get_cur_val(), hinted_flag.get_cur_val());
}

}  // namespace kivak
}  // namespace zolt
