// Aspect: an animated blend mode applied to the kival context around a display. The mode is a
// 4-byte value; values past the known modes are kept and draw in the mode already in force.
#pragma once

#include "zolt/kivak/Primitive.h"

#include <cstdint>

namespace zolt
{
namespace kivak
{

enum BlendMode : int32_t
{
	BlendMode_NORMAL = 0,
	BlendMode_MULTIPLY,
	BlendMode_SCREEN
};

class BlendModable : public virtual Primitive
{
public:
	// Applies the mode for its scope; a mode other than normal is set back to normal after.
	class Auto
	{
	public:
		Auto(BlendModable& aspect, GraphicContext& gc);
		Auto(const Auto&) = delete;
		Auto& operator=(const Auto&) = delete;
		~Auto();

	private:
		BlendModable& _aspect;
		GraphicContext& _gc;
	};

	BlendModable();
	~BlendModable() override = default;

	// Unknown modes leave the context's mode alone.
	void pre_display(GraphicContext& gc);

	TypeEnum<BlendModable, BlendMode, BlendMode_NORMAL> blend_mode;

private:
	void blend_mode_changed() { invalidate_all(); }
};

}  // namespace kivak
}  // namespace zolt
