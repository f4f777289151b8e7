// Aspect: whether drawing snaps to whole pixels; false, and no initial atom, until first set.
#pragma once

#include "zolt/kivak/Primitive.h"

namespace zolt
{
namespace kivak
{

class Hintable : public virtual Primitive
{
public:
	Hintable() : hinted_flag(*this, &Hintable::hinted_flag_changed) {}
	~Hintable() override = default;

	TypeBool<Hintable> hinted_flag;

private:
	void hinted_flag_changed() { invalidate_all(); }
};

}  // namespace kivak
}  // namespace zolt
