/*
 * Drawing calls are filtered and prepared here, then handed to the do_ hooks that do the actual
 * work. The setters change the top of a stack of graphic states, and each drawing call reads that
 * top. A shape is first tested against the local clip and the state's alpha; if it passes, the
 * state goes to do_update_context and the hook receives a color or alpha with the state's alpha
 * already folded in. Images are further split into one textured quad, a grid of tiles or the nine
 * cells of a sprung image.
 */
#include "zolt/kival/GraphicContextBase.h"

#include "zolt/kival/Image.h"
#include "zolt/kiva/Path.h"
#include "zolt/kiva/Quad.h"
#include "zolt/zdbg/Log.h"

#include <cmath>

namespace zolt
{
namespace kival
{

// A state alpha at or below this is treated as invisible: 0.003 is under 1/255, about 0.0039, so
// nothing is drawn.
const float GraphicContextBase::_min_alpha = 1.f / 255.f;
const float GraphicContextBase::_max_alpha = 254.f / 255.f;

namespace
{

// Scales the alpha channel alone; the other channels stay as given.
Color times_alpha(const Color& color, float alpha)
{
	Color c = color;
	c.a *= alpha;
	return c;
}

}  // namespace

GraphicContextBase::GraphicContextBase()
{
	// The base state gives the setters and the visibility test a top to work on before the first
	// save.
	_stack.push(GraphicState());
}

OpenGLEngine& GraphicContextBase::use_engine()
{
	return do_use_engine();
}

void GraphicContextBase::set_alpha(float alpha)
{
	_stack.top()._alpha = alpha;
}

void GraphicContextBase::concat_alpha(float alpha)
{
	// Multiplies where set_alpha replaces, so nested groups combine: 0.5 inside 0.5 gives 0.25.
	_stack.top()._alpha *= alpha;
}

void GraphicContextBase::set_stroke_color(const Color& color)
{
	_stack.top()._stroke_color = color;
}

void GraphicContextBase::set_fill_color(const Color& color)
{
	_stack.top()._fill_color = color;
}

void GraphicContextBase::set_clear_color(const Color& color)
{
	_stack.top()._clear_color = color;
}

void GraphicContextBase::set_blend_mode_normal() { _stack.top()._blend_mode = GraphicState::BlendMode_NORMAL; }
void GraphicContextBase::set_blend_mode_multiply() { _stack.top()._blend_mode = GraphicState::BlendMode_MULTIPLY; }
void GraphicContextBase::set_blend_mode_screen() { _stack.top()._blend_mode = GraphicState::BlendMode_SCREEN; }
void GraphicContextBase::set_blend_mode_replace() { _stack.top()._blend_mode = GraphicState::BlendMode_REPLACE; }
void GraphicContextBase::set_blend_mode_add() { _stack.top()._blend_mode = GraphicState::BlendMode_ADD; }
void GraphicContextBase::set_blend_mode_max() { _stack.top()._blend_mode = GraphicState::BlendMode_MAX; }
void GraphicContextBase::set_blend_mode_min() { _stack.top()._blend_mode = GraphicState::BlendMode_MIN; }

void GraphicContextBase::set_fragment_program(ShaderFunction program)
{
	_stack.top()._fragment_program = program;
}

void GraphicContextBase::set_fragment_local_vars(float v0, float v1, float v2, float v3)
{
	float* const v = _stack.top()._local_vars;
	v [0] = v0;
	v [1] = v1;
	v [2] = v2;
	v [3] = v3;
}

// The rectangle comes in local coordinates, is moved by the translation to cut the device clip,
// and the result is moved back. With a translation of (10, 20), a local rectangle at (0, 0) cuts
// the device clip at (10, 20).
void GraphicContextBase::clip(const kiva::Rect& rect)
{
	GraphicState& s = _stack.top();
	const kiva::Point t(s._tx, s._ty);
	s._device_clip &= rect + t;
	s._local_clip = s._device_clip - t;
}

kiva::Rect GraphicContextBase::get_clip_bounding_box()
{
	return _stack.top()._local_clip;
}

void GraphicContextBase::concat_translate(float dx, float dy)
{
	GraphicState& s = _stack.top();
	s._tx += dx;
	s._ty += dy;
	// The device clip stays put while the local origin moves, so the local copy has to be derived
	// again. A device clip at (0, 0) seen after a translation by (10, 20) starts at (-10, -20).
	s._local_clip = s._device_clip - kiva::Point(s._tx, s._ty);
}

void GraphicContextBase::save_graphic_state()
{
	// Pushes a copy of the current state, so later changes to color, alpha, clip or translation
	// last until the matching restore.
	_stack.push(_stack.top());
}

void GraphicContextBase::restore_graphic_state()
{
	if (!_stack.pop())
	{
		ZOLT_LOG_ERROR("GraphicContextBase::restore_graphic_state : no saved state");
	}
}

// Replaces the clip instead of narrowing it, and drops the translation, so that device and local
// coordinates coincide afterwards.
void GraphicContextBase::set_clip_rect(const kiva::Rect& rect)
{
	GraphicState& s = _stack.top();
	s._tx = 0;
	s._ty = 0;
	s._device_clip = rect;
	s._local_clip = rect;
}

// The box is taken by value because integral() modifies it. It must be in local coordinates, like
// the clip it is compared with.
bool GraphicContextBase::is_visible(kiva::Rect bbox) const
{
	const GraphicState& s = _stack.top();
	bbox.integral();
	return bbox.is_intersecting(s._local_clip) && s._alpha > _min_alpha;
}

Color GraphicContextBase::alpha_color(const Color& color) const
{
	const float alpha = _stack.top()._alpha;
	// From 254/255 upwards the state counts as opaque and the color passes unchanged; below that
	// the alphas multiply, so 0.5 on a color alpha of 0.8 gives 0.4.
	return alpha < _max_alpha ? times_alpha(color, alpha) : color;
}

void GraphicContextBase::fill(const kiva::Path& path)
{
	// The bounding box is a cache of the points; reading it changes nothing drawn.
	if (is_visible(const_cast<kiva::Path&>(path).get_integral_bounding_box()))
	{
		// The state is handed over after the visibility test, so a rejected shape costs no context
		// update, and before the hook that draws with it.
		do_update_context(_stack.top());
		do_fill(path, alpha_color(_stack.top()._fill_color));
	}
}

void GraphicContextBase::fill(const kiva::Rect& rect)
{
	if (!is_visible(rect))
	{
		return;
	}
	const GraphicState& s = _stack.top();
	do_update_context(s);
	do_fill(rect, alpha_color(s._fill_color));
}

void GraphicContextBase::fill(const kiva::Quad& quad)
{
	// An axis-aligned quad takes the rectangle overload, which does its own visibility test and
	// state update.
	if (quad.is_rect())
	{
		kiva::Rect r;
		quad.get_rect(r);
		fill(r);
		return;
	}
	kiva::Rect bbox;
	quad.get_bounding_box(bbox);
	if (!is_visible(bbox))
	{
		return;
	}
	const GraphicState& s = _stack.top();
	do_update_context(s);
	do_fill(quad, alpha_color(s._fill_color));
}

void GraphicContextBase::stroke(const kiva::Path& path)
{
	if (is_visible(const_cast<kiva::Path&>(path).get_integral_bounding_box()))
	{
		do_update_context(_stack.top());
		do_stroke(path, alpha_color(_stack.top()._stroke_color));
	}
}

void GraphicContextBase::clear()
{
	// The save and restore keep the replace mode and the borrowed fill color out of the caller's
	// state.
	save_graphic_state();
	set_blend_mode_replace();
	set_fill_color(_stack.top()._clear_color);
	fill(kiva::Rect(kiva::Point::_zero, do_get_context_size()));
	restore_graphic_state();
}

void GraphicContextBase::draw(const Image& image, const kiva::Point& pt)
{
	draw(image, kiva::Rect(pt, kiva::Size(float(image.get_width()), float(image.get_height()))));
}

void GraphicContextBase::draw(const Image& image, const kiva::Point& pt, const Color& color)
{
	draw(image, kiva::Rect(pt, kiva::Size(float(image.get_width()), float(image.get_height()))), color);
}

template <class T>
void GraphicContextBase::draw_in_rect(const GraphicState& state, const Image& image, const kiva::Rect& r, const T& t)
{
	// One axis that needs software repeat is enough to send the whole image through the tile
	// loops.
	if (image.is_software_repeat_h() || image.is_software_repeat_v())
	{
		draw_software_repeat(state, image, r, t);
	}
	else
	{
		draw_hardware_repeat(state, image, r, t);
	}
}

// T is a float alpha for a plain draw or a Color for a tinted one; in both cases the caller has
// already multiplied in the state's alpha, so it must not be applied again below.
template <class T>
void GraphicContextBase::draw_rect(const Image& image, const kiva::Rect& rect, const T& t)
{
	if (image.empty() || !is_visible(rect))
	{
		return;
	}
	draw_in_rect(_stack.top(), image, rect, t);
}

void GraphicContextBase::draw(const Image& image, const kiva::Rect& rect)
{
	draw_rect(image, rect, _stack.top()._alpha);
}

void GraphicContextBase::draw(const Image& image, const kiva::Rect& rect, const Color& color)
{
	draw_rect(image, rect, times_alpha(color, _stack.top()._alpha));
}

template <class T>
void GraphicContextBase::draw_quad(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const T& t)
{
	kiva::Rect bbox;
	dst.get_bounding_box(bbox);
	if (image.empty() || !is_visible(bbox))
	{
		return;
	}
	do_update_context(_stack.top());
	do_draw(image, dst, src, t);
}

void GraphicContextBase::draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src)
{
	draw_quad(image, dst, src, _stack.top()._alpha);
}

void GraphicContextBase::draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color)
{
	draw_quad(image, dst, src, times_alpha(color, _stack.top()._alpha));
}

