#include "zolt/kivak/Bitmap.h"

#include "zolt/kiva/Quad.h"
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
	Primitive::Auto prim_auto(*this, gc);
	Opacifiable::Auto opacity_auto(*this, gc);
	BlendModable::Auto blend_auto(*this, gc);
	kival::GraphicContextInterface& kgc = gc.get();
	kival::Image image(kgc, bitmap.bitmap, kival::SprungMode_STRETCH, kival::SprungMode_STRETCH, kival::FilterMode_LINEAR);
	if (image.empty())
	{
		return;
	}
	kiva::Point c [4];
	PrimitiveHelper::map_corners(gc, kiva::Point::_zero, float(image.get_width()), float(image.get_height()), false, c);
	kgc.draw(image, kiva::Quad(c [0], c [1], c [2], c [3]), kiva::Quad(image));
	image.release();
}

}  // namespace kivak
}  // namespace zolt
