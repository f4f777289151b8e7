#include "platform/cocoa/WindowServer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "platform/cocoa/EditorLibs.h"
#include "platform/coregraphics/CoreGraphicsStandIn.h"

namespace platform::cocoa {

namespace {

// Shared by all windows. They outlive a single call, so a move between press and release becomes a
// drag; reset_mouse_buttons clears them.
bool left_down = false;
bool right_down = false;

double display_height() { return CGDisplayBounds(CGMainDisplayID()).size.height; }

// The window's base coordinates of a display point.
NSPoint display_to_base(const NSWindow& window, CGPoint p) {
  // Display points count y downwards and Cocoa screen points upwards: on a display 1000 high, y
  // 300 becomes 700.
  return window.convertScreenToBase(NSPoint{p.x, display_height() - p.y});
}

// Drawing follows the handlers at once, so the window's pixels show the event's effect when the
// call returns.
void dispatch(NSWindow& window, NSEvent* event) {
  window.sendEvent(event);
  window.display();
}

// Events made here are autoreleased into a pool of their own.
struct Pool {
  // Drained when the caller's scope ends, after the event has been sent and the window drawn. A
  // handler that wants to keep the event must retain it.
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  ~Pool() { pool->drain(); }
};

// Takes the location from the cursor at this moment, so the cursor must be moved before the event
// is made. A click count of 0, as moves pass, gives no pressure; presses and releases with a count
// above 0 give 1.
NSEvent* mouse_event(NSWindow& window, NSEventType type, NSUInteger flags, NSInteger click_count) {
  return NSEvent::mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
      type, display_to_base(window, coregraphics::get_cursor_position()), flags, 0, window.windowNumber(), nullptr, 0,
      click_count, click_count > 0 ? 1.0f : 0.0f);
}

// The position of the character in the table is its key code: 'a' gives 0, 's' gives 1 and 'b'
// gives 11. Capitals share the code of their small letter. A character not in the table also gives
// 0, so the code alone does not identify the character.
unsigned short us_key_code(char c) {
  // The literal is split after \x00 because the following b is a hex digit and would otherwise be
  // read as part of the escape.
  static const char letters[] = "asdfhgzxcv\x00" "bqweryt123465=97-80]ou[ip\x00lj'k;\\,/nm.";
  if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  if (c == ' ') return 49;
  for (unsigned short i = 0; i < sizeof(letters) - 1; ++i) {
    // The zero bytes only hold places open, so they never match.
    if (letters[i] == c && c != '\0') return i;
  }
  return 0;
}

}  // namespace

// Takes a point counted from the window's top left. It flips y inside the window, converts to the
// screen and flips again by the display height: in a window 400 high, y 30 is base y 370.
CGPoint window_to_display(const NSWindow& window, CGPoint point) {
  const NSPoint screen = window.convertBaseToScreen(NSPoint{point.x, double(window.zw_height()) - point.y});
  return CGPoint{screen.x, display_height() - screen.y};
}

// Goes the steps of window_to_display backwards; base y 370 in a window 400 high is y 30 again.
CGPoint display_to_window(const NSWindow& window, CGPoint point) {
  const NSPoint base = display_to_base(window, point);
  return CGPoint{base.x, double(window.zw_height()) - base.y};
}

CGPoint cursor_in_window(const NSWindow& window) { return display_to_window(window, coregraphics::get_cursor_position()); }

// Moves the shared cursor first, since mouse_event reads it for the location.
void move_mouse_by(NSWindow& window, double dx, double dy, NSUInteger modifier_flags) {
  Pool pool;
  const CGPoint c = coregraphics::get_cursor_position();
  coregraphics::set_cursor_position(CGPoint{c.x + dx, c.y + dy});
  // With both buttons down the left one decides the kind of drag.
  const NSEventType type = left_down ? NSLeftMouseDragged : right_down ? NSRightMouseDragged : NSMouseMoved;
  dispatch(window, mouse_event(window, type, modifier_flags, 0));
}

