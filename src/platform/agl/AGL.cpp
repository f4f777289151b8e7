#define GL_GLEXT_PROTOTYPES 1
#include "platform/agl/AGL.h"

#include "platform/carbon/hitoolbox/HIToolbox.h"
#include "platform/carbon/hitoolbox/HIToolboxInternal.h"
#include "platform/cocoa/NSView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

struct __AGLPixelFormatRec {
  GLint depth_bits = 0;
  GLint stencil_bits = 0;
};

struct __AGLContextRec {
  EGLContext egl = EGL_NO_CONTEXT;
  EGLConfig config = nullptr;
  EGLSurface surface = EGL_NO_SURFACE;  // a pbuffer of the view's size, none before it has one
  HIViewRef view = nullptr;
  std::vector<uint32_t> pixels;  // the last frame read back, bottom row first
  GLint width = 0;
  GLint height = 0;
  GLint swap_interval = 0;
  bool owned = false;
  std::thread::id owner;
  bool stub = false;  // the drawing-free back end: no EGL context, nothing drawn or presented
};

struct __AGLRendererInfoRec {
  GLint renderer_id = 0x00020400;  // a software renderer
  GLint video_memory = 0;
};

namespace {

#if defined(ZOLT_AGL_DRAWING_FREE)
constexpr bool drawing_free = true;
#else
constexpr bool drawing_free = false;
#endif

// Set by zw_aglRefuseContexts: aglCreateContext fails as on a system out of resources.
std::atomic<bool> refuse_contexts{false};

thread_local GLenum last_error = AGL_NO_ERROR;
thread_local AGLContext current = nullptr;
// Whether this thread's current context is a stub, kept beside it: another thread may destroy
// the context while it is current here, so letting go of it never reads it.
thread_local bool current_stub = false;
// Guards the owner of each context and the windows' pixels against two presenting threads.
std::mutex owner_mutex;
// The living contexts, so that a thread that ends gives up those it owned.
std::vector<AGLContext> live_contexts;

void release_current();

// A thread that ends with a context current lets it go: EGL would otherwise keep that context
// alive for good (a destroy only marks a current context), and the next video thread could
// never take the contexts the previous one owned.
struct ThreadExit {
  bool armed = false;
  ~ThreadExit() {
    if (current != nullptr) {
      if (!current_stub) release_current();
      current = nullptr;
    }
    if (!drawing_free) eglReleaseThread();
    std::lock_guard<std::mutex> lock(owner_mutex);
    for (AGLContext ctx : live_contexts) {
      if (ctx->owned && ctx->owner == std::this_thread::get_id()) ctx->owned = false;
    }
  }
};
thread_local ThreadExit thread_exit;

template <class T>
T fail(GLenum code, T result) {
  last_error = code;
  return result;
}

bool known_attribute(GLint a, bool& has_value) {
  switch (a) {
    case AGL_ALL_RENDERERS:
    case AGL_RGBA:
    case AGL_DOUBLEBUFFER:
    case AGL_NO_RECOVERY:
    case AGL_ACCELERATED:
    case AGL_MINIMUM_POLICY:
    case AGL_MAXIMUM_POLICY:
      has_value = false;
      return true;
    case AGL_BUFFER_SIZE:
    case AGL_RED_SIZE:
    case AGL_GREEN_SIZE:
    case AGL_BLUE_SIZE:
    case AGL_ALPHA_SIZE:
    case AGL_DEPTH_SIZE:
    case AGL_STENCIL_SIZE:
    case AGL_PIXEL_SIZE:
    case AGL_RENDERER_ID:
      has_value = true;
      return true;
    default:
      return false;
  }
}

// Mesa's surfaceless platform: off-screen contexts on llvmpipe without any window system. Made
// once for the process and never terminated, as other contexts may still be alive at exit.
EGLDisplay display() {
  static const EGLDisplay dpy = [] {
    EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY || eglInitialize(d, nullptr, nullptr) != EGL_TRUE) return EGL_NO_DISPLAY;
    return d;
  }();
  return dpy;
}

// Framebuffer 0 is the context's pbuffer; before the view has a size the context is current
// without any surface.
bool bind(AGLContext ctx) {
  return eglMakeCurrent(display(), ctx->surface, ctx->surface, ctx->egl) == EGL_TRUE;
}

