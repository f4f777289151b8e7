// The only code that speaks OpenGL: one engine per on-screen view, around the view's AGL
// context, on the thread that built it (the video thread). It probes the renderer once (its
// strategy), turns images into textures, makes render targets for off-screen caches, caches a
// little GL state and draws rectangles, quads, polygons, line strips and textured quads, in
// premultiplied alpha. Every call is made with the engine's own context current.
//
// An engine on a stub context (the drawing-free back end) sends nothing to GL.
#pragma once

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Image.h"
#include "zolt/kiva/Point.h"
#include "zolt/kiva/Rect.h"
#include "zolt/kiva/Size.h"

#include "platform/agl/AGL.h"

#include <string>
#include <thread>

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
class GraphicState;

class OpenGLEngine
{
public:
	struct Strategy
	{
		bool npot = false;
		bool rect = false;
		bool npot_repeat = false;
		// The renderer claims to be "ATI" but names no card series.
		bool series_unknown = false;
	};

	// What the engine sent to GL, for checking redundant state changes.
	struct Counters
	{
		long blend_equation = 0;
		long blend_func = 0;
		long quads = 0;
		long textures_deleted = 0;
	};

	explicit OpenGLEngine(AGLContext context);
	OpenGLEngine(const OpenGLEngine& other) = delete;
	OpenGLEngine& operator=(const OpenGLEngine& other) = delete;
	virtual ~OpenGLEngine() = default;

	// A pure function of the renderer's version, extension and renderer strings (null = empty).
	static Strategy build_strategy(const char* version_0, const char* extensions_0, const char* renderer_0);
	// The engine's users call this where only the creator thread may enter; enforces nothing.
	std::thread::id check_thread_id() const { return std::this_thread::get_id(); }

	void prepare(Image& image, unsigned long width, unsigned long height) const;
	void create(Image& image, const PixArgb* pixels, const Image::Conf& conf, bool owns_pixels);
	// False, logged, nothing left behind, when the framebuffer object is incomplete.
	bool create(unsigned int& framebuffer, Image& image, const Image::Conf& conf);
	void release(Image& image);
	void release(unsigned int& framebuffer);

	void update_context(unsigned int framebuffer, const kiva::Size& size, const GraphicState& state);
	void fill(const kiva::Rect& rect, const Color& color);
	void fill(const kiva::Quad& quad, const Color& color);
	void fill(const kiva::Path& path, const Color& color);
	void stroke(const kiva::Path& path, const Color& color);
	void draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, float alpha);
	void draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color);
	void read_context(Bitmap& bitmap);
	// Ends the frame and puts the pixels in the view's window.
	void present_context(bool wait_flag);

	const Strategy& get_strategy() const { return _strategy; }
	void set_strategy(const Strategy& strategy) { _strategy = strategy; }
	int get_video_memory() const { return _video_memory; }
	const kiva::Rect& get_scissor() const { return _scissor; }
	unsigned int get_framebuffer() const { return _framebuffer; }
	const Counters& get_counters() const { return _counters; }
	// False on a context that sends nothing to GL (the drawing-free back end's stub).
	bool is_drawing() const { return _drawing_flag; }
	AGLContext get_agl_context() const { return _context; }

private:
	bool make_current();
	// Whole-token search of the renderer's extension list.
	bool has_extension(const char* name_0) const;
	void choose_properties(Image& image, TextureRecord& rec, const Image::Conf& conf) const;
	void upload(Image& image, const PixArgb* pixels, const Image::Conf& conf, bool owns_pixels);
	void send_color(const Color& color);
	// False when there is nothing to draw (no texture, or no context: counted as drawn).
	bool bind_texture(const Image& image);
	void draw_textured(const Image& image, const kiva::Quad& dst, const kiva::Quad& src);

	const std::thread::id _creator;
	AGLContext _context;
	const bool _drawing_flag;
	kiva::Size _context_size = kiva::Size::_zero;
	unsigned int _framebuffer = 0;
	int _blend_equation = 0;
	int _blend_func = 0;
	kiva::Point _translation = kiva::Point::_zero;
	kiva::Rect _scissor = kiva::Rect::_zero;
	Strategy _strategy;
	int _video_memory = 0;
	bool _fragment_program_flag = false;
	std::string _extensions;
	bool _client_storage = false;
	bool _texture_range = false;
	bool _fragment_program_ext = false;
	Counters _counters;
};

}  // namespace kival
}  // namespace zolt
