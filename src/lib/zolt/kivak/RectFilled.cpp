/*
 * Maps the rectangle's corners to device space and fills the quad they form. The three Auto
 * objects are created before anything is drawn and last until display returns.
 */
#include "zolt/kivak/RectFilled.h"

#include "zolt/kiva/Quad.h"
#include "zolt/kivak/PrimitiveHelper.h"

namespace zolt
{
namespace kivak
{

void RectFilled::display(GraphicContext& gc)
{
	Primitive::Auto prim_auto(*this, gc);
	Opacifiable::Auto opacity_auto(*this, gc);
	BlendModable::Auto blend_auto(*this, gc);
	kiva::Point c [4];
	// Four mapped corners, not a rectangle, let the shape follow a rotated context.
	PrimitiveHelper::map_corners(gc, kiva::Point::_zero, size.width.get_cur_val(), size.height.get_cur_val(), false, c);
	kival::GraphicContextInterface& kgc = gc.get();
	kgc.set_fill_color(color.get_cur_value());
	kgc.fill(kiva::Quad(c [0], c [1], c [2], c [3]));
}

}  // namespace kivak
}  // namespace zolt