void release_current() { eglMakeCurrent(display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

// Runs f with framebuffer 0 bound for drawing and reading, then puts the caller's bindings back.
template <class F>
void on_own_buffer(F f) {
  GLint draw = 0;
  GLint read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  f();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
}

// A new pbuffer starts transparent, whatever the caller's clear state.
void clear_own_buffer() {
  on_own_buffer([] {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
  });
}

// Copies the finished frame into the context's pixels (GL order: bottom row first).
void read_back(AGLContext ctx) {
  if (ctx->width <= 0 || ctx->height <= 0) return;
  on_own_buffer([ctx] {
    GLint pack_buffer = 0;
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &pack_buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
    glReadPixels(0, 0, ctx->width, ctx->height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, ctx->pixels.data());
    glPopClientAttrib();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(pack_buffer));
  });
}

}  // namespace

extern "C" {

AGLPixelFormat aglCreatePixelFormat(const GLint* attribs) {
  AGLPixelFormat pix = new __AGLPixelFormatRec;
  for (const GLint* a = attribs; a != nullptr && *a != AGL_NONE; ++a) {
    bool has_value = false;
    if (!known_attribute(*a, has_value)) {
      delete pix;
      return fail<AGLPixelFormat>(AGL_BAD_ATTRIBUTE, nullptr);
    }
    if (has_value) {
      if (a[1] < 0) {
        delete pix;
        return fail<AGLPixelFormat>(AGL_BAD_VALUE, nullptr);
      }
      if (*a == AGL_DEPTH_SIZE) pix->depth_bits = a[1];
      if (*a == AGL_STENCIL_SIZE) pix->stencil_bits = a[1];
      ++a;
    }
  }
  return pix;
}

AGLPixelFormat aglChoosePixelFormat(const void*, GLint, const GLint* attribs) { return aglCreatePixelFormat(attribs); }

void aglDestroyPixelFormat(AGLPixelFormat pix) { delete pix; }

AGLContext aglCreateContext(AGLPixelFormat pix, AGLContext share) {
  if (pix == nullptr) return fail<AGLContext>(AGL_BAD_PIXELFMT, nullptr);
  if (refuse_contexts.load()) return fail<AGLContext>(AGL_BAD_ALLOC, nullptr);
  if (drawing_free) {
    // A context that exists, is made current and sized like any other, and sends nothing to GL.
    AGLContext ctx = new __AGLContextRec;
    ctx->stub = true;
    std::lock_guard<std::mutex> lock(owner_mutex);
    live_contexts.push_back(ctx);
    return ctx;
  }
  const EGLDisplay dpy = display();
  if (dpy == EGL_NO_DISPLAY || eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) return fail<AGLContext>(AGL_BAD_ALLOC, nullptr);
  const EGLint config_attribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                   EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                   EGL_DEPTH_SIZE, pix->depth_bits, EGL_STENCIL_SIZE,
                                   std::max(pix->stencil_bits, 8), EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (eglChooseConfig(dpy, config_attribs, &config, 1, &count) != EGL_TRUE || count < 1) {
    return fail<AGLContext>(AGL_BAD_ALLOC, nullptr);
  }
  const EGLint context_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1,
                                    EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                    EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  EGLContext egl = eglCreateContext(dpy, config, share != nullptr ? share->egl : EGL_NO_CONTEXT, context_attribs);
  if (egl == EGL_NO_CONTEXT) return fail<AGLContext>(AGL_BAD_ALLOC, nullptr);
  AGLContext ctx = new __AGLContextRec;
  {
    std::lock_guard<std::mutex> lock(owner_mutex);
    live_contexts.push_back(ctx);
  }
  ctx->egl = egl;
  ctx->config = config;
  return ctx;
}

GLboolean aglDestroyContext(AGLContext ctx) {
  if (ctx == nullptr) return fail<GLboolean>(AGL_BAD_CONTEXT, GL_FALSE);
  if (current == ctx) {
    if (!ctx->stub) release_current();
    current = nullptr;
  }
  // Current on another thread: EGL frees both once that thread lets go.
  if (!ctx->stub) {
    if (ctx->surface != EGL_NO_SURFACE) eglDestroySurface(display(), ctx->surface);
    eglDestroyContext(display(), ctx->egl);
  }
  {
    std::lock_guard<std::mutex> lock(owner_mutex);
    live_contexts.erase(std::remove(live_contexts.begin(), live_contexts.end(), ctx), live_contexts.end());
  }
  delete ctx;
  return GL_TRUE;
}

GLboolean aglSetCurrentContext(AGLContext ctx) {
  if (ctx == nullptr) {
    if (current != nullptr && !current_stub) release_current();
    current = nullptr;
    return GL_TRUE;
  }
  {
    std::lock_guard<std::mutex> lock(owner_mutex);
    if (!ctx->owned) {
      ctx->owned = true;
      ctx->owner = std::this_thread::get_id();
    } else if (ctx->owner != std::this_thread::get_id()) {
      return fail<GLboolean>(AGL_BAD_CONTEXT, GL_FALSE);
    }
  }
  if (!ctx->stub && !bind(ctx)) return fail<GLboolean>(AGL_BAD_CONTEXT, GL_FALSE);
  current = ctx;
  current_stub = ctx->stub;
  thread_exit.armed = true;  // made on first use in this thread, run at its end
  return GL_TRUE;
}

AGLContext aglGetCurrentContext(void) { return current; }

GLboolean aglSetHIViewRef(AGLContext ctx, HIViewRef view) {
  if (ctx == nullptr) return fail<GLboolean>(AGL_BAD_CONTEXT, GL_FALSE);
  std::lock_guard<std::mutex> lock(platform::carbon::windows_mutex());
  if (view != nullptr && HIViewGetWindow(view) == nullptr) return fail<GLboolean>(AGL_BAD_DRAWABLE, GL_FALSE);
  ctx->view = view;
  return GL_TRUE;
}

HIViewRef aglGetHIViewRef(AGLContext ctx) { return ctx != nullptr ? ctx->view : nullptr; }

GLboolean aglUpdateContext(AGLContext ctx) {
  if (ctx == nullptr || current != ctx) return fail<GLboolean>(AGL_BAD_CONTEXT, GL_FALSE);
  HIRect bounds{};
  {
    std::lock_guard<std::mutex> lock(platform::carbon::windows_mutex());
    if (ctx->view == nullptr || HIViewGetBounds(ctx->view, &bounds) != noErr) {
      return fail<GLboolean>(AGL_BAD_DRAWABLE, GL_FALSE);
    }
  }
  const double w = std::floor(bounds.size.width);
  const double h = std::floor(bounds.size.height);
  const GLint width = w > 0 && w < 16384 ? GLint(w) : 0;
  const GLint height = h > 0 && h < 16384 ? GLint(h) : 0;
  if (width == ctx->width && height == ctx->height) return GL_TRUE;
  if (ctx->stub) {
    ctx->width = width;
    ctx->height = height;
    ctx->pixels.assign(std::size_t(width) * std::size_t(height), 0);
    return GL_TRUE;
  }
  EGLSurface surface = EGL_NO_SURFACE;
  if (width > 0 && height > 0) {
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display(), ctx->config, size);
    if (surface == EGL_NO_SURFACE) return fail<GLboolean>(AGL_BAD_ALLOC, GL_FALSE);
  }
  const EGLSurface old = ctx->surface;
  ctx->surface = surface;
  if (!bind(ctx)) {
    ctx->surface = old;
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display(), surface);
    return fail<GLboolean>(AGL_BAD_ALLOC, GL_FALSE);
  }
  if (old != EGL_NO_SURFACE) eglDestroySurface(display(), old);
  if (surface != EGL_NO_SURFACE) clear_own_buffer();
  ctx->width = width;
  ctx->height = height;
  ctx->pixels.assign(std::size_t(width) * std::size_t(height), 0);
  return GL_TRUE;
}

