// Aspect: whether a picture's border scales with it; true from the start.
#pragma once

#include "zolt/kivak/Primitive.h"

namespace zolt
{
namespace kivak
{

class BorderScalable : public virtual Primitive
{
public:
	BorderScalable() : scale_border_flag(*this, &BorderScalable::scale_border_flag_changed) { scale_border_flag.init(true); }
	~BorderScalable() override = default;

	TypeBool<BorderScalable> scale_border_flag;

private:
	void scale_border_flag_changed() { invalidate_all(); }
};

}  // namespace kivak
}  // namespace zolt
