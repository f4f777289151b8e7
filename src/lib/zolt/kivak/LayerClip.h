// A container that draws its children only inside its clip rectangle (local units, zero from
// the start) and reports upwards only the part of an invalidation that lies inside it.
#pragma once

#include "zolt/kivak/PrimitiveContainer.h"

namespace zolt
{
namespace kivak
{

class LayerClip : public PrimitiveContainer
{
public:
	LayerClip();
	~LayerClip() override = default;

	void display(GraphicContext& gc) override;
	void invalidate(const kiva::Rect& rect, const kiva::Margin& margin) override;

	TypePoint<LayerClip> clip_origin;
	TypeSize<LayerClip> clip_size;

private:
	kiva::Rect get_clip_rect() const;
	void clip_rect_changed();
};

}  // namespace kivak
}  // namespace zolt