// Image emptiness is not tested here, since a sprung image is made of pieces that are checked one
// by one while drawing.
template <class T>
void GraphicContextBase::draw_sprung(const SprungImage& image, const kiva::Rect& rect, const T& t)
{
	if (!is_visible(rect))
	{
		return;
	}
	draw(_stack.top(), image, rect, t);
}

void GraphicContextBase::draw(const SprungImage& image, const kiva::Rect& rect)
{
	draw_sprung(image, rect, _stack.top()._alpha);
}

void GraphicContextBase::draw(const SprungImage& image, const kiva::Rect& rect, const Color& color)
{
	draw_sprung(image, rect, times_alpha(color, _stack.top()._alpha));
}

void GraphicContextBase::read(Bitmap& bitmap)
{
	do_update_context(_stack.top());
	do_read(bitmap);
}

// The draw_ helpers send the state and then emit; the emit_ helpers leave it out, so the sprung
// draw can send it once for all its pieces.
template <class T>
void GraphicContextBase::draw_hardware_repeat(const GraphicState& state, const Image& image, const kiva::Rect& r, const T& t)
{
	do_update_context(state);
	emit_hardware_repeat(image, r, t);
}

template <class T>
void GraphicContextBase::emit_hardware_repeat(const Image& image, const kiva::Rect& r, const T& t)
{
	// On a repeating axis the texture range grows with the target: an image 100 wide in a
	// rectangle 250 wide gives 2.5 times its extent. Other axes keep a factor of 1 and stretch.
	const float sx = image.get_sprung_h() == SprungMode_REPEAT ? r.size.width / float(image.get_width()) : 1.f;
	const float sy = image.get_sprung_v() == SprungMode_REPEAT ? r.size.height / float(image.get_height()) : 1.f;
	const kiva::Quad src(kiva::Rect(0, 0, sx * image.get_extent_s(), sy * image.get_extent_t()));
	do_draw(image, kiva::Quad(r), src, t);
}

