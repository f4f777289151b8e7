// Draws rectangles, quads, paths and images with fixed-function OpenGL in one AGL context. The
// constructor sets the lasting GL state and picks a texture strategy; prepare then sizes an image
// by that strategy, and create uploads it with those sizes. update_context loads the framebuffer,
// matrix, blending and scissor that later fills and draws rely on. Colours are sent premultiplied
// by alpha, and the current framebuffer and blending are remembered to avoid repeated GL calls.
// The define must stay above the GL headers, which declare extension functions only when it is
// set.
#define GL_GLEXT_PROTOTYPES 1

#include "zolt/kival/opengl/OpenGLEngine.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Color.h"
#include "zolt/kival/GraphicState.h"
#include "zolt/kival/opengl/FragmentProgramManager.h"
#include "zolt/kival/opengl/TextureRecord.h"
#include "zolt/kiva/Path.h"
#include "zolt/kiva/Quad.h"
#include "zolt/zdbg/Log.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cctype>
#include <cstring>

namespace zolt
{
namespace kival
{

namespace
{

// Names of GL's own error codes (GLU's texts are not linked: it would bring a second GL).
const char* error_string(GLenum code)
{
	switch (code)
	{
	case GL_NO_ERROR:          return "no error";
	case GL_INVALID_ENUM:      return "invalid enumerant";
	case GL_INVALID_VALUE:     return "invalid value";
	case GL_INVALID_OPERATION: return "invalid operation";
	case GL_STACK_OVERFLOW:    return "stack overflow";
	case GL_STACK_UNDERFLOW:   return "stack underflow";
	case GL_OUT_OF_MEMORY:     return "out of memory";
	case GL_INVALID_FRAMEBUFFER_OPERATION_EXT: return "invalid framebuffer operation";
	default:                   return "unknown error";
	}
}

const char* gl_string(GLenum name)
{
	const GLubyte* const s = glGetString(name);
	return s != nullptr ? reinterpret_cast<const char*>(s) : "";
}

// Compares whole space-separated words, since a plain substring search would find "GL_EXT_texture"
// inside "GL_EXT_texture3D".
bool has_token(const char* list_0, const char* name_0)
{
	const size_t n = std::strlen(name_0);
	for (const char* p = list_0; p != nullptr && *p != '\0';)
	{
		while (*p == ' ')
		{
			++p;
		}
		const char* const end = std::strchr(p, ' ');
		const size_t len = end != nullptr ? size_t(end - p) : std::strlen(p);
		if (len == n && std::strncmp(p, name_0, n) == 0)
		{
			return true;
		}
		if (end == nullptr)
		{
			break;
		}
		p = end;
	}
	return false;
}

// 300 gives 512, 256 stays 256 and 0 stays 0.
unsigned long power_of_two_at_least(unsigned long n)
{
	if (n == 0)
	{
		return 0;
	}
	unsigned long p = 1;
	while (p < n)
	{
		p <<= 1;
	}
	return p;
}

}  // namespace

OpenGLEngine::OpenGLEngine(AGLContext context)
: _creator(std::this_thread::get_id())
, _context(context)
, _drawing_flag(zw_aglContextDraws(context) != GL_FALSE)
{
	// Without a current context no GL call is made, and the extension flags and strategy keep
	// their initial values.
	if (!make_current())
	{
		return;
	}
	_extensions = gl_string(GL_EXTENSIONS);
	_client_storage = has_extension("GL_APPLE_client_storage");
	_texture_range = has_extension("GL_APPLE_texture_range");
	_fragment_program_ext = has_extension("GL_ARB_fragment_program");
	const bool rect_ext = has_extension("GL_ARB_texture_rectangle");

	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
	glDisable(GL_DITHER);
	glDisable(GL_ALPHA_TEST);
	glDisable(GL_STENCIL_TEST);
	glDisable(GL_FOG);
	glDisable(GL_TEXTURE_2D);
	// GL knows this target only with the extension; otherwise the call would leave an error behind
	// for a later glGetError to report.
	if (rect_ext)
	{
		glDisable(GL_TEXTURE_RECTANGLE_ARB);
	}
	glDisable(GL_DEPTH_TEST);
	glPixelZoom(1, 1);
	glEnable(GL_BLEND);
	glEnable(GL_SCISSOR_TEST);
	glLineWidth(1);
	glDisable(GL_MULTISAMPLE);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	// Projection stays the current matrix mode from here on, because update_context loads its
	// matrix without choosing a mode.
	glMatrixMode(GL_PROJECTION);
	glBlendEquation(GL_FUNC_ADD);
	// Source-over for premultiplied colours, the same factors as blend mode 0 in update_context.
	glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
	glClearColor(1, 1, 1, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	glClearStencil(1);
	glClear(GL_STENCIL_BUFFER_BIT);

	const char* const renderer_0 = gl_string(GL_RENDERER);
	_strategy = build_strategy(gl_string(GL_VERSION), _extensions.c_str(), renderer_0);
	if (_strategy.series_unknown)
	{
		ZOLT_LOG_WARNING("'%1%' : problem detecting card serie", renderer_0);
	}
	ZOLT_LOG_INFO("OpenGL strategy :");
	if (_strategy.npot)
	{
		ZOLT_LOG_INFO("  Support NPOT");
	}
	if (_strategy.rect)
	{
		ZOLT_LOG_INFO("  Support RECT");
	}
	if (_strategy.npot_repeat)
	{
		ZOLT_LOG_INFO("  Support NPOT for REPEAT");
	}
	AGLRendererInfo info = aglQueryRendererInfoForCGDirectDisplayIDs(nullptr, 0);
	if (info != nullptr)
	{
		GLint mem = 0;
		// Only the first renderer of the list is asked; if the query fails, _video_memory is left
		// as it was.
		if (aglDescribeRenderer(info, AGL_VIDEO_MEMORY, &mem))
		{
			_video_memory = mem;
		}
		aglDestroyRendererInfo(info);
	}
}

// Works from the strings alone and takes null as empty, so it needs no GL context. A version
// starting with '2' turns on both non-power-of-two flags without looking at the extensions, and
// rect is then left unset.
OpenGLEngine::Strategy OpenGLEngine::build_strategy(const char* version_0, const char* extensions_0, const char* renderer_0)
{
	const char* const version = version_0 != nullptr ? version_0 : "";
	const char* const ext = extensions_0 != nullptr ? extensions_0 : "";
	const char* const renderer = renderer_0 != nullptr ? renderer_0 : "";
	Strategy s;
	if (version [0] == '2')
	{
		s.npot = true;
		s.npot_repeat = true;
	}
	else
	{
		s.npot = s.npot_repeat = has_token(ext, "GL_ARB_texture_non_power_of_two");
		s.rect = has_token(ext, "GL_ARB_texture_rectangle");
	}
	// The first run of digits in the name is the series: "ATI Radeon X1600" gives "1600", which is
	// in the list, so npot_repeat is cleared and npot kept. A name without digits changes neither
	// flag and is only marked unknown.
	if (std::strncmp(renderer, "ATI", 3) == 0)
	{
		const char* p = renderer;
		// The cast matters because isdigit is undefined for negative char values.
		while (*p != '\0' && !std::isdigit(static_cast<unsigned char>(*p)))
		{
			++p;
		}
		const char* q = p;
		while (std::isdigit(static_cast<unsigned char>(*q)))
		{
			++q;
		}
		const std::string series(p, q);
		if (series.empty())
		{
			s.series_unknown = true;
		}
		static const char* const no_repeat [] = { "1800", "1900", "1600", "1300", "1000", "9600", "9550", "9700", "9800", "600", "800" };
		for (const char* name_0 : no_repeat)
		{
			if (series == name_0)
			{
				s.npot_repeat = false;
			}
		}
	}
	return s;
}

// False for a context that does not draw or cannot be made current; callers then leave out their
// GL work. The switch is skipped when the context is already current.
bool OpenGLEngine::make_current()
{
	if (!_drawing_flag)
	{
		return false;
	}
	return aglGetCurrentContext() == _context || aglSetCurrentContext(_context);
}

bool OpenGLEngine::has_extension(const char* name_0) const
{
	return has_token(_extensions.c_str(), name_0);
}

// Must run before create, which reads these sizes. A 300 by 200 image keeps its size with npot or
// rect, and otherwise gets a 512 by 256 texture.
void OpenGLEngine::prepare(Image& image, unsigned long width, unsigned long height) const
{
	image._width = width;
	image._height = height;
	if (_strategy.npot || _strategy.rect)
	{
		image._texture_width = width;
		image._texture_height = height;
	}
	else
	{
		image._texture_width = power_of_two_at_least(width);
		image._texture_height = power_of_two_at_least(height);
	}
	// Rounded up to a multiple of 32 pixels: 300 gives 320 and 512 stays 512. upload passes it to
	// GL as the row stride, so pixel buffers must have rows of this length.
	image._row_length = (image._texture_width + 31) / 32 * 32;
}

// Picks the target, wrap modes and extents, the extents being the texture coordinates of the
// image's far edges. The fields are filled in on every call, but parameters go to GL only once the
// record has a name, and that texture must then be bound.
void OpenGLEngine::choose_properties(Image& image, TextureRecord& rec, const Image::Conf& conf) const
{
	const bool rep_h = conf.h == SprungMode_REPEAT;
	const bool rep_v = conf.v == SprungMode_REPEAT;
	const float w = float(image._width);
	const float h = float(image._height);
	// An empty texture counts as 1 so that the divisions below stay defined.
	const float tw = image._texture_width > 0 ? float(image._texture_width) : 1.f;
	const float th = image._texture_height > 0 ? float(image._texture_height) : 1.f;
	image._sprung_h = conf.h;
	image._sprung_v = conf.v;
	image._sw_repeat_h = false;
	image._sw_repeat_v = false;
	rec.target = GL_TEXTURE_2D;
	GLint wrap_s = GL_CLAMP_TO_EDGE;
	GLint wrap_t = GL_CLAMP_TO_EDGE;
	if (!rep_h && !rep_v)
	{
		if (_strategy.npot)
		{
			image._extent_s = image._extent_t = 1.f;
		}
		else if (_strategy.rect)
		{
			// Rectangle textures are addressed in pixels, not from 0 to 1, so the extents are the
			// image's own size.
			rec.target = GL_TEXTURE_RECTANGLE_ARB;
			image._extent_s = w;
			image._extent_t = h;
		}
		else
		{
			// The image covers just part of a padded texture: 300 pixels in 512 end at about
			// 0.586.
			image._extent_s = w / tw;
			image._extent_t = h / th;
		}
	}
	else if (_strategy.npot_repeat)
	{
		image._extent_s = image._extent_t = 1.f;
		wrap_s = rep_h ? GL_REPEAT : GL_CLAMP_TO_EDGE;
		wrap_t = rep_v ? GL_REPEAT : GL_CLAMP_TO_EDGE;
	}
	else if (_strategy.rect)
	{
		rec.target = GL_TEXTURE_RECTANGLE_ARB;
		image._extent_s = w;
		image._extent_t = h;
		// GL does not allow GL_REPEAT on rectangle textures, so repeating is marked as software
		// work.
		image._sw_repeat_h = image._sw_repeat_v = true;
	}
	else
	{
		// GL can repeat an axis only if the image fills it. 256 pixels in a 256 texture tile
		// cleanly, while 300 in 512 would show the padding between tiles.
		const bool hw_h = rep_h && image._width == image._texture_width;
		const bool hw_v = rep_v && image._height == image._texture_height;
		image._extent_s = hw_h ? 1.f : w / tw;
		image._extent_t = hw_v ? 1.f : h / th;
		wrap_s = hw_h ? GL_REPEAT : GL_CLAMP_TO_EDGE;
		wrap_t = hw_v ? GL_REPEAT : GL_CLAMP_TO_EDGE;
		image._sw_repeat_h = !hw_h;
		image._sw_repeat_v = !hw_v;
	}
	const GLint filter = conf.filter == FilterMode_LINEAR ? GL_LINEAR : GL_NEAREST;
	if (rec.name != 0)
	{
		glTexParameteri(rec.target, GL_TEXTURE_MIN_FILTER, filter);
		glTexParameteri(rec.target, GL_TEXTURE_MAG_FILTER, filter);
		glTexParameteri(rec.target, GL_TEXTURE_WRAP_S, wrap_s);
		glTexParameteri(rec.target, GL_TEXTURE_WRAP_T, wrap_t);
	}
}

// Attaches a new record to the image and sends the pixels to GL. Without a current context the
// image still gets its target and extents, and the name stays 0. Who owns the pixels is only noted
// in the record; nothing is freed here.
void OpenGLEngine::upload(Image& image, const PixArgb* pixels, const Image::Conf& conf, bool owns_pixels)
{
	image._engine_ptr = this;
	TextureRecord* const rec = new TextureRecord;
	rec->pixels = const_cast<PixArgb*>(pixels);
	rec->owns_pixels = owns_pixels;
	image._texture_ptr = rec;
	if (!make_current())
	{
		choose_properties(image, *rec, conf);
		return;
	}
	// The target first, while no name is there (nothing sent); the texture's parameters once bound.
	choose_properties(image, *rec, conf);
	glGenTextures(1, &rec->name);
	glEnable(rec->target);
	glBindTexture(rec->target, rec->name);
	if (_texture_range)
	{
		glTexParameteri(rec->target, GL_TEXTURE_STORAGE_HINT_APPLE, GL_STORAGE_CACHED_APPLE);
	}
	if (_client_storage)
	{
		// With client storage GL may keep using the caller's memory, so the pixels must live as
		// long as the texture. It is switched off for null pixels, where GL has to allocate the
		// storage itself.
		glPixelStorei(GL_UNPACK_CLIENT_STORAGE_APPLE, pixels != nullptr ? 1 : 0);
	}
	glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(image._row_length));
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	choose_properties(image, *rec, conf);
	// This format and type pair reads each pixel as one native 32-bit word with alpha in the top
	// byte. Null pixels reserve the storage and leave its contents undefined.
	glTexImage2D(rec->target, 0, GL_RGBA8, GLsizei(image._texture_width), GLsizei(image._texture_height), 0, GL_BGRA,
	             GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
	// The error is logged and not returned, and it may stem from an earlier GL call, as the flag
	// stays set until read.
	const GLenum err = glGetError();
	if (err != GL_NO_ERROR)
	{
		ZOLT_LOG_ERROR("GL : %1%", error_string(err));
	}
	glDisable(rec->target);
}

void OpenGLEngine::create(Image& image, const PixArgb* pixels, const Image::Conf& conf, bool owns_pixels)
{
	upload(image, pixels, conf, owns_pixels);
}

// Makes an empty texture and a framebuffer that draws into it. Without a current context it
// returns true and leaves the framebuffer id untouched. If GL finds the framebuffer incomplete,
// both are released and the id is set to 0.
bool OpenGLEngine::create(unsigned int& framebuffer, Image& image, const Image::Conf& conf)
{
	upload(image, nullptr, conf, false);
	if (!make_current())
	{
		return true;
	}
	const TextureRecord* const rec = image._texture_ptr;
	glEnable(rec->target);
	glGenFramebuffersEXT(1, &framebuffer);
	glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
	glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, rec->target, rec->name, 0);
	const GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
	glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
	// Has to match the unbinding above, because update_context binds only when the wanted id
	// differs from this one.
	_framebuffer = 0;
	glDisable(rec->target);
	if (status != GL_FRAMEBUFFER_COMPLETE_EXT)
	{
		ZOLT_LOG_ERROR("OpenGLEngine::create : incomplete framebuffer (status %1%)", int(status));
		release(framebuffer);
		image.release();
		return false;
	}
	return true;
}

// Deletes the GL texture but leaves the record attached to the image. The name is set to 0, so a
// second call returns early.
void OpenGLEngine::release(Image& image)
{
	TextureRecord* const rec = image._texture_ptr;
	if (rec == nullptr || rec->name == 0)
	{
		return;
	}
	if (make_current())
	{
		glDeleteTextures(1, &rec->name);
	}
	++_counters.textures_deleted;
	rec->name = 0;
}

void OpenGLEngine::release(unsigned int& framebuffer)
{
	if (framebuffer != 0 && make_current())
	{
		// Otherwise _framebuffer would keep a deleted id, and if GL gave that id out again,
		// update_context would skip the bind it needs.
		if (_framebuffer == framebuffer)
		{
			glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
			_framebuffer = 0;
		}
		glDeleteFramebuffersEXT(1, &framebuffer);
	}
	framebuffer = 0;
}

// Has to run before drawing, since the fills and draws set no matrix, blending or clip themselves.
// Drawing coordinates are pixels, moved by the state's translation.
void OpenGLEngine::update_context(unsigned int framebuffer, const kiva::Size& size, const GraphicState& state)
{
	if (!make_current())
	{
		return;
	}
	if (framebuffer != _framebuffer)
	{
		glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
		_framebuffer = framebuffer;
	}
	glViewport(0, 0, GLsizei(size.width), GLsizei(size.height));
	const float tx = state._tx;
	const float ty = state._ty;
	GLfloat m [16] = {};
	m [0] = 2.f / size.width;
	m [12] = 2.f / size.width * tx - 1.f;
	if (framebuffer == 0)
	{
		// Window y runs downwards, GL's upwards, so y is flipped. With height 200 and ty 10, m [5]
		// is -0.01 and m [13] is 0.9: y 0 lands at 0.9, ten pixels below the top, and y 190 at -1,
		// the bottom.
		m [5] = -2.f / size.height;
		m [13] = -2.f / size.height * ty + 1.f;
	}
	else
	{
		// No flip for a texture framebuffer: y 0 goes to the first texture row, which is also
		// where an uploaded image has its first row.
		m [5] = 2.f / size.height;
		m [13] = 2.f / size.height * ty - 1.f;
	}
	m [10] = 1.f;
	m [15] = 1.f;
	glLoadMatrixf(m);
	_translation = kiva::Point(tx, ty);
	_context_size = size;

	// Factors for blend modes 0 to 4, for premultiplied colours; mode 3 replaces the destination
	// and mode 4 adds to it.
	static const GLenum src_fn [] = { GL_ONE, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ONE };
	static const GLenum dst_fn [] = { GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE };
	const int mode = state._blend_mode;
	if (mode >= 0 && mode <= 4)
	{
		if (_blend_equation != 0)
		{
			glBlendEquation(GL_FUNC_ADD);
			++_counters.blend_equation;
			_blend_equation = 0;
		}
		if (_blend_func != mode)
		{
			glBlendFunc(src_fn [mode], dst_fn [mode]);
			++_counters.blend_func;
			_blend_func = mode;
		}
	}
	else if (mode == 5 || mode == 6)
	{
		// _blend_equation holds 0 for add, 1 for maximum and 2 for minimum. GL ignores the blend
		// factors for the last two, so _blend_func stays valid for a return to modes 0 to 4. A
		// mode outside 0 to 6 keeps the previous blending.
		const int eq = mode - 4;
		if (_blend_equation != eq)
		{
			glBlendEquation(mode == 5 ? GL_MAX : GL_MIN);
			++_counters.blend_equation;
			_blend_equation = eq;
		}
	}

	kiva::Rect clip = state._device_clip;
	clip.round();
	if (framebuffer == 0)
	{
		// GL measures the scissor from the bottom: in a window 200 high, a clip at y 10 with
		// height 50 starts at 140. Texture framebuffers are not flipped, in line with their
		// matrix.
		clip.origin.y = size.height - (clip.origin.y + clip.size.height);
	}
	// GL rejects a negative size and would keep the old scissor; 0 clips everything away instead.
	glScissor(GLint(clip.origin.x), GLint(clip.origin.y), GLsizei(clip.size.width < 0 ? 0 : clip.size.width),
	          GLsizei(clip.size.height < 0 ? 0 : clip.size.height));
	_scissor = clip;

	const bool program_flag = state._fragment_program != nullptr;
	if (program_flag != _fragment_program_flag && _fragment_program_ext)
	{
		if (program_flag)
		{
			glEnable(GL_FRAGMENT_PROGRAM_ARB);
		}
		else
		{
			glDisable(GL_FRAGMENT_PROGRAM_ARB);
		}
		_fragment_program_flag = program_flag;
	}
	// Bound again at each update, as the function and its variables may change while the program
	// mode stays on.
	if (program_flag && _fragment_program_flag)
	{
		glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, FragmentProgramManager::use_instance().get(state._fragment_program));
		glProgramLocalParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, 0, state._local_vars [0], state._local_vars [1],
		                             state._local_vars [2], state._local_vars [3]);
	}
}

