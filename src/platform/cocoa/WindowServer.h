// The offscreen window server, host side: a host or a test sends windows mouse, wheel and key
// events, runs their display pass and reads their pixels, or writes them to a PNG file.
//
// The cursor is Core Graphics' (global display coordinates, top left). Mouse moves are relative
// to it, so a program that warps the cursor (CGWarpMouseCursorPosition) moves the start of the
// next move too. Each injection dispatches one event to the window (NSWindow::sendEvent) and then
// runs its display pass, as the platform's event loop does after every event.
#pragma once

#include "platform/cocoa/NSView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::cocoa {

enum class MouseButton { LEFT, RIGHT };

// Where a window point (content coordinates, top left, y downward) is on the display, and back.
CGPoint window_to_display(const NSWindow& window, CGPoint point);
CGPoint display_to_window(const NSWindow& window, CGPoint point);
// The cursor in the window's content coordinates (top left).
CGPoint cursor_in_window(const NSWindow& window);

// Moves the cursor by (dx, dy) (display pixels, y downward): a drag while a button is held,
// else a plain move.
void move_mouse_by(NSWindow& window, double dx, double dy, NSUInteger modifier_flags = 0);
// The move from the cursor to the window point (content coordinates, top left).
void move_mouse_to(NSWindow& window, double x, double y, NSUInteger modifier_flags = 0);
void press_mouse(NSWindow& window, MouseButton button, NSUInteger modifier_flags = 0, NSInteger click_count = 1);
void release_mouse(NSWindow& window, MouseButton button, NSUInteger modifier_flags = 0);
// Press and release at the window point.
void click_at(NSWindow& window, double x, double y, MouseButton button = MouseButton::LEFT,
              NSUInteger modifier_flags = 0, NSInteger click_count = 1);
// The wheel, at the cursor.
void scroll_wheel(NSWindow& window, double delta_x, double delta_y, NSUInteger modifier_flags = 0);
// One key press (key down, then key up) with the characters it types.
void press_key(NSWindow& window, unsigned short key_code, const std::string& characters = std::string(),
               NSUInteger modifier_flags = 0);
// One key press per character (UTF-8), with the key code of the US keyboard for letters,
// digits, space, '.' and '-' (0 for the others).
void type_text(NSWindow& window, const std::string& utf8);
// Forgets which buttons are held (between tests).
void reset_mouse_buttons();

// 8-bit RGB of words 0xXXRRGGBB (the top byte left out). False with a reason in err.
bool write_png(const NSWindow& window, const std::string& path, std::string& err);
bool write_png(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height, std::string& err);
// Pixels 0x00RRGGBB, first row the top one; 8-bit RGB or RGBA files. False with a reason in err.
bool read_png(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height, std::string& err);

}  // namespace platform::cocoa
