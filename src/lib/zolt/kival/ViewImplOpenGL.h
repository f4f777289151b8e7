// The drawing part of a view on the video thread: its AGL context, drawing engine and window
// context, its size and dirty rectangles. Each drawn frame clips the context to each dirty rectangle,
// hands it to the view's primitive and presents the pixels into the view's window. Without a
// pixel format (the drawing-free back end of the race-detector build) the engine sends nothing
// to GL and the primitive still draws through the context.
#pragma once

#include "zolt/kival/opengl/OpenGLContext.h"
#include "zolt/kival/opengl/OpenGLEngine.h"
#include "zolt/kiva/Rect.h"
#include "zolt/kiva/Size.h"

#include "platform/agl/AGL.h"

#include <memory>
#include <vector>

namespace zolt
{
namespace kival
{

class View;

class ViewImplOpenGL
{
public:
	explicit ViewImplOpenGL(View& view);
	ViewImplOpenGL(const ViewImplOpenGL& other) = delete;
	ViewImplOpenGL& operator=(const ViewImplOpenGL& other) = delete;
	virtual ~ViewImplOpenGL();

	// Video thread: the context, current on this thread only, and the engine.
	void vt_init();
	// Video thread: the glyph masks and images made for the engine, then engine and context.
	void vt_restore();
	// A changed size marks the whole view dirty.
	void vt_update(const kiva::Size& size);
	void vt_draw(bool vbr_flag);
	// Clipped to the view; the first dirty rectangle it overlaps grows to cover it, else it
	// is added. Empty rectangles are ignored.
	void invalidate(const kiva::Rect& rect);
	// Logs the calling thread's pending AGL error.
	static void check_agl_error();
	// What a library above this one keeps per engine (the layer kit's cache pools) is released
	// through this, first, when a view's engine goes. Null: nothing to release.
	typedef void (*EngineReleaseProc)(OpenGLEngine& engine);
	static void set_engine_release_proc(EngineReleaseProc proc);

	const kiva::Size& get_size() const { return _size; }
	const std::vector<kiva::Rect>& get_dirty_arr() const { return _dirty_arr; }
	bool is_ready() const { return _ready_flag; }
	long get_nbr_draws() const { return _nbr_draws; }
	// Null outside vt_init .. vt_restore.
	OpenGLEngine* get_engine() const { return _engine_uptr.get(); }
	AGLContext get_agl_context() const { return _agl_context; }

private:
	View& _view;
	AGLContext _agl_context = nullptr;
	std::unique_ptr<OpenGLEngine> _engine_uptr;
	std::unique_ptr<OpenGLContext> _context_uptr;
	kiva::Size _size = kiva::Size::_zero;
	std::vector<kiva::Rect> _dirty_arr;
	std::vector<kiva::Rect> _draw_arr;  // the frame's rectangles while it draws
	bool _ready_flag = false;
	long _nbr_draws = 0;
};

}  // namespace kival
}  // namespace zolt