// Premultiplies to suit the blend factors: red at alpha 0.5 is sent as (0.5, 0, 0, 0.5).
void OpenGLEngine::send_color(const Color& c)
{
	glColor4f(c.a * c.r, c.a * c.g, c.a * c.b, c.a);
}

void OpenGLEngine::fill(const kiva::Rect& r, const Color& color)
{
	if (!make_current())
	{
		return;
	}
	send_color(color);
	glBegin(GL_QUADS);
	glVertex2f(r.origin.x, r.origin.y);
	glVertex2f(r.origin.x + r.size.width, r.origin.y);
	glVertex2f(r.origin.x + r.size.width, r.origin.y + r.size.height);
	glVertex2f(r.origin.x, r.origin.y + r.size.height);
	glEnd();
	++_counters.quads;
}

void OpenGLEngine::fill(const kiva::Quad& quad, const Color& color)
{
	if (!make_current())
	{
		return;
	}
	send_color(color);
	glBegin(GL_QUADS);
	for (int i = 0; i < 4; ++i)
	{
		glVertex2f(quad.get_point(i).x, quad.get_point(i).y);
	}
	glEnd();
	++_counters.quads;
}

void OpenGLEngine::fill(const kiva::Path& path, const Color& color)
{
	if (!make_current())
	{
		return;
	}
	send_color(color);
	// GL fills such a polygon correctly only when it is convex.
	glBegin(GL_POLYGON);
	for (const kiva::Point& p : path.get_polygon())
	{
		glVertex2f(p.x, p.y);
	}
	glEnd();
}

