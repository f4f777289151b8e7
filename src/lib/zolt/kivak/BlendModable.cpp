/*
 * Ties the context's blend mode to the lifetime of an Auto object: its constructor applies the
 * aspect's mode and its destructor restores normal.
 */
#include "zolt/kivak/BlendModable.h"

namespace zolt
{
namespace kivak
{

BlendModable::Auto::Auto(BlendModable& aspect, GraphicContext& gc)
: _aspect(aspect)
, _gc(gc)
{
	_aspect.pre_display(_gc);
}

BlendModable::Auto::~Auto()
{
	// An unknown mode, say 7, also takes this branch, although pre_display() set nothing for it.
	if (_aspect.blend_mode.get_cur_val() != BlendMode_NORMAL)
	{
		_gc.get().set_blend_mode_normal();
	}
}

BlendModable::BlendModable()
: blend_mode(*this, &BlendModable::blend_mode_changed)
{
	blend_mode.init(BlendMode_NORMAL);
}

void BlendModable::pre_display(GraphicContext& gc)
{
	switch (blend_mode.get_cur_val())
	{
	case BlendMode_NORMAL:
		gc.get().set_blend_mode_normal();
		break;
	case BlendMode_MULTIPLY:
		gc.get().set_blend_mode_multiply();
		break;
	case BlendMode_SCREEN:
		gc.get().set_blend_mode_screen();
		break;
	default:
		break;
	}
}

}  // namespace kivak
}  // namespace zolt
