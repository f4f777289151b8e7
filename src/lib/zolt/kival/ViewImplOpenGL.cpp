#include "zolt/kival/ViewImplOpenGL.h"

#include "zolt/kival/View.h"

namespace zolt
{
namespace kival
{

void ViewImplOpenGL::vt_update(const kiva::Size& size)
{
	if (size.width != _size.width || size.height != _size.height)
	{
		_size = size;
		_dirty_arr.clear();
		_dirty_arr.push_back(kiva::Rect(kiva::Point::_zero, _size));
	}
}

void ViewImplOpenGL::vt_draw(bool /*vbr_flag*/)
{
	if (!_ready_flag || _dirty_arr.empty())
	{
		return;
	}
	_dirty_arr.clear();
	++_nbr_draws;
	_view.draw(_context);
}

void ViewImplOpenGL::invalidate(const kiva::Rect& rect)
{
	_dirty_arr.push_back(rect);
}

}  // namespace kival
}  // namespace zolt