GLboolean aglSetInteger(AGLContext ctx, GLenum pname, const GLint* params) {
  if (ctx == nullptr) return fail<GLboolean>(AGL_BAD_CONTEXT, GL_FALSE);
  if (pname != AGL_SWAP_INTERVAL) return fail<GLboolean>(AGL_BAD_ENUM, GL_FALSE);
  if (params == nullptr || (params[0] != 0 && params[0] != 1)) return fail<GLboolean>(AGL_BAD_VALUE, GL_FALSE);
  ctx->swap_interval = params[0];
  return GL_TRUE;
}

GLboolean aglGetInteger(AGLContext ctx, GLenum pname, GLint* params) {
  if (ctx == nullptr) return fail<GLboolean>(AGL_BAD_CONTEXT, GL_FALSE);
  if (pname != AGL_SWAP_INTERVAL) return fail<GLboolean>(AGL_BAD_ENUM, GL_FALSE);
  if (params == nullptr) return fail<GLboolean>(AGL_BAD_VALUE, GL_FALSE);
  params[0] = ctx->swap_interval;
  return GL_TRUE;
}

void aglSwapBuffers(AGLContext ctx) {
  if (ctx == nullptr || current != ctx) {
    last_error = AGL_BAD_CONTEXT;
    return;
  }
  if (ctx->stub) return;
  glFinish();
  read_back(ctx);
  zw_aglPresent(ctx);
}

