// The tool tip's drawable: one line of text on a skinned box, in the overlay plane of a bundle
// view. Its text and opacity are animated properties; it has no timing of its own. Its box is
// (-10, -8) to a width of 14 + text width + 20 and a height of 36; from a width of 61 on the
// background is the widget aspect's nine pieces, below it the plain picture. Without a widget
// aspect on the context nothing is drawn.
#pragma once

#include "zolt/kiva/Rect.h"
#include "zolt/kivak/Opacifiable.h"

#include <string>

namespace zolt
{
namespace kival
{
class Color;
class LabelString;
}

namespace kiva
{

class AspectWidget;

class PrimToolTip : public virtual kivak::Primitive, public kivak::Opacifiable
{
public:
	static constexpr float _font_size = 10;
	static constexpr float _min_sprung_width = 61;

	PrimToolTip();
	~PrimToolTip() override = default;

	void display(kivak::GraphicContext& gc) override;

	// The box around a text of the given typographic width, and whether it takes the nine pieces.
	static kiva::Rect compute_box(float text_width);
	static bool is_sprung(float box_width) { return box_width >= _min_sprung_width; }
	// The innermost widget aspect on the context, or null.
	static const AspectWidget* find_aspect(kivak::GraphicContext& gc);

	kivak::TypeString<PrimToolTip> label;

private:
	void label_changed();
	float measure(const kival::Color& color) const;
};

}  // namespace kiva
}  // namespace zolt
