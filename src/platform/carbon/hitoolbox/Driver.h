// The driver of the Carbon windows: a test or a tool injects input in order, as the user would
// give it, and writes a window's pixels to a PNG file. Points are in the window's content
// coordinates (top left, y downward). Every injection sends its events at once and then the
// events they posted (zolt_dispatch_posted_events). Main thread.
#pragma once

#include "platform/carbon/hitoolbox/HIToolbox.h"

#include <string>
#include <vector>

namespace platform::carbon {

// A drag while a button is held, else a move; to the window, as the system sends them.
void move_mouse_to(WindowRef w, double x, double y, UInt32 modifiers = 0);
void press_mouse(WindowRef w, EventMouseButton button, UInt32 modifiers = 0, UInt32 click_count = 1);
void release_mouse(WindowRef w, EventMouseButton button, UInt32 modifiers = 0);
// At the cursor.
void scroll_wheel(WindowRef w, EventMouseWheelAxis axis, SInt32 delta, UInt32 modifiers = 0);
// A key equivalent of the menu bar (platform/carbon/hitoolbox/Menus.h, match_menu_key) chooses
// its item instead and only the raw key up reaches the focus. Else to the window's keyboard
// focus: raw key down, the text it types when not empty, raw key up. True when the key down
// was handled or chose an item.
bool press_key(WindowRef w, UInt32 key_code, UInt32 modifiers = 0, const std::string& characters = std::string());
// A raw modifiers change to the focus; the current key modifiers follow.
void change_modifiers(WindowRef w, UInt32 modifiers);
// Text input without a key; true when handled.
bool type_text(WindowRef w, const std::string& utf8);
// kEventCommandProcess to the application target; its status. Menu items are chosen with
// choose_menu_item (Menus.h).
OSStatus send_command(UInt32 command_id);
// A drag of file URLs (one 'furl' item each) entering the view under the point, moving in it
// and dropped there with the modifiers held.
void drop_files(WindowRef w, double x, double y, const std::vector<std::string>& file_urls, UInt32 modifiers = 0);
// The same with items of any flavours (a text clipping: 'utf8' bytes).
struct DragFlavor {
  FlavorType type;
  std::string bytes;
};
void drop_items(WindowRef w, double x, double y, const std::vector<std::vector<DragFlavor>>& items,
                UInt32 modifiers = 0);
// The content size; the top left stays.
void resize_window(WindowRef w, int width, int height);
// A click in the close box: true when the window's handlers let it close and it was disposed of.
bool request_close(WindowRef w);
// Runs the window's display pass and writes its pixels; false with a reason in err.
bool write_png(WindowRef w, const std::string& path, std::string& err);
// Forgets the held buttons and puts the cursor at (0, 0) (between tests).
void reset_driver();

}  // namespace platform::carbon
