// A top-level system window; its view fills it. Main thread.
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kiva/Size.h"
#include "zolt/util/Delegate.h"

#include <cstdint>
#include <memory>
#include <string>

typedef struct OpaqueWindowPtr* WindowRef;

namespace zolt
{
namespace kival
{

class WindowImpl;

class Window
{
public:
	// What the close delegate receives: stage 0 asks (the receiver may clear allow), stage 1
	// commits.
	class CloseRequest
	{
	public:
		int32_t stage = 0;
		bool allow = true;
	};

	Window();
	Window(const Window& other) = delete;
	Window& operator=(const Window& other) = delete;
	virtual ~Window();

	// A simple window without title bar, close, zoom, collapse or resize controls. The name is
	// not used. The caller owns it.
	static Window* create_no_decoration_window(const std::string& name);

	void show();
	void hide();
	// The outer corner, global coordinates.
	void set_origin(const kiva::Point& origin);
	// The content size.
	void set_bounds(const kiva::Size& bounds);
	kiva::Size get_bounds() const;
	void set_title(const std::string& title);
	WindowRef get_system_window() const;
	WindowImpl& use_impl() { return *_impl_uptr; }

	// From the platform window's handler.
	void window_bounds_changed();
	// True when the window closed (it is hidden, not destroyed).
	bool req_close();

	util::Delegate _close_delegate;

private:
	std::unique_ptr<WindowImpl> _impl_uptr;
};

}  // namespace kival
}  // namespace zolt
