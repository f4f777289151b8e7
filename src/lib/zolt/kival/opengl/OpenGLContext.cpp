/*
 * Hands the drawing calls of a graphic context on to the engine. do_update_context sends the state
 * with framebuffer 0, the window, and the engine keeps it in GL for the fills, strokes and draws
 * that follow.
 */
#include "zolt/kival/opengl/OpenGLContext.h"

#include "zolt/kival/opengl/OpenGLEngine.h"

namespace zolt
{
namespace kival
{

void OpenGLContext::do_update_context(const GraphicState& state)
{
	_engine.update_context(0, _size, state);
}

void OpenGLContext::do_fill(const kiva::Path& path, const Color& color) { _engine.fill(path, color); }
void OpenGLContext::do_fill(const kiva::Rect& rect, const Color& color) { _engine.fill(rect, color); }
void OpenGLContext::do_fill(const kiva::Quad& quad, const Color& color) { _engine.fill(quad, color); }
void OpenGLContext::do_stroke(const kiva::Path& path, const Color& color) { _engine.stroke(path, color); }

void OpenGLContext::do_draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, float alpha)
{
	_engine.draw(image, dst, src, alpha);
}

void OpenGLContext::do_draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color)
{
	_engine.draw(image, dst, src, color);
}

// The bitmap takes the size given at the engine's last update, which a later set_context_size does
// not change.
void OpenGLContext::do_read(Bitmap& bitmap) { _engine.read_context(bitmap); }

}  // namespace kival
}  // namespace zolt
