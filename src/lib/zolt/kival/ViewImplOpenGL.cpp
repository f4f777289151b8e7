#include "zolt/kival/ViewImplOpenGL.h"

#include "zolt/kival/ImageManager.h"
#include "zolt/kival/View.h"
#include "zolt/kival/carbon/ViewImpl.h"
#include "zolt/zdbg/Log.h"

namespace zolt
{
namespace kival
{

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

void ViewImplOpenGL::vt_init()
{
	// Single-buffered: a frame is finished, not swapped.
	static const GLint attribs [] = { AGL_RGBA, AGL_ALPHA_SIZE, 8, AGL_STENCIL_SIZE, 8, AGL_NO_RECOVERY, AGL_NONE };
	AGLPixelFormat pix = aglChoosePixelFormat(nullptr, 0, attribs);
	if (pix != nullptr)
	{
		_agl_context = aglCreateContext(pix, nullptr);
		aglDestroyPixelFormat(pix);
		if (_agl_context == nullptr)
		{
			ZOLT_LOG_ERROR("ViewImplOpenGL::vt_init : aglCreateContext fails (%1%)", aglErrorString(aglGetError()));
		}
	}
	if (_agl_context != nullptr)
	{
		ViewImpl* const impl_ptr = _view.get_impl_ptr();
		if (impl_ptr != nullptr && impl_ptr->get_system_view() != nullptr)
		{
			aglSetHIViewRef(_agl_context, impl_ptr->get_system_view());
		}
		aglSetCurrentContext(_agl_context);
		const GLint interval = 1;
		aglSetInteger(_agl_context, AGL_SWAP_INTERVAL, &interval);
		aglUpdateContext(_agl_context);
	}
	_engine_uptr.reset(new OpenGLEngine(_agl_context));
	_context_uptr.reset(new OpenGLContext(*_engine_uptr));
	_context_uptr->set_context_size(_size);
	_ready_flag = true;
}

void ViewImplOpenGL::vt_restore()
{
	_ready_flag = false;
	_dirty_arr.clear();
	if (_engine_uptr)
	{
		ImageManager::use_instance().release(*_engine_uptr);
	}
	_context_uptr.reset();
	_engine_uptr.reset();
	if (_agl_context != nullptr)
	{
		aglSetCurrentContext(nullptr);
		aglDestroyContext(_agl_context);
		_agl_context = nullptr;
	}
}

void ViewImplOpenGL::vt_update(const kiva::Size& size)
{
	if (size.width != _size.width || size.height != _size.height)
	{
		_size = size;
		if (_agl_context != nullptr && aglSetCurrentContext(_agl_context))
		{
			aglUpdateContext(_agl_context);
		}
		if (_context_uptr)
		{
			_context_uptr->set_context_size(_size);
		}
		_dirty_arr.clear();
		_dirty_arr.push_back(kiva::Rect(kiva::Point::_zero, _size));
	}
}

void ViewImplOpenGL::vt_draw(bool vbr_flag)
{
	if (!_ready_flag || _dirty_arr.empty())
	{
		return;
	}
	kiva::Rect area = _dirty_arr.front();
	for (const kiva::Rect& r : _dirty_arr)
	{
		area |= r;
	}
	_dirty_arr.clear();
	++_nbr_draws;
	_context_uptr->set_clip_rect(area);
	_view.draw(*_context_uptr);
	_engine_uptr->present_context(vbr_flag);
}

void ViewImplOpenGL::invalidate(const kiva::Rect& rect)
{
	_dirty_arr.push_back(rect);
}

}  // namespace kival
}  // namespace zolt
