// What the window server of the Cocoa stand-in, a host or a test uses of Core Graphics: contexts
// over pixel memory, the main display's size, and the cursor with a record of what was done to it.
#pragma once

#include "platform/coregraphics/CoreGraphics.h"

#include <cstdint>
#include <vector>

namespace platform::coregraphics {

// A context over width x height pixels 0xXXRRGGBB, first row the top one (as a bitmap context:
// 4 * width bytes a row, alpha skipped first, 32-bit little-endian: its drawing writes the top
// byte 0, and reads no pixel's top byte). Device space is y-up with its
// origin at the bottom-left corner, one unit a pixel; the clip starts as the whole area. The
// memory stays the caller's and must outlive the context (CGContextRelease).
CGContextRef create_pixel_context(uint32_t* pixels, int width, int height);

// Whether an image drawn at its own size is converted into the context with 256-bit vectors
// (chosen at load where the processor has them) or with the baseline 128-bit ones; a test turns
// the wide path off to compare the two. Asking for it on a processor without it leaves it off.
// Returns whether the wide path is taken now.
bool use_wide_rows(bool on);

// Default 1440 x 900.
void set_main_display_size(int width, int height);

struct CursorCall {
  enum Kind { HIDE, SHOW, WARP, SUPPRESSION_INTERVAL } kind = HIDE;
  CGPoint point{0, 0};  // WARP
  double seconds = 0;   // SUPPRESSION_INTERVAL
};

// The cursor in global display coordinates (top left); the window server moves it for the
// injected mouse moves, a warp moves it too.
CGPoint get_cursor_position();
void set_cursor_position(CGPoint pos);
// Hide calls minus show calls, never below zero: hidden while above zero.
int get_cursor_hide_count();
// The calls since the last take, oldest first.
std::vector<CursorCall> take_cursor_calls();
// Forgets the calls, shows the cursor and puts it at (0, 0).
void reset_cursor();

}  // namespace platform::coregraphics