void OpenGLEngine::stroke(const kiva::Path& path, const Color& color)
{
	if (!make_current())
	{
		return;
	}
	send_color(color);
	// A strip does not join its last point to the first, so a closed outline must repeat its
	// starting point.
	glBegin(GL_LINE_STRIP);
	for (const kiva::Point& p : path.get_polygon())
	{
		glVertex2f(p.x, p.y);
	}
	glEnd();
}

// Needs a successful bind_texture first. It turns the target off again at the end, or the next
// plain fill would be textured too.
void OpenGLEngine::draw_textured(const Image& image, const kiva::Quad& dst, const kiva::Quad& src)
{
	const TextureRecord* const rec = image._texture_ptr;
	glBegin(GL_QUADS);
	for (int i = 0; i < 4; ++i)
	{
		glTexCoord2f(src.get_point(i).x, src.get_point(i).y);
		glVertex2f(dst.get_point(i).x, dst.get_point(i).y);
	}
	glEnd();
	glDisable(rec->target);
	++_counters.quads;
}

bool OpenGLEngine::bind_texture(const Image& image)
{
	const TextureRecord* const rec = image._texture_ptr;
	if (rec == nullptr)
	{
		return false;
	}
	if (!make_current())
	{
		// The quad is counted even though nothing is drawn; otherwise draw_textured counts it.
		++_counters.quads;
		return false;
	}
	glEnable(rec->target);
	glBindTexture(rec->target, rec->name);
	return true;
}

