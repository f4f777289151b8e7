/*
 * Grows the rectangle if asked, then hands it to the shared nine-piece drawing with the tint.
 */
#include "zolt/kivak/HelperSprungImage.h"

#include "zolt/kivak/PrimitiveHelper.h"

namespace zolt
{
namespace kivak
{

void HelperSprungImage::display(GraphicContext& gc)
{
	if (_grow_by_margin_flag)
	{
		float ix = 1;
		float iy = 1;
		gc.get_inv_px(ix, iy);
		// At a 2x scale, a margin of 4 adds about 2 local units.
		_rect += kiva::Margin(_margin.left * ix, _margin.top * iy, _margin.right * ix, _margin.bottom * iy);
	}
	if (_rect.is_empty())
	{
		return;
	}
	PrimitiveHelper::display_sprung(gc, _image, _rect, _scale_borders_flag, _snap_flag, &_color);
}

}  // namespace kivak
}  // namespace zolt
