// Drawing routines of the layer kit's primitives and of the installer's own (video thread): each
// maps local geometry to device corners through the layer-kit context and hands them to the
// kival context. Snapping puts corners on whole device pixels; unscaled images and unscaled
// nine-piece borders keep their pixel size whatever the context's scale (they still follow a
// rotation).
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kiva/Rect.h"
#include "zolt/kival/Color.h"
#include "zolt/kivak/GraphicContext.h"

namespace zolt
{
namespace kival
{
class AreaString;
class Image;
class LabelString;
class SprungImage;
}  // namespace kival

namespace kivak
{

class PrimitiveHelper
{
public:
	// The whole image stretched over the rectangle.
	static void display(GraphicContext& gc, const kival::Image& image, const kiva::Rect& rect, bool snap_flag);
	// The image with its top-left corner at the point; scaled with the context when scale_flag.
	static void display(GraphicContext& gc, const kival::Image& image, const kiva::Point& pt, bool scale_flag, bool snap_flag);
	// A nine-piece image in the rectangle (an empty rectangle draws nothing).
	static void display(GraphicContext& gc, const kival::SprungImage& image, const kiva::Rect& rect, bool scale_borders_flag,
	                    bool snap_flag);
	// Editable text: selection, text, then caret.
	static void display(GraphicContext& gc, const kival::AreaString& str, const kiva::Point& pt, unsigned long caret,
	                    unsigned long selection, const kival::Color& caret_color, const kival::Color& selection_color);
	// A one-line label; align is the fraction of its width by which it moves left, in whole pixels.
	static void display(GraphicContext& gc, const kival::LabelString& label, const kiva::Point& pt, float align);

	// The 16 device points of a nine-piece image's grid, row by row, for a non-empty rectangle.
	// With colour_ptr, each piece is drawn in that colour.
	static void display_sprung(GraphicContext& gc, const kival::SprungImage& image, const kiva::Rect& rect,
	                           bool scale_borders_flag, bool snap_flag, const kival::Color* color_ptr);

	// The corners (0, 0), (w, 0), (w, h), (0, h) after a translation by origin, in device space.
	static void map_corners(GraphicContext& gc, const kiva::Point& origin, float w, float h, bool snap_flag,
	                        kiva::Point (&c) [4]);

	// The context's two unit directions in device space: (1, 0) and (0, 1) through its linear
	// part, each brought to length 1.
	static void get_unit_dirs(GraphicContext& gc, kiva::Point& u, kiva::Point& v);
};

}  // namespace kivak
}  // namespace zolt