// Turns the target into a distance from the present cursor, so all moves pass through
// move_mouse_by and become drags when a button is down.
void move_mouse_to(NSWindow& window, double x, double y, NSUInteger modifier_flags) {
  const CGPoint target = window_to_display(window, CGPoint{x, y});
  const CGPoint c = coregraphics::get_cursor_position();
  move_mouse_by(window, target.x - c.x, target.y - c.y, modifier_flags);
}

// Presses at the present cursor position. The flag is set before the event goes out, so a move
// made by a handler during the press already counts as a drag.
void press_mouse(NSWindow& window, MouseButton button, NSUInteger modifier_flags, NSInteger click_count) {
  Pool pool;
  (button == MouseButton::LEFT ? left_down : right_down) = true;
  dispatch(window, mouse_event(window, button == MouseButton::LEFT ? NSLeftMouseDown : NSRightMouseDown,
                               modifier_flags, click_count));
}

// Clears the flag before sending, so moves from then on are plain ones unless the other button is
// still down.
void release_mouse(NSWindow& window, MouseButton button, NSUInteger modifier_flags) {
  Pool pool;
  (button == MouseButton::LEFT ? left_down : right_down) = false;
  dispatch(window, mouse_event(window, button == MouseButton::LEFT ? NSLeftMouseUp : NSRightMouseUp, modifier_flags, 1));
}

// The move sends its own event first, so the window sees three events. For a double click call it
// twice, with click counts 1 and 2.
void click_at(NSWindow& window, double x, double y, MouseButton button, NSUInteger modifier_flags,
              NSInteger click_count) {
  move_mouse_to(window, x, y, modifier_flags);
  press_mouse(window, button, modifier_flags, click_count);
  release_mouse(window, button, modifier_flags);
}

void scroll_wheel(NSWindow& window, double delta_x, double delta_y, NSUInteger modifier_flags) {
  Pool pool;
  dispatch(window, NSEvent::zw_scroll_event(display_to_base(window, coregraphics::get_cursor_position()),
                                            modifier_flags, window.windowNumber(), delta_x, delta_y));
}

// Sends key down and key up with the same code and characters, redrawing after each.
void press_key(NSWindow& window, unsigned short key_code, const std::string& characters, NSUInteger modifier_flags) {
  Pool pool;
  dispatch(window, NSEvent::zw_key_event(NSKeyDown, modifier_flags, window.windowNumber(), key_code, characters));
  dispatch(window, NSEvent::zw_key_event(NSKeyUp, modifier_flags, window.windowNumber(), key_code, characters));
}

// Sends one key press per UTF-8 character, its length read from the lead byte: "é" starts with
// 0xC3 and goes out as one press of two bytes. Only single-byte characters get a key code; longer
// ones pass 0 and are known by their text alone.
void type_text(NSWindow& window, const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xF0) {
      n = 4;
    } else if (c >= 0xE0) {
      n = 3;
    } else if (c >= 0xC0) {
      n = 2;
    }
    const std::string ch = utf8.substr(i, n);
    press_key(window, n == 1 ? us_key_code(ch[0]) : 0, ch);
    i += n;
  }
}

// Sends no event; it only makes the next move a plain one.
void reset_mouse_buttons() {
  left_down = false;
  right_down = false;
}

bool write_png(const NSWindow& window, const std::string& path, std::string& err) {
  return write_png(path, window.zw_pixels(), window.zw_width(), window.zw_height(), err);
}

