#include "zolt/kival/ViewImplOpenGL.h"

#include "zolt/kival/FontManager.h"
#include "zolt/kival/ImageManager.h"
#include "zolt/kival/View.h"
#include "zolt/kival/carbon/ViewImpl.h"
#include "zolt/zdbg/Log.h"

#include <atomic>

namespace zolt
{
namespace kival
{

namespace
{

std::atomic<ViewImplOpenGL::EngineReleaseProc> engine_release_proc { nullptr };

}  // namespace

void ViewImplOpenGL::set_engine_release_proc(EngineReleaseProc proc)
{
	engine_release_proc.store(proc);
}

ViewImplOpenGL::ViewImplOpenGL(View& view)
: _view(view)
{
}

ViewImplOpenGL::~ViewImplOpenGL()
{
	if (_ready_flag)
	{
		vt_restore();
	}
}

void ViewImplOpenGL::check_agl_error()
{
	const GLenum err = aglGetError();
	if (err != AGL_NO_ERROR)
	{
		ZOLT_LOG_ERROR("AGL : %1%", aglErrorString(err));
	}
}

void ViewImplOpenGL::vt_init()
{
	// Single-buffered: a frame is finished, not swapped.
	static const GLint attribs [] =
	{
		AGL_NO_RECOVERY, AGL_RGBA, AGL_ACCELERATED, AGL_RED_SIZE, 8, AGL_GREEN_SIZE, 8, AGL_BLUE_SIZE, 8,
		AGL_ALPHA_SIZE, 8, AGL_PIXEL_SIZE, 32, AGL_DEPTH_SIZE, 0, AGL_STENCIL_SIZE, 0, AGL_MINIMUM_POLICY, AGL_NONE
	};
	AGLPixelFormat pix = aglChoosePixelFormat(nullptr, 0, attribs);
	check_agl_error();
	if (pix != nullptr)
	{
		_agl_context = aglCreateContext(pix, nullptr);
		check_agl_error();
	}
	if (_agl_context != nullptr)
	{
		ViewImpl* const impl_ptr = _view.get_impl_ptr();
		if (impl_ptr != nullptr && impl_ptr->get_system_view() != nullptr)
		{
			aglSetHIViewRef(_agl_context, impl_ptr->get_system_view());
			check_agl_error();
		}
		aglSetCurrentContext(_agl_context);
		const GLint interval = 1;
		aglSetInteger(_agl_context, AGL_SWAP_INTERVAL, &interval);
	}
	if (pix != nullptr)
	{
		aglDestroyPixelFormat(pix);
	}
	_engine_uptr.reset(new OpenGLEngine(_agl_context));
	_context_uptr.reset(new OpenGLContext(*_engine_uptr));
	_context_uptr->set_context_size(_size);
	if (_agl_context != nullptr)
	{
		aglUpdateContext(_agl_context);
		check_agl_error();
	}
	_ready_flag = true;
}

void ViewImplOpenGL::vt_restore()
{
	_ready_flag = false;
	_dirty_arr.clear();
	if (_engine_uptr)
	{
		// What was made for this engine goes before it: caches, glyph masks, images.
		if (const EngineReleaseProc proc = engine_release_proc.load())
		{
			proc(*_engine_uptr);
		}
		FontManager::use_instance().release(*_engine_uptr);
		ImageManager::use_instance().release(*_engine_uptr);
	}
	_context_uptr.reset();
	_engine_uptr.reset();
	if (_agl_context != nullptr)
	{
		aglSetCurrentContext(nullptr);
		aglDestroyContext(_agl_context);
		check_agl_error();
		_agl_context = nullptr;
	}
}

void ViewImplOpenGL::vt_update(const kiva::Size& size)
{
	// The view's bounds may have moved in its window even when its size stays.
	if (_agl_context != nullptr && aglSetCurrentContext(_agl_context))
	{
		aglUpdateContext(_agl_context);
		check_agl_error();
	}
	if (size.width == _size.width && size.height == _size.height)
	{
		return;
	}
	_size = size;
	if (_context_uptr)
	{
		_context_uptr->set_context_size(_size);
	}
	_dirty_arr.clear();
	_dirty_arr.push_back(kiva::Rect(kiva::Point::_zero, _size));
}

void ViewImplOpenGL::vt_draw(bool vbr_flag)
{
	if (!_ready_flag || _dirty_arr.empty())
	{
		return;
	}
	++_nbr_draws;
	// The list is taken before drawing, so a draw that throws costs this frame only. Each dirty
	// rectangle is drawn with its own clip.
	_draw_arr.clear();
	_draw_arr.swap(_dirty_arr);
	for (const kiva::Rect& r : _draw_arr)
	{
		_context_uptr->set_clip_rect(r);
		_view.draw(*_context_uptr);
	}
	_engine_uptr->present_context(vbr_flag);
}

namespace
{

bool has_area(const kiva::Rect& r)
{
	return r.size.width > 0 && r.size.height > 0;
}

}  // namespace

void ViewImplOpenGL::invalidate(const kiva::Rect& rect)
{
	if (!has_area(rect))
	{
		return;
	}
	const kiva::Rect r = rect & kiva::Rect(kiva::Point::_zero, _size);
	if (!has_area(r))
	{
		return;
	}
	// The first rectangle it overlaps grows to cover both; the list is not merged further.
	for (kiva::Rect& d : _dirty_arr)
	{
		if (has_area(d & r))
		{
			d |= r;
			return;
		}
	}
	_dirty_arr.push_back(r);
}

}  // namespace kival
}  // namespace zolt
