/*
 * Keeps the bounding box at the picture's pixel size and draws the picture inside nested
 * primitive, opacity and blend scopes.
 */
#include "zolt/kivak/Bitmap.h"

#include "zolt/kival/Image.h"
#include "zolt/kivak/PrimitiveHelper.h"

namespace zolt
{
namespace kivak
{

Bitmap::Bitmap()
: bitmap(*this, &Bitmap::bitmap_changed)
{
}

void Bitmap::bitmap_changed()
{
	const kiva::Rect box(0, 0, float(bitmap.bitmap.get_width()), float(bitmap.bitmap.get_height()));
	set_bounding_box(box, kiva::Margin::_zero);
	invalidate_all();
}

void Bitmap::display(GraphicContext& gc)
{
	// The scopes end in reverse order: blend mode first, then opacity, then the primitive's own.
	Primitive::Auto prim_auto(*this, gc);
	Opacifiable::Auto opacity_auto(*this, gc);
	BlendModable::Auto blend_auto(*this, gc);
	kival::Image image(gc.get(), bitmap.bitmap, kival::SprungMode_STRETCH, kival::SprungMode_STRETCH, kival::FilterMode_LINEAR);
	PrimitiveHelper::display(gc, image, kiva::Point::_zero, true, false);
	image.release();
}

}  // namespace kivak
}  // namespace zolt
