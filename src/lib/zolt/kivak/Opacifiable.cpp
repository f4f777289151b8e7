/*
 * Ties the animated opacity to the context's alpha and to the visibility tests of the base.
 */
#include "zolt/kivak/Opacifiable.h"

namespace zolt
{
namespace kivak
{

Opacifiable::Auto::Auto(Opacifiable& aspect, GraphicContext& gc)
: _aspect(aspect)
, _gc(gc)
{
	_gc.get().set_alpha(_aspect.opacity.get_cur_val());
}

Opacifiable::Auto::~Auto()
{
	_gc.get().set_alpha(1.0f);
}

Opacifiable::Opacifiable()
: opacity(*this, &Opacifiable::opacity_changed)
{
	opacity.init(1.0f);
}

bool Opacifiable::is_visible()
{
	return Primitive::is_visible() && opacity.get_cur_val() > _min_visibility_step;
}

bool Opacifiable::was_visible()
{
	// A fade from 0.5 to 0 passes here though is_visible fails, so the area is still invalidated.
	return Primitive::was_visible() && opacity.get_prev_val() > _min_visibility_step;
}

}  // namespace kivak
}  // namespace zolt
