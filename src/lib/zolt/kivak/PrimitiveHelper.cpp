/*
 * Turns images, nine-piece images and strings into draws on the kival context, in device
 * coordinates. Corner points are mapped through the current transform, or a few are mapped and the
 * rest laid out from them along unit directions, which keeps image pixels at device size. The
 * image quads go through draw_whole. Strings are drawn at a snapped device position, but a label
 * under a transform that is more than a translation is first rendered into a cache and drawn as an
 * image. Temporary translations are enclosed in save and restore, so the caller's transform is
 * unchanged.
 */
#include "zolt/kivak/PrimitiveHelper.h"

#include "zolt/kiva/Quad.h"
#include "zolt/kival/AreaString.h"
#include "zolt/kival/Cache.h"
#include "zolt/kival/Image.h"
#include "zolt/kival/LabelString.h"
#include "zolt/kivak/GraphicState.h"

#include <cmath>

namespace zolt
{
namespace kivak
{

namespace
{

void snap_if(kiva::Point& p, bool snap_flag)
{
	if (snap_flag)
	{
		p.nearest_integral();
	}
}

kiva::Point along(const kiva::Point& p, const kiva::Point& dir, float len)
{
	return kiva::Point(p.x + dir.x * len, p.y + dir.y * len);
}

void draw_whole(kival::GraphicContextInterface& kgc, const kival::Image& image, const kiva::Point (&c) [4],
                const kival::Color* color_ptr)
{
	// An empty piece of a nine-piece image ends here, so the callers need no test.
	if (image.empty())
	{
		return;
	}
	const kiva::Quad dst(c [0], c [1], c [2], c [3]);
	if (color_ptr != nullptr)
	{
		kgc.draw(image, dst, kival::texture_quad(image), *color_ptr);
	}
	else
	{
		kgc.draw(image, dst, kival::texture_quad(image));
	}
}

}  // namespace

void PrimitiveHelper::map_corners(GraphicContext& gc, const kiva::Point& origin, float w, float h, bool snap_flag,
                                  kiva::Point (&c) [4])
{
	gc.save();
	gc.translate(origin.x, origin.y);
	c [0] = kiva::Point(0, 0);
	c [1] = kiva::Point(w, 0);
	c [2] = kiva::Point(w, h);
	c [3] = kiva::Point(0, h);
	for (kiva::Point& p : c)
	{
		gc.apply(p, snap_flag);
	}
	gc.restore();
}

// Gives the device directions of the local axes at a length near 1, so a step of n along them
// covers about n device pixels. At a 2x scale (1, 0) maps to (2, 0), s is 4 and f about 0.5,
// giving about (1, 0).
void PrimitiveHelper::get_unit_dirs(GraphicContext& gc, kiva::Point& u, kiva::Point& v)
{
	const kiva::AffineTransform& t = gc.use_transform();
	kiva::Point* const dirs [2] = { &u, &v };
	for (int k = 0; k < 2; ++k)
	{
		kiva::Point& d = *dirs [k];
		// A size maps as a vector, through the linear part only.
		kiva::Size vec((k == 0) ? 1.f : 0.f, (k == 0) ? 0.f : 1.f);
		t.apply(vec, false);
		d = kiva::Point(vec.width, vec.height);
		const float s = d.x * d.x + d.y * d.y;
		if (s != 1.0f)
		{
			const float f = GraphicState::fast_inv_sqrt(s);
			d.x *= f;
			d.y *= f;
		}
	}
}

void PrimitiveHelper::display(GraphicContext& gc, const kival::Image& image, const kiva::Rect& rect, bool snap_flag)
{
	kiva::Point c [4];
	map_corners(gc, rect.origin, rect.size.width, rect.size.height, snap_flag, c);
	draw_whole(gc.get(), image, c, nullptr);
}

void PrimitiveHelper::display(GraphicContext& gc, const kival::Image& image, const kiva::Point& pt, bool scale_flag,
                              bool snap_flag)
{
	const float w = float(image.get_width());
	const float h = float(image.get_height());
	kiva::Point c [4];
	if (scale_flag)
	{
		map_corners(gc, pt, w, h, snap_flag, c);
	}
	else
	{
		// Only the anchor follows the scale here: the image turns with the transform but spans w
		// by h device pixels.
		kiva::Point p = pt;
		gc.apply(p, false);
		kiva::Point u;
		kiva::Point v;
		get_unit_dirs(gc, u, v);
		c [0] = p;
		c [1] = along(p, u, w);
		c [2] = along(c [1], v, h);
		c [3] = along(p, v, h);
		// Snapping waits until the four corners are derived, so a rounded anchor does not shift
		// the others.
		for (kiva::Point& q : c)
		{
			snap_if(q, snap_flag);
		}
	}
	draw_whole(gc.get(), image, c, nullptr);
}

void PrimitiveHelper::display(GraphicContext& gc, const kival::SprungImage& image, const kiva::Rect& rect,
                              bool scale_borders_flag, bool snap_flag)
{
	display_sprung(gc, image, rect, scale_borders_flag, snap_flag, nullptr);
}

void PrimitiveHelper::display_sprung(GraphicContext& gc, const kival::SprungImage& image, const kiva::Rect& rect,
                                     bool scale_borders_flag, bool snap_flag, const kival::Color* color_ptr)
{
	if (rect.is_empty())
	{
		return;
	}
	typedef kival::SprungImage SI;
	const float l = float(image.get_col_width(SI::Position_LEFT_TOP));
	const float r = float(image.get_col_width(SI::Position_RIGHT_BOTTOM));
	const float t = float(image.get_row_height(SI::Position_LEFT_TOP));
	const float b = float(image.get_row_height(SI::Position_RIGHT_BOTTOM));
	kiva::Point grid [4] [4];  // [row] [column]
	if (scale_borders_flag)
	{
		const float w = rect.size.width;
		const float h = rect.size.height;
		// With w = 100, l = 10 and r = 20 the columns fall at 0, 10, 80 and 100, in local units,
		// so the transform scales the borders too.
		const float xs [4] = { 0, l, w - r, w };
		const float ys [4] = { 0, t, h - b, h };
		gc.save();
		gc.translate(rect.origin.x, rect.origin.y);
		for (int row = 0; row < 4; ++row)
		{
			for (int col = 0; col < 4; ++col)
			{
				grid [row] [col] = kiva::Point(xs [col], ys [row]);
				gc.apply(grid [row] [col], snap_flag);
			}
		}
		gc.restore();
	}
	else
	{
		kiva::Point o = rect.origin;
		gc.apply(o, false);
		kiva::Size ext_x(rect.size.width, 0);
		kiva::Size ext_y(0, rect.size.height);
		gc.apply(ext_x, false);
		gc.apply(ext_y, false);
		kiva::Point tl = o;
		kiva::Point tr(o.x + ext_x.width, o.y + ext_x.height);
		kiva::Point bl(o.x + ext_y.width, o.y + ext_y.height);
		// Snapped before the borders are laid out, so these keep their full image size from the
		// snapped corners.
		snap_if(tl, snap_flag);
		snap_if(tr, snap_flag);
		snap_if(bl, snap_flag);
		kiva::Point u;
		kiva::Point v;
		get_unit_dirs(gc, u, v);
		// The outer corners stay where they were mapped; the borders go inwards from them.
		const kiva::Point cols [4] = { tl, along(tl, u, l), along(tr, u, -r), tr };
		const kiva::Point down(bl.x - tl.x, bl.y - tl.y);
		// cols holds points on the top edge and rows offsets down from it. With tl = (10, 20), v =
		// (0, 1) and t = 5, the second row starts at (10, 25).
		const kiva::Point rows [4] = { kiva::Point(0, 0), along(kiva::Point(0, 0), v, t), along(down, v, -b), down };
		for (int row = 0; row < 4; ++row)
		{
			for (int col = 0; col < 4; ++col)
			{
				grid [row] [col] = kiva::Point(cols [col].x + rows [row].x, cols [col].y + rows [row].y);
			}
		}
	}
	const SI::Position pos [3] = { SI::Position_LEFT_TOP, SI::Position_CENTER, SI::Position_RIGHT_BOTTOM };
	kival::GraphicContextInterface& kgc = gc.get();
	for (int row = 0; row < 3; ++row)
	{
		for (int col = 0; col < 3; ++col)
		{
			// Neighbouring pieces share grid points, so no gap opens between them.
			const kiva::Point c [4] = { grid [row] [col], grid [row] [col + 1], grid [row + 1] [col + 1], grid [row + 1] [col] };
			draw_whole(kgc, image(pos [col], pos [row]), c, color_ptr);
		}
	}
}

void PrimitiveHelper::display(GraphicContext& gc, const kival::AreaString& str, const kiva::Point& pt, unsigned long caret,
                              unsigned long selection, const kival::Color& caret_color, const kival::Color& selection_color)
{
	const kiva::Rect& bounds = str.get_image_bounds();
	gc.save();
	gc.translate(pt.x + bounds.origin.x, pt.y + bounds.origin.y);
	kiva::Point dev(0, 0);
	gc.apply(dev, true);
	gc.restore();
	kival::GraphicContextInterface& kgc = gc.get();
	kgc.save_graphic_state();
	// Only the position goes to the kival context, so a scale in the local transform does not
	// resize the text.
	kgc.concat_translate(dev.x, dev.y);
	str.draw_selection(kgc, uint32_t(caret), uint32_t(selection), selection_color);
	str.draw_text(kgc);
	str.draw_caret(kgc, uint32_t(caret), uint32_t(selection), caret_color);
	kgc.restore_graphic_state();
}

void PrimitiveHelper::display(GraphicContext& gc, const kival::LabelString& label, const kiva::Point& pt, float align)
{
	const kiva::Rect& bounds = label.get_typographic_bounds();
	float ix = 1;
	float iy = 1;
	gc.get_inv_px(ix, iy);
	// The bounds are in device pixels, hence the ix and iy factors; flooring before scaling shifts
	// by whole pixels. An align of 0.5 on a width of 101 moves the label 50 pixels left.
	kiva::Point p(pt.x + bounds.origin.x * ix - std::floor(align * bounds.size.width) * ix, pt.y + bounds.origin.y * iy);
	kival::GraphicContextInterface& kgc = gc.get();
	if (gc.use_transform().is_translation_hint())
	{
		// The label adds its own bounds offset when it draws, so the offset is taken out again.
		p.x -= bounds.origin.x;
		p.y -= bounds.origin.y;
		gc.apply(p, true);
		kgc.save_graphic_state();
		kgc.concat_translate(p.x, p.y);
		label.draw(kgc);
		kgc.restore_graphic_state();
		return;
	}
	kival::Cache cache(kgc, kival::SprungMode_STRETCH, kival::SprungMode_STRETCH, kival::FilterMode_LINEAR);
	cache.resize(bounds.size);
	cache.invalidate_all();
	if (cache)
	{
		cache.save_graphic_state();
		cache.clip(cache.get_invalid_rect());
		cache.clear();
		// Moves the top left of the bounds to the corner of the cache, which is sized to the
		// bounds.
		cache.concat_translate(-bounds.origin.x, -bounds.origin.y);
		label.draw(cache);
		cache.validate();
		cache.restore_graphic_state();
	}
	display(gc, cache.get_image(), p, false, true);
}

}  // namespace kivak
}  // namespace zolt
