/*
 * Passes each cursor request straight to one Core Graphics call and keeps no state.
 */
#include "direzi/direzi_mac/CursorPlatformCG.h"

#include "platform/coregraphics/CoreGraphics.h"

namespace direzi {

void CursorPlatformCG::set_local_events_suppression_interval(double seconds) {
  CGSetLocalEventsSuppressionInterval(seconds);
}

void CursorPlatformCG::warp_cursor(const Coord2D& pos) { CGWarpMouseCursorPosition(CGPointMake(pos._x, pos._y)); }

void CursorPlatformCG::show_cursor() { CGDisplayShowCursor(CGMainDisplayID()); }

// Core Graphics counts the hides, so each one needs its own show_cursor.
void CursorPlatformCG::hide_cursor() { CGDisplayHideCursor(CGMainDisplayID()); }

}  // namespace direzi
