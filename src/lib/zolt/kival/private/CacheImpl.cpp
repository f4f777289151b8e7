/*
 * Keeps a texture and the framebuffer object that draws into it in step with a size the owner
 * sets. resize comes first: it builds both objects through the engine and marks the whole area
 * invalid. The owner then calls update_context, draws through the forwarding methods and calls
 * validate. Until resize has succeeded on a drawing engine, those calls are dropped, so drawing
 * needs no check by the caller.
 */
#include "zolt/kival/private/CacheImpl.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/GraphicContextInterface.h"
#include "zolt/kival/opengl/OpenGLEngine.h"
#include "zolt/kival/opengl/TextureRecord.h"

#include <algorithm>

namespace zolt
{
namespace kival
{

CacheImpl::CacheImpl(GraphicContextInterface& parent, SprungMode h, SprungMode v, FilterMode filter)
: _engine_ptr(&parent.use_engine())
{
	_conf.h = h;
	_conf.v = v;
	_conf.filter = filter;
	_image._name_0 = "OpenGL Cache";
}

CacheImpl::~CacheImpl()
{
	_engine_ptr->check_thread_id();
	if (_framebuffer != 0)
	{
		drop_texture();
	}
}

void CacheImpl::drop_texture()
{
	_image.release();
	_engine_ptr->release(_framebuffer);
}

// An empty cache has nothing to redraw, so it never becomes dirty here.
void CacheImpl::invalidate_all()
{
	if (_size.width > 0 && _size.height > 0)
	{
		_dirty_flag = true;
		_invalid_rect = kiva::Rect(kiva::Point::_zero, _size);
	}
}

void CacheImpl::validate()
{
	_dirty_flag = false;
	_invalid_rect = kiva::Rect::_zero;
}

void CacheImpl::resize(const kiva::Size& size)
{
	_engine_ptr->check_thread_id();
	const kiva::Size s = kiva::upper_integral(size);
	// A failed creation leaves no framebuffer, so the same size is tried again on the next call.
	if (_framebuffer != 0 && s.width == _size.width && s.height == _size.height)
	{
		return;
	}
	drop_texture();
	const bool positive = s.width > 0 && s.height > 0;
	if (positive)
	{
		const unsigned long w = (unsigned long)(s.width);
		const unsigned long h = (unsigned long)(s.height);
		_engine_ptr->prepare(_image, w, h);
		// Both sides are at least 32 texels, and the row length is rounded up to a multiple of 32:
		// a texture width of 100 gives 131 / 32 * 32 = 128.
		_image._texture_width = std::max(_image._texture_width, 32ul);
		_image._texture_height = std::max(_image._texture_height, 32ul);
		_image._row_length = (_image._texture_width + 31) / 32 * 32;
		if (!_engine_ptr->create(_framebuffer, _image, _conf))
		{
			_size = kiva::Size::_zero;
			validate();
			return;
		}
		// The extents cover exactly the w × h area of the larger texture.
		if (_image.get_texture()->target == GL_TEXTURE_2D)
		{
			// GL_TEXTURE_2D coordinates run from 0 to 1, so 20 pixels in a 32 texel texture give
			// 0.625; the other target counts in texels and gets 20.
			_image._extent_s = float(w) / float(_image._texture_width);
			_image._extent_t = float(h) / float(_image._texture_height);
		}
		else
		{
			_image._extent_s = float(w);
			_image._extent_t = float(h);
		}
	}
	_size = s;
	if (positive)
	{
		_dirty_flag = true;
		_invalid_rect = kiva::Rect(kiva::Point::_zero, _size);
	}
	else
	{
		validate();
	}
}

void CacheImpl::update_context(const GraphicState& state)
{
	// Framebuffer 0 is the window's own in OpenGL, so passing it on would send the cache's drawing
	// to the screen. A stub engine has no such risk.
	if (_framebuffer != 0 || !_engine_ptr->is_drawing())
	{
		_engine_ptr->update_context(_framebuffer, _size, state);
	}
}

#define ZOLT_CACHE_DRAWS (_framebuffer != 0 || (!_engine_ptr->is_drawing() && !_image.empty()))

void CacheImpl::fill(const kiva::Path& path, const Color& color)
{
	if (ZOLT_CACHE_DRAWS) _engine_ptr->fill(path, color);
}

void CacheImpl::fill(const kiva::Rect& rect, const Color& color)
{
	if (ZOLT_CACHE_DRAWS) _engine_ptr->fill(rect, color);
}

void CacheImpl::fill(const kiva::Quad& quad, const Color& color)
{
	if (ZOLT_CACHE_DRAWS) _engine_ptr->fill(quad, color);
}

void CacheImpl::stroke(const kiva::Path& path, const Color& color)
{
	if (ZOLT_CACHE_DRAWS) _engine_ptr->stroke(path, color);
}

void CacheImpl::draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, float alpha)
{
	if (ZOLT_CACHE_DRAWS) _engine_ptr->draw(image, dst, src, alpha);
}

void CacheImpl::draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color)
{
	if (ZOLT_CACHE_DRAWS) _engine_ptr->draw(image, dst, src, color);
}

void CacheImpl::read(Bitmap& bitmap)
{
	if (ZOLT_CACHE_DRAWS)
	{
		_engine_ptr->read_context(bitmap);
	}
	else
	{
		// The caller gets an empty bitmap instead of keeping old pixels.
		bitmap.resize(0, 0);
	}
}

#undef ZOLT_CACHE_DRAWS

}  // namespace kival
}  // namespace zolt