namespace {

#define ZOLT_PNG_FUNCTIONS(X)                                                                                     \
  X(png_create_info_struct) X(png_create_read_struct) X(png_create_write_struct) X(png_destroy_read_struct)       \
  X(png_destroy_write_struct) X(png_get_bit_depth) X(png_get_color_type) X(png_get_image_height)                  \
  X(png_get_image_width) X(png_get_interlace_type) X(png_init_io) X(png_read_end) X(png_read_info) X(png_read_row) \
  X(png_set_IHDR) X(png_set_longjmp_fn) X(png_write_end) X(png_write_info) X(png_write_row)

// libpng's functions, from the library opened at the first picture read or written.
ZOLT_EDITOR_LIB_TABLE(PngApi, ZOLT_PNG_FUNCTIONS)

// Null when libpng cannot be loaded.
const PngApi* png_api() { return load_editor_lib<PngApi>(ZOLT_PNG_SONAME); }

// png_jmpbuf through the table.
#undef png_jmpbuf
// Expands to a use of a local named P, so each function with a setjmp must first have the table
// under that name. The call also registers longjmp as the way libpng leaves on an error.
#define png_jmpbuf(png) (*P.png_set_longjmp_fn((png), longjmp, sizeof(jmp_buf)))

// libpng reports an error by a longjmp back to the setjmp of the frame that called it. That frame is
// one of the three below: each holds only plain C data, reads nothing after the jump that it changed
// after the setjmp, and leaves every C++ object (files, buffers, texts) to its caller. Each returns
// true when libpng went through, false when it jumped.

bool png_write_rows(png_structp png, png_infop info, FILE* f, const uint32_t* pixels, png_uint_32 w, png_uint_32 h,
                    png_byte* row) {
  // Dereferenced without a test: callers must have found png_api() non-null before.
  const PngApi& P = *png_api();
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  P.png_init_io(png, f);
  P.png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  P.png_write_info(png, info);
  for (png_uint_32 y = 0; y < h; ++y) {
    const uint32_t* line = pixels + std::size_t(y) * w;
    for (png_uint_32 x = 0; x < w; ++x) {
      // The conversion to png_byte keeps the low 8 bits, so pixel 0x00112233 is written as 11 22
      // 33 in hex. The top byte is dropped.
      row[std::size_t(x) * 3] = png_byte(line[x] >> 16);
      row[std::size_t(x) * 3 + 1] = png_byte(line[x] >> 8);
      row[std::size_t(x) * 3 + 2] = png_byte(line[x]);
    }
    P.png_write_row(png, row);
  }
  P.png_write_end(png, nullptr);
  return true;
}

// Plain numbers copied out of libpng, so that read_png can judge the picture before it allocates
// anything for the pixels.
struct PngHead {
  png_uint_32 width;
  png_uint_32 height;
  int bit_depth;
  int colour_type;
  int interlace;
};

// Must run once before png_read_rows on the same structures: it leaves libpng placed at the first
// row.
bool png_read_head(png_structp png, png_infop info, FILE* f, PngHead* head) {
  const PngApi& P = *png_api();
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  P.png_init_io(png, f);
  P.png_read_info(png, info);
  head->width = P.png_get_image_width(png, info);
  head->height = P.png_get_image_height(png, info);
  head->bit_depth = P.png_get_bit_depth(png, info);
  head->colour_type = P.png_get_color_type(png, info);
  head->interlace = P.png_get_interlace_type(png, info);
  return true;
}

// Asks libpng for no conversion, so rows arrive as the file has them; read_png must have admitted
// only 8-bit, non-interlaced RGB or RGBA. row needs width * channels bytes and out width * height
// pixels.
bool png_read_rows(png_structp png, const PngHead* head, std::size_t channels, png_byte* row, uint32_t* out) {
  const PngApi& P = *png_api();
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  for (png_uint_32 y = 0; y < head->height; ++y) {
    P.png_read_row(png, row, nullptr);
    uint32_t* line = out + std::size_t(y) * head->width;
    for (png_uint_32 x = 0; x < head->width; ++x) {
      const png_byte* p = row + std::size_t(x) * channels;
      // Bytes 11 22 33 in hex become 0x00112233. With four channels the alpha byte is skipped, not
      // blended.
      line[x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
    }
  }
  // A file cut short after its last row is refused too.
  P.png_read_end(png, nullptr);
  return true;
}

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// libpng's structures of one reading or writing, destroyed with it (libpng loaded).
struct PngWrite {
  // The members are initialised in this order, and png and info both need P.
  const PngApi& P = *png_api();
  png_structp png = P.png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // Stays null when either creation failed, so callers test info alone.
  png_infop info = png != nullptr ? P.png_create_info_struct(png) : nullptr;
  PngWrite() = default;
  // A copy would destroy the same libpng structures twice.
  PngWrite(const PngWrite&) = delete;
  PngWrite& operator=(const PngWrite&) = delete;
  // libpng accepts null structures here, so a half-finished creation is cleaned up too.
  ~PngWrite() { P.png_destroy_write_struct(&png, &info); }
};

struct PngRead {
  const PngApi& P = *png_api();
  png_structp png = P.png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? P.png_create_info_struct(png) : nullptr;
  PngRead() = default;
  PngRead(const PngRead&) = delete;
  PngRead& operator=(const PngRead&) = delete;
  ~PngRead() { P.png_destroy_read_struct(&png, &info, nullptr); }
};

}  // namespace

// Expects exactly width * height pixels, row by row from the top, and checks this before the file
// is opened, so a bad call leaves an existing file untouched.
bool write_png(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height, std::string& err) {
  if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) {
    err = "no pixels to write";
    return false;
  }
  if (png_api() == nullptr) {
    err = "libpng (" ZOLT_PNG_SONAME ") cannot be loaded";
    return false;
  }
  File f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) {
    err = "cannot write " + path;
    return false;
  }
  // Lives here and not in png_write_rows, because a longjmp there would skip its destructor.
  std::vector<png_byte> row(std::size_t(width) * 3);
  {
    PngWrite w;
    if (w.info == nullptr) {
      err = "libpng: out of memory";
      return false;
    }
    if (!png_write_rows(w.png, w.info, f.get(), pixels.data(), png_uint_32(width), png_uint_32(height), row.data())) {
      err = "libpng failed to write " + path;
      return false;
    }
  }
  // stdio may still hold bytes in its buffer, so a full disk can show up only here; the closing by
  // File reports nothing.
  if (std::fflush(f.get()) != 0) {
    err = "cannot write " + path;
    return false;
  }
  return true;
}