GLenum aglGetError(void) {
  const GLenum e = last_error;
  last_error = AGL_NO_ERROR;
  return e;
}

const char* aglErrorString(GLenum code) {
  switch (code) {
    case AGL_NO_ERROR: return "no error";
    case AGL_BAD_ATTRIBUTE: return "invalid pixel format attribute";
    case AGL_BAD_PROPERTY: return "invalid renderer property";
    case AGL_BAD_PIXELFMT: return "invalid pixel format";
    case AGL_BAD_RENDINFO: return "invalid renderer info";
    case AGL_BAD_CONTEXT: return "invalid context";
    case AGL_BAD_DRAWABLE: return "invalid drawable";
    case AGL_BAD_VALUE: return "invalid numerical value";
    case AGL_BAD_ENUM: return "invalid enumerant";
    case AGL_BAD_ALLOC: return "memory allocation failure";
    default: return "unknown error";
  }
}

AGLRendererInfo aglQueryRendererInfoForCGDirectDisplayIDs(const CGDirectDisplayID* dspIDs, GLint ndev) {
  if (ndev < 0 || (ndev > 0 && dspIDs == nullptr)) return fail<AGLRendererInfo>(AGL_BAD_VALUE, nullptr);
  return new __AGLRendererInfoRec;
}

AGLRendererInfo aglNextRendererInfo(AGLRendererInfo) { return nullptr; }

GLboolean aglDescribeRenderer(AGLRendererInfo rend, GLint prop, GLint* value) {
  if (rend == nullptr) return fail<GLboolean>(AGL_BAD_RENDINFO, GL_FALSE);
  if (value == nullptr) return fail<GLboolean>(AGL_BAD_VALUE, GL_FALSE);
  switch (prop) {
    case AGL_RENDERER_ID: *value = rend->renderer_id; return GL_TRUE;
    case AGL_VIDEO_MEMORY: *value = rend->video_memory; return GL_TRUE;
    case AGL_ACCELERATED: *value = 0; return GL_TRUE;
    default: return fail<GLboolean>(AGL_BAD_PROPERTY, GL_FALSE);
  }
}

void aglDestroyRendererInfo(AGLRendererInfo rend) { delete rend; }

GLboolean zw_aglPresent(AGLContext ctx) {
  if (ctx == nullptr || ctx->view == nullptr) return fail<GLboolean>(AGL_BAD_DRAWABLE, GL_FALSE);
  // The main thread may resize (a new server window) or dispose of the window meanwhile: it waits
  // until the copy is done.
  std::lock_guard<std::mutex> windows_lock(platform::carbon::windows_mutex());
  WindowRef window = HIViewGetWindow(ctx->view);
  NSWindow* server = window != nullptr ? platform::carbon::server_window(window) : nullptr;
  if (server == nullptr) return fail<GLboolean>(AGL_BAD_DRAWABLE, GL_FALSE);
  HIPoint origin{0, 0};
  HIViewConvertPoint(&origin, ctx->view, nullptr);
  const int ox = int(std::floor(origin.x));
  const int oy = int(std::floor(origin.y));
  const int ww = server->zw_width();
  const int wh = server->zw_height();
  std::lock_guard<std::mutex> lock(owner_mutex);
  uint32_t* dst = server->zw_pixel_data();
  for (int r = 0; r < ctx->height; ++r) {
    const int y = oy + r;
    if (y < 0 || y >= wh) continue;
    const int x0 = std::max(0, ox);
    const int x1 = std::min(ww, ox + ctx->width);
    if (x1 <= x0) break;
    // GL rows run bottom up; the window's top down.
    const uint32_t* src = ctx->pixels.data() + std::size_t(ctx->height - 1 - r) * std::size_t(ctx->width);
    std::memcpy(dst + std::size_t(y) * std::size_t(ww) + std::size_t(x0), src + (x0 - ox),
                std::size_t(x1 - x0) * sizeof(uint32_t));
  }
  return GL_TRUE;
}

GLboolean zw_aglContextDraws(AGLContext ctx) { return ctx != nullptr && !ctx->stub ? GL_TRUE : GL_FALSE; }

void zw_aglRefuseContexts(GLboolean refuse) { refuse_contexts.store(refuse != GL_FALSE); }

const uint32_t* zw_aglGetPixels(AGLContext ctx, GLint* width, GLint* height) {
  if (ctx == nullptr || ctx->width <= 0 || ctx->height <= 0) return nullptr;
  if (width != nullptr) *width = ctx->width;
  if (height != nullptr) *height = ctx->height;
  return ctx->pixels.data();
}

}  // extern "C"