template <class T>
void GraphicContextBase::draw_software_repeat(const GraphicState& state, const Image& image, const kiva::Rect& r, const T& t)
{
	do_update_context(state);
	emit_software_repeat(image, r, t);
}

template <class T>
void GraphicContextBase::emit_software_repeat(const Image& image, const kiva::Rect& r, const T& t)
{
	const kiva::Quad src = texture_quad(image);
	const bool rep_h = image.get_sprung_h() == SprungMode_REPEAT;
	const bool rep_v = image.get_sprung_v() == SprungMode_REPEAT;
	const float iw = float(image.get_width());
	const float ih = float(image.get_height());
	// Rounded up so that a partial tile still covers the far edge: 250 over a width of 100 gives 3
	// tiles, at offsets 0, 100 and 200. A zero image size gives no tiles and avoids the division.
	const int nx = iw > 0 ? int(std::ceil(r.size.width / iw)) : 0;
	const int ny = ih > 0 ? int(std::ceil(r.size.height / ih)) : 0;
	if (!rep_h && !rep_v)
	{
		do_draw(image, kiva::Quad(r), src, t);
	}
	else if (!rep_h)
	{
		// The axis that does not repeat is stretched, so each tile takes the full width of the
		// rectangle and the image's own height.
		for (int y = 0; y < ny; ++y)
		{
			do_draw(image, kiva::Quad(kiva::Rect(r.origin.x, r.origin.y + y * ih, r.size.width, ih)), src, t);
		}
	}
	else if (!rep_v)
	{
		for (int x = 0; x < nx; ++x)
		{
			do_draw(image, kiva::Quad(kiva::Rect(r.origin.x + x * iw, r.origin.y, iw, r.size.height)), src, t);
		}
	}
	else
	{
		for (int y = 0; y < ny; ++y)
		{
			for (int x = 0; x < nx; ++x)
			{
				do_draw(image, kiva::Quad(kiva::Rect(r.origin.x + x * iw, r.origin.y + y * ih, iw, ih)), src, t);
			}
		}
	}
}

