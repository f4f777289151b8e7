// Aspect: an animated colour, four keyframed components.
#pragma once

#include "zolt/kivak/Primitive.h"

namespace zolt
{
namespace kivak
{

class Colorizable : public virtual Primitive
{
public:
	Colorizable() : color(*this, &Colorizable::color_changed) {}
	~Colorizable() override = default;

	TypeColor<Colorizable> color;

protected:
	virtual void do_color_changed() { invalidate_all(); }

private:
	void color_changed() { do_color_changed(); }
};

}  // namespace kivak
}  // namespace zolt
