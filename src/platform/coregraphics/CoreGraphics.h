// Core Graphics: geometry, device-RGB images over a data provider, drawing contexts with a
// transformation, a clip and a saved-state stack, the main display and the cursor. User space is
// y-up, as on the platform; a context made by the stand-in (CoreGraphicsStandIn.h) maps it onto
// pixel memory whose first row is the top one.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef double CGFloat;

struct CGPoint {
  CGFloat x;
  CGFloat y;
};
struct CGSize {
  CGFloat width;
  CGFloat height;
};
struct CGRect {
  struct CGPoint origin;
  struct CGSize size;
};
struct CGAffineTransform {
  CGFloat a, b, c, d, tx, ty;
};
typedef struct CGPoint CGPoint;
typedef struct CGSize CGSize;
typedef struct CGRect CGRect;
typedef struct CGAffineTransform CGAffineTransform;

typedef struct CGContext* CGContextRef;
typedef struct CGImage* CGImageRef;
typedef struct CGColorSpace* CGColorSpaceRef;
typedef struct CGDataProvider* CGDataProviderRef;

typedef uint32_t CGBitmapInfo;
enum {
  kCGImageAlphaNoneSkipLast = 5,
  kCGImageAlphaNoneSkipFirst = 6,
  kCGBitmapAlphaInfoMask = 0x1F,
  kCGBitmapByteOrderDefault = 0,
  kCGBitmapByteOrder32Big = 4 << 12,
  kCGBitmapByteOrder32Little = 2 << 12,
  kCGBitmapByteOrderMask = 0x7000,
};

typedef int32_t CGColorRenderingIntent;
enum { kCGRenderingIntentDefault = 0 };

typedef int32_t CGError;
enum { kCGErrorSuccess = 0, kCGErrorIllegalArgument = 1001 };

typedef uint32_t CGDirectDisplayID;

typedef void (*CGDataProviderReleaseDataCallback)(void* info, const void* data, size_t size);

CGPoint CGPointMake(CGFloat x, CGFloat y);
CGSize CGSizeMake(CGFloat width, CGFloat height);
CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height);

CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void);
// Named colour spaces: sRGB is the only one known here (its name compares by identity); any
// other name gives null.
typedef const struct __CFString* CFStringRef;
extern const CFStringRef kCGColorSpaceSRGB;
CGColorSpaceRef CGColorSpaceCreateWithName(CFStringRef name);
void CGColorSpaceRelease(CGColorSpaceRef space);

// The data are read, never copied; the callback (may be null) runs when the last image made over
// the provider and the provider itself are released.
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData);
void CGDataProviderRelease(CGDataProviderRef provider);

// 8 bits per component, 32 bits per pixel, device RGB, alpha skipped first or last, in 32-bit
// big- or little-endian byte order (default: big). Null for anything else, for a null colour
// space or provider, or when the provider holds fewer than height rows of bytesPerRow bytes.
CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent);
void CGImageRelease(CGImageRef image);
size_t CGImageGetWidth(CGImageRef image);
size_t CGImageGetHeight(CGImageRef image);

// A context over the caller's pixels: 8 bits per component, 4 * width bytes per row, 32-bit
// little-endian words (alpha first, premultiplied 0x2002 or straight 0x2004); null otherwise.
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo);
// An image of a copy of the context's pixels. Images here are opaque: the alpha byte is not kept.
CGImageRef CGBitmapContextCreateImage(CGContextRef c);
// A context's pixel memory and its layout: null and 0 for a context that has none.
void* CGBitmapContextGetData(CGContextRef c);
size_t CGBitmapContextGetWidth(CGContextRef c);
size_t CGBitmapContextGetHeight(CGContextRef c);
size_t CGBitmapContextGetBytesPerRow(CGContextRef c);
CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef c);
void CGContextRelease(CGContextRef c);
void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);
CGAffineTransform CGContextGetCTM(CGContextRef c);
void CGContextConcatCTM(CGContextRef c, CGAffineTransform transform);
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
// Intersects the clip with the rectangle (transformed by the current matrix; only scales and
// translations keep it exact).
void CGContextClipToRect(CGContextRef c, CGRect rect);
// The clip's bounding box in user space (the clip is kept as a device-space box); an empty
// rectangle at the origin when the matrix cannot be inverted.
CGRect CGContextGetClipBoundingBox(CGContextRef c);
// The image's first row lands at the top of the rectangle in y-up user space: upright under an
// unflipped matrix. Nearest-neighbour sampling at the pixel centres.
void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image);
void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
void CGContextFillRect(CGContextRef c, CGRect rect);

CGDirectDisplayID CGMainDisplayID(void);
// One display, the main one. With a null list only the count is written; kCGErrorIllegalArgument
// for a null count.
CGError CGGetActiveDisplayList(uint32_t maxDisplays, CGDirectDisplayID* activeDisplays, uint32_t* displayCount);
// Global display coordinates: origin at the top left of the main display.
CGRect CGDisplayBounds(CGDirectDisplayID display);
CGError CGDisplayHideCursor(CGDirectDisplayID display);
CGError CGDisplayShowCursor(CGDirectDisplayID display);
// Moves the cursor (global display coordinates, top left) without making a mouse event.
CGError CGWarpMouseCursorPosition(CGPoint newCursorPosition);
CGError CGSetLocalEventsSuppressionInterval(double seconds);

// Synthetic events: mouse events made here and posted into the system's event stream. An event
// is a Core Foundation object (CFRelease).
typedef struct __CGEvent* CGEventRef;
typedef struct __CGEventSource* CGEventSourceRef;
typedef uint32_t CGEventType;
typedef uint32_t CGMouseButton;
typedef uint32_t CGEventTapLocation;
enum { kCGEventLeftMouseDown = 1, kCGEventLeftMouseUp = 2, kCGEventMouseMoved = 5 };
enum { kCGMouseButtonLeft = 0, kCGMouseButtonRight = 1, kCGMouseButtonCenter = 2 };
enum { kCGHIDEventTap = 0, kCGSessionEventTap = 1, kCGAnnotatedSessionEventTap = 2 };

// The source may be null (events of no particular source).
CGEventRef CGEventCreateMouseEvent(CGEventSourceRef source, CGEventType mouseType, CGPoint mouseCursorPosition,
                                   CGMouseButton mouseButton);
CGEventType CGEventGetType(CGEventRef event);
CGPoint CGEventGetLocation(CGEventRef event);
// A posted mouse event puts the cursor at its location (global display coordinates, top left)
// and is handed to the window system's tap (zolt_cg_set_event_tap), which delivers it.
void CGEventPost(CGEventTapLocation tap, CGEventRef event);
// The window system's side: called with every posted event, on the posting thread.
typedef void (*ZoltCGEventTapProc)(CGEventRef event, void* info);
void zolt_cg_set_event_tap(ZoltCGEventTapProc proc, void* info);

#ifdef __cplusplus
}
#endif
