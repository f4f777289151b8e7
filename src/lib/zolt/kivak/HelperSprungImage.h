// One tinted drawing of a nine-piece image, built by its user for one call (video thread).
#pragma once

#include "zolt/kiva/Margin.h"
#include "zolt/kiva/Rect.h"
#include "zolt/kival/Color.h"
#include "zolt/kivak/GraphicContext.h"

namespace zolt
{
namespace kival
{
class SprungImage;
}

namespace kivak
{

class HelperSprungImage
{
public:
	HelperSprungImage(const kival::SprungImage& image, const kiva::Rect& rect) : _image(image), _rect(rect) {}
	virtual ~HelperSprungImage() = default;

	// With grow-by-margin, the rectangle first grows by the margin (device pixels, converted to
	// local units) and keeps that size.
	void display(GraphicContext& gc);

	const kival::SprungImage& _image;
	kiva::Rect _rect;
	kiva::Margin _margin;
	kival::Color _color { 1.f, 1.f, 1.f };
	bool _scale_borders_flag = true;
	bool _grow_by_margin_flag = false;
	bool _snap_flag = false;
};

}  // namespace kivak
}  // namespace zolt
