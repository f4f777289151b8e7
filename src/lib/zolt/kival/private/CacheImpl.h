// The data and GL objects of an off-screen cache: a texture, the framebuffer object that draws
// into it, the size in whole pixels, the dirty flag and the invalid rectangle.
#pragma once

#include "zolt/kival/Image.h"
#include "zolt/kiva/Rect.h"
#include "zolt/kiva/Size.h"

namespace zolt
{
namespace kiva
{
class Path;
class Quad;
}  // namespace kiva

namespace kival
{

class Bitmap;
class Color;
class GraphicContextInterface;
class GraphicState;
class OpenGLEngine;

class CacheImpl
{
public:
	CacheImpl(GraphicContextInterface& parent, SprungMode h, SprungMode v, FilterMode filter);
	CacheImpl(const CacheImpl& other) = delete;
	CacheImpl& operator=(const CacheImpl& other) = delete;
	virtual ~CacheImpl();

	const kiva::Size& get_size() const { return _size; }
	Image get_image() const { return _image; }
	bool is_dirty() const { return _dirty_flag; }
	bool has_framebuffer() const { return _framebuffer != 0; }
	void invalidate_all();
	void validate();
	const kiva::Rect& get_invalid_rect() const { return _invalid_rect; }
	// The size rounded up; a new texture only when it changed.
	void resize(const kiva::Size& size);

	// Drawing goes nowhere while the cache has no framebuffer.
	void update_context(const GraphicState& state);
	void fill(const kiva::Path& path, const Color& color);
	void fill(const kiva::Rect& rect, const Color& color);
	void fill(const kiva::Quad& quad, const Color& color);
	void stroke(const kiva::Path& path, const Color& color);
	void draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, float alpha);
	void draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color);
	void read(Bitmap& bitmap);

private:
	void drop_texture();

	OpenGLEngine* _engine_ptr;
	Image::Conf _conf;
	unsigned int _framebuffer = 0;
	kiva::Size _size = kiva::Size::_zero;
	Image _image;
	bool _dirty_flag = false;
	kiva::Rect _invalid_rect = kiva::Rect::_zero;
};

}  // namespace kival
}  // namespace zolt
