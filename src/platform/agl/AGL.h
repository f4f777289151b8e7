// AGL: pixel formats, rendering contexts bound to an HIView, and renderer information.
//
// A context draws into its own off-screen buffer of the view's size (set by aglUpdateContext from
// the view's bounds); GL framebuffer 0 is that buffer. A context is current on one thread only:
// the first thread that makes it current owns it, and another thread's attempt fails with
// AGL_BAD_CONTEXT. aglSwapBuffers reads the finished buffer back and copies it into the view's
// window at the view's place. Functions keep their C names and results.
#pragma once

#include <GL/gl.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __AGLPixelFormatRec* AGLPixelFormat;
typedef struct __AGLContextRec* AGLContext;
typedef struct __AGLRendererInfoRec* AGLRendererInfo;
typedef struct OpaqueControlRef* HIViewRef;
typedef uint32_t CGDirectDisplayID;

// Attributes of a pixel format (AGL_NONE ends the list).
enum {
  AGL_NONE = 0,
  AGL_ALL_RENDERERS = 1,
  AGL_BUFFER_SIZE = 2,
  AGL_RGBA = 4,
  AGL_DOUBLEBUFFER = 5,
  AGL_RED_SIZE = 8,
  AGL_GREEN_SIZE = 9,
  AGL_BLUE_SIZE = 10,
  AGL_ALPHA_SIZE = 11,
  AGL_DEPTH_SIZE = 12,
  AGL_STENCIL_SIZE = 13,
  AGL_PIXEL_SIZE = 50,
  AGL_MINIMUM_POLICY = 51,
  AGL_MAXIMUM_POLICY = 52,
  AGL_NO_RECOVERY = 72,
  AGL_ACCELERATED = 73,
  AGL_RENDERER_ID = 70,
  AGL_VIDEO_MEMORY = 120,
  AGL_SWAP_INTERVAL = 222
};

// Errors (aglGetError).
enum {
  AGL_NO_ERROR = 0,
  AGL_BAD_ATTRIBUTE = 10000,
  AGL_BAD_PROPERTY = 10001,
  AGL_BAD_PIXELFMT = 10002,
  AGL_BAD_RENDINFO = 10003,
  AGL_BAD_CONTEXT = 10004,
  AGL_BAD_DRAWABLE = 10005,
  AGL_BAD_VALUE = 10008,
  AGL_BAD_ENUM = 10010,
  AGL_BAD_ALLOC = 10016
};

// Null (AGL_BAD_ATTRIBUTE) for an attribute this layer does not know.
AGLPixelFormat aglCreatePixelFormat(const GLint* attribs);
AGLPixelFormat aglChoosePixelFormat(const void* gdevs, GLint ndev, const GLint* attribs);
void aglDestroyPixelFormat(AGLPixelFormat pix);
// share: another context whose textures this one sees (null: none). In the drawing-free back
// end a stub context: it is made current and sized as any other, and draws and presents nothing.
AGLContext aglCreateContext(AGLPixelFormat pix, AGLContext share);
GLboolean aglDestroyContext(AGLContext ctx);
// Null releases the calling thread's current context.
GLboolean aglSetCurrentContext(AGLContext ctx);
AGLContext aglGetCurrentContext(void);
GLboolean aglSetHIViewRef(AGLContext ctx, HIViewRef view);
HIViewRef aglGetHIViewRef(AGLContext ctx);
// Resizes the context's buffer to the view's bounds (kept, cleared to transparent, when they
// are unchanged). Current thread only.
GLboolean aglUpdateContext(AGLContext ctx);
// AGL_SWAP_INTERVAL only: one value, 0 or 1.
GLboolean aglSetInteger(AGLContext ctx, GLenum pname, const GLint* params);
GLboolean aglGetInteger(AGLContext ctx, GLenum pname, GLint* params);
// Finishes the context's drawing and presents it.
void aglSwapBuffers(AGLContext ctx);
// The last error of the calling thread, cleared by reading.
GLenum aglGetError(void);
const char* aglErrorString(GLenum code);

// One renderer: Mesa's software rasteriser. Null display list: all displays.
AGLRendererInfo aglQueryRendererInfoForCGDirectDisplayIDs(const CGDirectDisplayID* dspIDs, GLint ndev);
AGLRendererInfo aglNextRendererInfo(AGLRendererInfo rend);
// AGL_RENDERER_ID, AGL_VIDEO_MEMORY (bytes), AGL_ACCELERATED (0).
GLboolean aglDescribeRenderer(AGLRendererInfo rend, GLint prop, GLint* value);
void aglDestroyRendererInfo(AGLRendererInfo rend);

// Stand-in: copies the context's pixels (the frame of its last aglSwapBuffers) into its view's
// window (top row first, at the view's place, cut to the window). False when the context has no
// view in a window.
GLboolean zw_aglPresent(AGLContext ctx);
// Stand-in: false for a stub context of the drawing-free back end (and for null), where GL must
// not be called.
GLboolean zw_aglContextDraws(AGLContext ctx);
// Stand-in: while set, aglCreateContext fails (AGL_BAD_ALLOC), as on a system out of resources.
void zw_aglRefuseContexts(GLboolean refuse);
// Stand-in: the frame of the context's last aglSwapBuffers (transparent before the first one
// after a resize), 0xAARRGGBB words, first row the bottom one (GL order); null before the first
// aglUpdateContext.
const uint32_t* zw_aglGetPixels(AGLContext ctx, GLint* width, GLint* height);

#ifdef __cplusplus
}
#endif
