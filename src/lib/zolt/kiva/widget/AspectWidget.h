// The widget pictures a widget primitive pushes onto the layer-kit context's aspect stack while
// its subtree is drawn. The tool tip's background comes in two forms: nine pieces for boxes of
// any width, a plain picture for narrow ones.
#pragma once

#include "zolt/kival/Image.h"

namespace zolt
{
namespace kiva
{

class AspectWidget
{
public:
	virtual ~AspectWidget() = default;

	kival::SprungImage tool_tip_sprung;
	kival::Image tool_tip_image;
};

}  // namespace kiva
}  // namespace zolt
