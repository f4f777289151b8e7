#include "zolt/kivak/RectFilled.h"

#include "zolt/kiva/Quad.h"

namespace zolt
{
namespace kivak
{

void RectFilled::display(GraphicContext& gc)
{
	Primitive::Auto prim_auto(*this, gc);
	Opacifiable::Auto opacity_auto(*this, gc);
	BlendModable::Auto blend_auto(*this, gc);
	const float w = size.width.get_cur_val();
	const float h = size.height.get_cur_val();
	kiva::Point p0(0, 0);
	kiva::Point p1(w, 0);
	kiva::Point p2(w, h);
	kiva::Point p3(0, h);
	gc.apply(p0, false);
	gc.apply(p1, false);
	gc.apply(p2, false);
	gc.apply(p3, false);
	kival::GraphicContextInterface& kgc = gc.get();
	kgc.set_fill_color(color.get_cur_value());
	kgc.fill(kiva::Quad(p0, p1, p2, p3));
}

}  // namespace kivak
}  // namespace zolt
