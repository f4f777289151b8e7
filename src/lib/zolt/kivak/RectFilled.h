// A rectangle of (0, 0) to its size, filled with its colour, opacity and blend mode.
#pragma once

#include "zolt/kivak/BlendModable.h"
#include "zolt/kivak/Colorizable.h"
#include "zolt/kivak/Opacifiable.h"
#include "zolt/kivak/Sizable.h"

namespace zolt
{
namespace kivak
{

class RectFilled : public Opacifiable, public BlendModable, public Colorizable, public Sizable
{
public:
	RectFilled() = default;
	~RectFilled() override = default;

	void display(GraphicContext& gc) override;
};

}  // namespace kivak
}  // namespace zolt