// Sets pixels, width and height only on success; after a failure they keep their old values and
// err tells why.
bool read_png(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height, std::string& err) {
  if (png_api() == nullptr) {
    err = "libpng (" ZOLT_PNG_SONAME ") cannot be loaded";
    return false;
  }
  File f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) {
    err = "cannot read " + path;
    return false;
  }
  PngRead r;
  if (r.info == nullptr) {
    err = "libpng: out of memory";
    return false;
  }
  PngHead head{};
  if (!png_read_head(r.png, r.info, f.get(), &head)) {
    err = "libpng failed to read " + path;
    return false;
  }
  // The size limit comes before the allocation, so a damaged header cannot ask for more than 16384
  // * 16384 pixels of 4 bytes, which is 1 GiB.
  if (head.bit_depth != 8 || (head.colour_type != PNG_COLOR_TYPE_RGB && head.colour_type != PNG_COLOR_TYPE_RGB_ALPHA) ||
      head.interlace != PNG_INTERLACE_NONE || head.width > 16384 || head.height > 16384) {
    err = path + ": not a non-interlaced 8-bit RGB picture of at most 16384 x 16384";
    return false;
  }
  const std::size_t channels = head.colour_type == PNG_COLOR_TYPE_RGB ? 3 : 4;
  std::vector<png_byte> row(std::size_t(head.width) * channels);
  std::vector<uint32_t> res(std::size_t(head.width) * std::size_t(head.height));
  if (!png_read_rows(r.png, &head, channels, row.data(), res.data())) {
    err = "libpng failed to read " + path;
    return false;
  }
  // Reached only when every row and the end of the file have been read, so no partial picture gets
  // out.
  pixels.swap(res);
  width = int(head.width);
  height = int(head.height);
  return true;
}

}  // namespace platform::cocoa
