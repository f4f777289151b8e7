#include "zolt/kivak/Bitmap.h"

#include "zolt/kiva/Quad.h"
#include "zolt/kival/Image.h"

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
	const float w = float(image.get_width());
	const float h = float(image.get_height());
	kiva::Point p0(0, 0);
	kiva::Point p1(w, 0);
	kiva::Point p2(w, h);
	kiva::Point p3(0, h);
	gc.apply(p0, false);
	gc.apply(p1, false);
	gc.apply(p2, false);
	gc.apply(p3, false);
	kgc.draw(image, kiva::Quad(p0, p1, p2, p3), kiva::Quad(image));
	image.release();
}

}  // namespace kivak
}  // namespace zolt
