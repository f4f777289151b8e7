/*
 * Passes window calls on to the platform object that the constructor makes and the window owns,
 * and adds the two-step close handshake.
 */
#include "zolt/kival/Window.h"

#include "zolt/kival/carbon/WindowImpl.h"

namespace zolt
{
namespace kival
{

Window::Window()
: _impl_uptr(std::make_unique<WindowImpl>(*this))
{
}

Window::~Window() = default;

Window* Window::create_no_decoration_window(const std::string& /*name*/)
{
	// The unique_ptr frees the window if a set-up step throws; release() then passes ownership to
	// the caller.
	auto window_uptr = std::make_unique<Window>();
	WindowImpl& impl = window_uptr->use_impl();
	impl.set_class_no_decoration();
	impl.set_properties(false, false, false, false);
	impl.create();
	return window_uptr.release();
}

void Window::show()
{
	_impl_uptr->show();
}

void Window::hide()
{
	_impl_uptr->hide();
}

void Window::set_origin(const kiva::Point& origin)
{
	_impl_uptr->set_origin(origin);
}

void Window::set_bounds(const kiva::Size& bounds)
{
	_impl_uptr->set_bounds(bounds);
}

kiva::Size Window::get_bounds() const
{
	return _impl_uptr->get_bounds();
}

void Window::set_title(const std::string& title)
{
	_impl_uptr->set_title(title);
}

WindowRef Window::get_system_window() const
{
	return _impl_uptr->get_system_window();
}

void Window::window_bounds_changed()
{
	_impl_uptr->window_bounds_changed();
}

bool Window::req_close()
{
	CloseRequest request;
	_close_delegate.signal(request);
	// A receiver that cleared allow ends the close here, so stage 1 is not sent and the window is
	// not hidden. Otherwise the same request goes out again as the commit, before hiding.
	if (!request.allow)
	{
		return false;
	}
	request.stage = 1;
	_close_delegate.signal(request);
	_impl_uptr->hide();
	return true;
}

}  // namespace kival
}  // namespace zolt
