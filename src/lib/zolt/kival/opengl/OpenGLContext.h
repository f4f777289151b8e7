// The graphic context that draws into a view's own window framebuffer through its engine.
#pragma once

#include "zolt/kival/GraphicContextBase.h"
#include "zolt/kiva/Size.h"

namespace zolt
{
namespace kival
{

class OpenGLEngine;

// Holds just a reference to the engine and a size; the GL state itself lives in the engine.
class OpenGLContext : public GraphicContextBase
{
public:
	// The engine is not owned and must outlive this context.
	explicit OpenGLContext(OpenGLEngine& engine) : _engine(engine) {}
	~OpenGLContext() override = default;

	// Reaches the engine at the next do_update_context, not here. Both sides must be non-zero by
	// then, because the engine divides by them to build its matrix.
	void set_context_size(const kiva::Size& size) { _size = size; }

protected:
	OpenGLEngine& do_use_engine() override { return _engine; }
	void do_update_context(const GraphicState& state) override;
	// The reference is to the member, so it shows later size changes.
	const kiva::Size& do_get_context_size() override { return _size; }
	void do_fill(const kiva::Path& path, const Color& color) override;
	void do_fill(const kiva::Rect& rect, const Color& color) override;
	void do_fill(const kiva::Quad& quad, const Color& color) override;
	void do_stroke(const kiva::Path& path, const Color& color) override;
	void do_draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, float alpha) override;
	void do_draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color) override;
	void do_read(Bitmap& bitmap) override;

private:
	OpenGLEngine& _engine;
	kiva::Size _size = kiva::Size::_zero;
};

}  // namespace kival
}  // namespace zolt