void OpenGLEngine::draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, float alpha)
{
	if (bind_texture(image))
	{
		// Texels are premultiplied and modulated by this colour, so all four channels must fade
		// together: (0.8, 0.4, 0, 0.8) at alpha 0.5 becomes (0.4, 0.2, 0, 0.4).
		glColor4f(alpha, alpha, alpha, alpha);
		draw_textured(image, dst, src);
	}
}

void OpenGLEngine::draw(const Image& image, const kiva::Quad& dst, const kiva::Quad& src, const Color& color)
{
	if (bind_texture(image))
	{
		send_color(color);
		draw_textured(image, dst, src);
	}
}

// Copies the framebuffer now bound, at the size of the last update_context with fractions dropped.
// The bitmap is resized even when nothing can be read.
void OpenGLEngine::read_context(Bitmap& bitmap)
{
	const unsigned long w = _context_size.width > 0 ? (unsigned long)(_context_size.width) : 0;
	const unsigned long h = _context_size.height > 0 ? (unsigned long)(_context_size.height) : 0;
	bitmap.resize(w, h);
	if (w == 0 || h == 0 || !make_current())
	{
		return;
	}
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	// 0 makes GL write rows of exactly w pixels, so the bitmap's rows must have no padding.
	glPixelStorei(GL_PACK_ROW_LENGTH, 0);
	glReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bitmap.data());
}

void OpenGLEngine::present_context(bool wait_flag)
{
	if (!make_current())
	{
		return;
	}
	// Goes back to the window's framebuffer before the swap and keeps the remembered id in step.
	if (_framebuffer != 0)
	{
		glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
		_framebuffer = 0;
	}
	// glFinish returns once all drawing is done, while glFlush only gets it under way.
	if (wait_flag)
	{
		glFinish();
	}
	else
	{
		glFlush();
	}
	// The window takes finished pixels only.
	aglSwapBuffers(_context);
}

}  // namespace kival
}  // namespace zolt
