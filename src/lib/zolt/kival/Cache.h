// A graphic context that draws into a texture through a framebuffer object, with a dirty flag
// and an invalid rectangle; its texture is available as an Image. The owner resizes it to the
// area to keep and, while it is true, redraws get_invalid_rect() and validates it. Video
// thread only; destroyed before its engine.
#pragma once

#include "zolt/kival/GraphicContextBase.h"
#include "zolt/kival/private/CacheImpl.h"

namespace zolt
{
namespace kival
{

class Cache : public GraphicContextBase
{
public:
	Cache(GraphicContextInterface& parent, SprungMode h, SprungMode v, FilterMode filter);
	~Cache() override = default;

	// True when the owner must redraw the invalid rectangle.
	explicit operator bool() const { return _impl.get_size().width > 0 && _impl.get_size().height > 0 && _impl.is_dirty(); }
	// The size is rounded up to whole pixels; the clip is the requested size.
	void resize(const kiva::Size& size);
	// A copy sharing the texture.
	Image get_image() const { return _impl.get_image(); }
	void invalidate_all() { _impl.invalidate_all(); }
	void validate() { _impl.validate(); }
	const kiva::Rect& get_invalid_rect() const { return _impl.get_invalid_rect(); }
	const kiva::Size& get_size() const { return _impl.get_size(); }
	bool has_framebuffer() const { return _impl.has_framebuffer(); }

protected:
	OpenGLEngine& do_use_engine() override { return *_engine_ptr; }
	void do_update_context(const GraphicState& state) override { _impl.update_context(state); }
	const kiva::Size& do_get_context_size() override { return _impl.get_size(); }
	void do_fill(const kiva::Path& path, const Color& color) override { _impl.fill(path, color); }
	void do_fill(const kiva::Rect& rect, const Color& color) override { _impl.fill(rect, color); }
	void do_fill(const kiva::Quad& quad, const Color& color) override { _impl.fill(quad, color); }
	void do_stroke(const kiva::Path& path, const Color& color) override { _impl.stroke(path, color); }
	void do_draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, float alpha) override
	{
		_impl.draw(image, dst, src, alpha);
	}
	void do_draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color) override
	{
		_impl.draw(image, dst, src, color);
	}
	void do_read(Bitmap& bitmap) override { _impl.read(bitmap); }

private:
	OpenGLEngine* _engine_ptr;
	CacheImpl _impl;
};

}  // namespace kival
}  // namespace zolt