// Lays out a three by three grid whose column widths and row heights the image computes for this
// rectangle. Corners are drawn with their whole texture, while edges and center stretch or repeat
// by their own modes.
template <class T>
void GraphicContextBase::draw(const GraphicState& state, const SprungImage& image, const kiva::Rect& r, const T& t)
{
	unsigned long cw [3] = { 0, 0, 0 };
	unsigned long rh [3] = { 0, 0, 0 };
	image.get_cols_width(cw [0], cw [1], cw [2], r);
	image.get_rows_height(rh [0], rh [1], rh [2], r);
	do_update_context(state);
	float y = r.origin.y;
	for (int row = 0; row < 3; ++row)
	{
		if (row == 1 && rh [1] == 0)
		{
			continue;
		}
		float x = r.origin.x;
		for (int col = 0; col < 3; ++col)
		{
			const kiva::Rect cell(x, y, float(cw [col]), float(rh [row]));
			// Advanced before the skip below, so an empty piece leaves its gap and the pieces to
			// its right keep their place.
			x += float(cw [col]);
			const Image& piece = image(SprungImage::Position(col), SprungImage::Position(row));
			if (piece.empty() || (col == 1 && cw [1] == 0))
			{
				continue;
			}
			// True for the four corners only, where both indices are 0 or 2.
			if (col != 1 && row != 1)
			{
				do_draw(piece, kiva::Quad(cell), texture_quad(piece), t);
			}
			else if (piece.is_software_repeat_h() || piece.is_software_repeat_v())
			{
				emit_software_repeat(piece, cell, t);
			}
			else
			{
				emit_hardware_repeat(piece, cell, t);
			}
		}
		y += float(rh [row]);
	}
}

// The template bodies live in this source file, so other translation units can link just the
// instantiations listed here; another type for T needs its own lines.
template void GraphicContextBase::draw_hardware_repeat<float>(const GraphicState&, const Image&, const kiva::Rect&, const float&);
template void GraphicContextBase::draw_hardware_repeat<Color>(const GraphicState&, const Image&, const kiva::Rect&, const Color&);
template void GraphicContextBase::draw_software_repeat<float>(const GraphicState&, const Image&, const kiva::Rect&, const float&);
template void GraphicContextBase::draw_software_repeat<Color>(const GraphicState&, const Image&, const kiva::Rect&, const Color&);
template void GraphicContextBase::draw<float>(const GraphicState&, const SprungImage&, const kiva::Rect&, const float&);
template void GraphicContextBase::draw<Color>(const GraphicState&, const SprungImage&, const kiva::Rect&, const Color&);

}  // namespace kival
}  // namespace zolt
