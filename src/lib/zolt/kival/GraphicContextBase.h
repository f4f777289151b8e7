// The whole drawing API over a graphic-state stack: state bookkeeping, clip arithmetic, culling
// against the clip, the alpha thresholds, tiling of repeated images and nine-piece drawing.
// Subclasses give the ten back-end hooks (an OpenGL window, an off-screen cache). A new
// context clips everything until its owner calls set_clip_rect. Video thread only.
#pragma once

#include "zolt/kival/GraphicContextInterface.h"
#include "zolt/kival/GraphicState.h"
#include "zolt/kiva/Size.h"

namespace zolt
{
namespace kival
{

class GraphicContextBase : public GraphicContextInterface
{
public:
	static const float _min_alpha;  // 1/255: at or below, nothing is drawn
	static const float _max_alpha;  // 254/255: at or above, colours pass unchanged

	GraphicContextBase();
	~GraphicContextBase() override = default;

	OpenGLEngine& use_engine() override;
	void set_alpha(float alpha) override;
	void concat_alpha(float alpha) override;
	void set_stroke_color(const Color& color) override;
	void set_fill_color(const Color& color) override;
	void set_clear_color(const Color& color) override;
	void set_blend_mode_normal() override;
	void set_blend_mode_multiply() override;
	void set_blend_mode_screen() override;
	void set_blend_mode_replace() override;
	void set_blend_mode_add() override;
	void set_blend_mode_max() override;
	void set_blend_mode_min() override;
	void set_fragment_program(ShaderFunction program) override;
	void set_fragment_local_vars(float v0, float v1, float v2, float v3) override;
	void clip(const kiva::Rect& rect) override;
	kiva::Rect get_clip_bounding_box() override;
	void concat_translate(float dx, float dy) override;
	void save_graphic_state() override;
	// With no save pending: logged, nothing changes.
	void restore_graphic_state() override;
	void fill(const kiva::Path& path) override;
	void fill(const kiva::Rect& rect) override;
	void fill(const kiva::Quad& quad) override;
	void stroke(const kiva::Path& path) override;
	void clear() override;
	void draw(const Image& image, const kiva::Point& pt) override;
	void draw(const Image& image, const kiva::Rect& rect) override;
	void draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src) override;
	void draw(const SprungImage& image, const kiva::Rect& rect) override;
	void draw(const Image& image, const kiva::Point& pt, const Color& color) override;
	void draw(const Image& image, const kiva::Rect& rect, const Color& color) override;
	void draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color) override;
	void draw(const SprungImage& image, const kiva::Rect& rect, const Color& color) override;
	void read(Bitmap& bitmap) override;

	// For the context's owner: no translation, the clip in device pixels.
	void set_clip_rect(const kiva::Rect& rect);
	const GraphicState& get_state() const { return _stack.top(); }
	const GraphicStateStack& get_stack() const { return _stack; }

	template <class T>
	void draw_hardware_repeat(const GraphicState& state, const Image& image, const kiva::Rect& r, const T& t);
	template <class T>
	void draw_software_repeat(const GraphicState& state, const Image& image, const kiva::Rect& r, const T& t);
	template <class T>
	void draw(const GraphicState& state, const SprungImage& image, const kiva::Rect& r, const T& t);

protected:
	virtual OpenGLEngine& do_use_engine() = 0;
	virtual void do_update_context(const GraphicState& state) = 0;
	virtual const kiva::Size& do_get_context_size() = 0;
	virtual void do_fill(const kiva::Path& path, const Color& color) = 0;
	virtual void do_fill(const kiva::Rect& rect, const Color& color) = 0;
	virtual void do_fill(const kiva::Quad& quad, const Color& color) = 0;
	virtual void do_stroke(const kiva::Path& path, const Color& color) = 0;
	virtual void do_draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, float alpha) = 0;
	virtual void do_draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color) = 0;
	virtual void do_read(Bitmap& bitmap) = 0;

private:
	// Culled against the local clip and the alpha threshold.
	bool is_visible(kiva::Rect bbox) const;
	Color alpha_color(const Color& color) const;
	template <class T>
	void draw_rect(const Image& image, const kiva::Rect& rect, const T& t);
	// The quads only, after the caller's do_update_context.
	template <class T>
	void emit_hardware_repeat(const Image& image, const kiva::Rect& r, const T& t);
	template <class T>
	void emit_software_repeat(const Image& image, const kiva::Rect& r, const T& t);
	template <class T>
	void draw_in_rect(const GraphicState& state, const Image& image, const kiva::Rect& r, const T& t);
	template <class T>
	void draw_quad(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const T& t);
	template <class T>
	void draw_sprung(const SprungImage& image, const kiva::Rect& rect, const T& t);

	GraphicStateStack _stack;
};

}  // namespace kival
}  // namespace zolt
