// The drawing context of one view (or off-screen cache) on the video thread: a current graphic
// state (alpha, colours, blend mode, fragment program, clip, translation) that can be saved and
// restored, and drawing operations in float pixels, y downward.
#pragma once

#include "zolt/kival/GraphicState.h"

namespace zolt
{
namespace kiva
{
class Path;
class Point;
class Quad;
class Rect;
}  // namespace kiva

namespace kival
{

class Bitmap;
class Color;
class Image;
class OpenGLEngine;
class SprungImage;

class GraphicContextInterface
{
public:
	virtual ~GraphicContextInterface() = default;

	virtual OpenGLEngine& use_engine() = 0;
	virtual void set_alpha(float alpha) = 0;
	virtual void concat_alpha(float alpha) = 0;
	virtual void set_stroke_color(const Color& color) = 0;
	virtual void set_fill_color(const Color& color) = 0;
	virtual void set_clear_color(const Color& color) = 0;
	virtual void set_blend_mode_normal() = 0;
	virtual void set_blend_mode_multiply() = 0;
	virtual void set_blend_mode_screen() = 0;
	virtual void set_blend_mode_replace() = 0;
	virtual void set_blend_mode_add() = 0;
	virtual void set_blend_mode_max() = 0;
	virtual void set_blend_mode_min() = 0;
	virtual void set_fragment_program(ShaderFunction program) = 0;
	virtual void set_fragment_local_vars(float v0, float v1, float v2, float v3) = 0;
	virtual void clip(const kiva::Rect& rect) = 0;
	virtual kiva::Rect get_clip_bounding_box() = 0;
	virtual void concat_translate(float dx, float dy) = 0;
	virtual void save_graphic_state() = 0;
	virtual void restore_graphic_state() = 0;
	virtual void fill(const kiva::Path& path) = 0;
	virtual void fill(const kiva::Rect& rect) = 0;
	virtual void fill(const kiva::Quad& quad) = 0;
	virtual void stroke(const kiva::Path& path) = 0;
	virtual void clear() = 0;
	virtual void draw(const Image& image, const kiva::Point& pt) = 0;
	virtual void draw(const Image& image, const kiva::Rect& rect) = 0;
	virtual void draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src) = 0;
	virtual void draw(const SprungImage& image, const kiva::Rect& rect) = 0;
	virtual void draw(const Image& image, const kiva::Point& pt, const Color& color) = 0;
	virtual void draw(const Image& image, const kiva::Rect& rect, const Color& color) = 0;
	virtual void draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color) = 0;
	virtual void draw(const SprungImage& image, const kiva::Rect& rect, const Color& color) = 0;
	virtual void read(Bitmap& bitmap) = 0;
};

}  // namespace kival
}  // namespace zolt
