// A picture at (0, 0) in its own pixel size, with opacity and blend mode. Its image is built from
// the picture in every frame it is drawn; no texture outlives the frame.
#pragma once

#include "zolt/kivak/BlendModable.h"
#include "zolt/kivak/Opacifiable.h"
#include "zolt/kivak/TypeBitmap.h"

namespace zolt
{
namespace kivak
{

class Bitmap : public Opacifiable, public BlendModable
{
public:
	Bitmap();
	~Bitmap() override = default;

	void display(GraphicContext& gc) override;

	TypeBitmap<Bitmap> bitmap;

private:
	void bitmap_changed();
};

}  // namespace kivak
}  // namespace zolt
