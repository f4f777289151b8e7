// A nine-piece picture stretched over (0, 0) to its size: the centre rectangle of the picture
// stretches, its borders scale with the context or keep their pixel size, and the corners snap
// to whole pixels when hinted.
#pragma once

#include "zolt/kivak/BlendModable.h"
#include "zolt/kivak/BorderScalable.h"
#include "zolt/kivak/Hintable.h"
#include "zolt/kivak/Opacifiable.h"
#include "zolt/kivak/Sizable.h"
#include "zolt/kivak/TypeBitmap.h"

namespace zolt
{
namespace kivak
{

class SprungBitmap : public Opacifiable, public BlendModable, public Sizable, public BorderScalable, public Hintable
{
public:
	SprungBitmap();
	~SprungBitmap() override = default;

	void display(GraphicContext& gc) override;

	TypeBitmap<SprungBitmap> bitmap;
	TypeRect<SprungBitmap> center_rect;

private:
	void something_changed() { invalidate_all(); }
};

}  // namespace kivak
}  // namespace zolt
