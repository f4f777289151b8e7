// The drawing part of a view on the video thread: its size and dirty rectangles. This back end
// draws nothing itself: each drawn frame hands the view's context to the view's primitive.
#pragma once

#include "zolt/kival/GraphicContextInterface.h"
#include "zolt/kiva/Rect.h"
#include "zolt/kiva/Size.h"

#include <vector>

namespace zolt
{
namespace kival
{

class View;

class ViewImplOpenGL
{
public:
	explicit ViewImplOpenGL(View& view) : _view(view) {}
	virtual ~ViewImplOpenGL() = default;

	void vt_init() { _ready_flag = true; }
	void vt_restore()
	{
		_ready_flag = false;
		_dirty_arr.clear();
	}
	// A changed size marks the whole view dirty.
	void vt_update(const kiva::Size& size);
	void vt_draw(bool vbr_flag);
	// A whole-pixel rectangle, clipped to the view.
	void invalidate(const kiva::Rect& rect);

	const kiva::Size& get_size() const { return _size; }
	const std::vector<kiva::Rect>& get_dirty_arr() const { return _dirty_arr; }
	bool is_ready() const { return _ready_flag; }
	long get_nbr_draws() const { return _nbr_draws; }

private:
	View& _view;
	GraphicContextInterface _context;
	kiva::Size _size = kiva::Size::_zero;
	std::vector<kiva::Rect> _dirty_arr;
	bool _ready_flag = false;
	long _nbr_draws = 0;
};

}  // namespace kival
}  // namespace zolt
