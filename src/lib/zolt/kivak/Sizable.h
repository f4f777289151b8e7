// Aspect: an animated size. By default it is the bounding box, at (0, 0), standardised.
#pragma once

#include "zolt/kivak/Primitive.h"

namespace zolt
{
namespace kivak
{

class Sizable : public virtual Primitive
{
public:
	Sizable() : size(*this, &Sizable::size_changed) {}
	~Sizable() override = default;

	TypeSize<Sizable> size;

protected:
	virtual void do_size_changed()
	{
		const kiva::Rect box(0, 0, size.width.get_cur_val(), size.height.get_cur_val());
		set_bounding_box(box.standardize(), kiva::Margin::_zero);
	}

private:
	void size_changed() { do_size_changed(); }
};

}  // namespace kivak
}  // namespace zolt
