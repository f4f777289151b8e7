/*
 * Keeps a line of text as UTF-16 units with a selection, edits it from key events and paints it
 * into the current graphics context. The class is built in the run time, which routes "keyDown:"
 * and "drawRect:" to the functions here. Setters, getters, editing and drawing share one state
 * block per view, made on first use. Drawing takes its glyphs from a single FreeType face shared
 * by the process and falls back to plain blocks without it.
 */
#include "platform/cocoa/NSTextView.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/cocoa/CxxClass.h"
#include "platform/cocoa/EditorLibs.h"

using platform::cocoa::as_imp;

// Selection positions are UTF-16 units of text, and location + length must never exceed
// text.size(): the editing code erases and replaces at these positions unchecked. Of the flags,
// only editable affects the code here; the others are stored and given back.
struct NSTextView::TextState {
  BOOL editable = YES;
  BOOL selectable = YES;
  BOOL field_editor = NO;
  BOOL rich_text = YES;
  BOOL imports_graphics = NO;
  BOOL uses_font_panel = YES;
  NSTextAlignment alignment = NSLeftTextAlignment;
  BOOL vertically_resizable = YES;
  BOOL horizontally_resizable = NO;
  NSSize min_size{0, 0};
  NSSize max_size{0, 0};
  std::u16string text;
  NSRange selection{0, 0};
};

namespace {

BOOL answer_yes(id, SEL) { return YES; }

// The system's text face, as the text system draws with it: the first of these files found, read
// once per process. Without one, a text view draws a block per character in its place.
const char* const FACE_FILES[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                  "/usr/share/fonts/TTF/DejaVuSans.ttf"};

// Each FreeType function called through _ft must be named in this list, since the table is made
// from it.
#define ZOLT_FT_FUNCTIONS(X) \
  X(FT_Done_Face) X(FT_Done_FreeType) X(FT_Init_FreeType) X(FT_Load_Char) X(FT_New_Face) X(FT_Set_Pixel_Sizes)

// FreeType's functions, from the library opened when the text face is first made.
ZOLT_EDITOR_LIB_TABLE(FtApi, ZOLT_FT_FUNCTIONS)

class TextFace {
public:
  static TextFace& shared() {
    static TextFace face;
    return face;
  }
  // The glyph of c rendered at px pixels (8-bit coverage), or null; valid until the next call
  // (views draw on the main thread; the lock keeps the one face whole for any other caller).
  FT_GlyphSlot glyph(char32_t c, int px) {
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_face == nullptr) return nullptr;
    // _px starts at 0, so the first call sets the size. It changes only on success, so after a
    // failure the next call tries again.
    if (px != _px) {
      if (_ft->FT_Set_Pixel_Sizes(_face, 0, FT_UInt(px)) != 0) return nullptr;
      _px = px;
    }
    if (_ft->FT_Load_Char(_face, FT_ULong(c), FT_LOAD_RENDER) != 0) return nullptr;
    // Only 8-bit grey bitmaps pass, because draw_rect_imp reads one byte per pixel.
    return _face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ? _face->glyph : nullptr;
  }
  bool ok() const { return _face != nullptr; }
  // Ascent at the size last set, in pixels.
  int ascent() const { return _face != nullptr ? int(_face->size->metrics.ascender >> 6) : 0; }

private:
  // Without FreeType there is no face either.
  TextFace() : _ft(platform::cocoa::load_editor_lib<FtApi>(ZOLT_FREETYPE_SONAME)) {
    // Returning here leaves _face null, which makes ok() false and drawing use blocks.
    if (_ft == nullptr || _ft->FT_Init_FreeType(&_lib) != 0) return;
    for (const char* path : FACE_FILES) {
      if (_ft->FT_New_Face(_lib, path, 0, &_face) == 0) return;
      _face = nullptr;
    }
  }
  ~TextFace() {
    // The face belongs to the library, so it goes first. Without the function table both pointers
    // are still null and _ft is not touched.
    if (_face != nullptr) _ft->FT_Done_Face(_face);
    if (_lib != nullptr) _ft->FT_Done_FreeType(_lib);
  }

  const FtApi* const _ft;
  std::mutex _mutex;
  FT_Library _lib = nullptr;
  FT_Face _face = nullptr;
  int _px = 0;
};

constexpr double CELL_WIDTH = 7;  // pixels per character where no face is found
constexpr double INK = 0.1;       // grey level of the text
constexpr double SEL_R = 0.7, SEL_G = 0.84, SEL_B = 1;  // the selection's ground

}  // namespace

Class NSTextView::zw_class() {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSView::zw_class(), "NSTextView", 0);
    // Reserves the bytes NSTextView has beyond its superclass, so that an instance made by the run
    // time has room for the C++ members. The 3 is the alignment as a power of two, 8 bytes.
    // Instance variables can only be added before objc_registerClassPair.
    class_addIvar(c, "_zw_cxx_text_part", sizeof(NSTextView) - class_getInstanceSize(c), 3, "?");
    class_addMethod(c, sel_registerName("dealloc"), as_imp(dealloc_imp), "v16@0:8");
    class_addMethod(c, sel_registerName("keyDown:"), as_imp(key_down_imp), "v24@0:8@16");
    class_addMethod(c, sel_registerName("drawRect:"), as_imp(draw_rect_imp), "v48@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16");
    class_addMethod(c, sel_registerName("isFlipped"), as_imp(answer_yes), "c16@0:8");
    class_addMethod(c, sel_registerName("acceptsFirstResponder"), as_imp(answer_yes), "c16@0:8");
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

// No C++ constructor runs here: the run time hands out zeroed memory, so _zw_text_state starts as
// null and use_text_state can tell that nothing was made yet.
NSTextView* NSTextView::alloc() { return static_cast<NSTextView*>(class_createInstance(zw_class(), 0)); }

NSTextView::TextState& NSTextView::use_text_state() const {
  // Getters come through here too, so reading a fresh view creates the state with its defaults;
  // the pointer is mutable for that reason.
  if (_zw_text_state == nullptr) _zw_text_state = new TextState;
  return *_zw_text_state;
}

id NSTextView::dealloc_imp(id self, SEL op) {
  NSTextView* v = static_cast<NSTextView*>(self);
  // The state goes before NSView's dealloc takes over the rest of the object. Deleting null is
  // fine for a view whose state was never needed.
  delete v->_zw_text_state;
  v->_zw_text_state = nullptr;
  return NSView::dealloc_imp(self, op);
}

// Defines a setter and getter pair over one TextState field. The setters only store the flag and
// ask for no redraw.
#define ZW_TEXT_FLAG(setter, getter, field)                                  \
  void NSTextView::setter(BOOL flag) { use_text_state().field = flag; }     \
  BOOL NSTextView::getter() const { return use_text_state().field; }

ZW_TEXT_FLAG(setEditable, isEditable, editable)
ZW_TEXT_FLAG(setSelectable, isSelectable, selectable)
ZW_TEXT_FLAG(setFieldEditor, isFieldEditor, field_editor)
ZW_TEXT_FLAG(setRichText, isRichText, rich_text)
ZW_TEXT_FLAG(setImportsGraphics, importsGraphics, imports_graphics)
ZW_TEXT_FLAG(setUsesFontPanel, usesFontPanel, uses_font_panel)
ZW_TEXT_FLAG(setVerticallyResizable, isVerticallyResizable, vertically_resizable)
ZW_TEXT_FLAG(setHorizontallyResizable, isHorizontallyResizable, horizontally_resizable)
#undef ZW_TEXT_FLAG

void NSTextView::setAlignment(NSTextAlignment alignment) { use_text_state().alignment = alignment; }
NSTextAlignment NSTextView::alignment() const { return use_text_state().alignment; }
void NSTextView::setMinSize(NSSize size) { use_text_state().min_size = size; }
NSSize NSTextView::minSize() const { return use_text_state().min_size; }
void NSTextView::setMaxSize(NSSize size) { use_text_state().max_size = size; }
NSSize NSTextView::maxSize() const { return use_text_state().max_size; }

void NSTextView::setString(NSString* text) {
  TextState& st = use_text_state();
  // A null text empties the view.
  st.text = platform::cocoa::utf8_to_utf16(text != nullptr ? text->zw_text() : std::string());
  st.selection = NSRange{st.text.size(), 0};
  setNeedsDisplay(YES);
}

NSString* NSTextView::string() const { return NSString::zw_make(platform::cocoa::utf16_to_utf8(use_text_state().text)); }

void NSTextView::setSelectedRange(NSRange range) {
  TextState& st = use_text_state();
  const NSUInteger n = st.text.size();
  const NSUInteger loc = std::min(range.location, n);
  // With 5 units of text, {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0}. Since loc is at most
  // n, n - loc cannot wrap, and location + length is never summed, so huge lengths are harmless.
  st.selection = NSRange{loc, std::min(range.length, n - loc)};
  setNeedsDisplay(YES);
}

NSRange NSTextView::selectedRange() const { return use_text_state().selection; }

void NSTextView::key_down_imp(id self, SEL, id event_id) {
  NSTextView* v = static_cast<NSTextView*>(self);
  NSEvent* event = static_cast<NSEvent*>(event_id);
  TextState& st = v->use_text_state();
  if (event == nullptr || st.editable == NO) return;
  NSRange& sel = st.selection;
  // Leaves a bare caret where the erased text began. The callers make sure that the span lies
  // inside the text.
  const auto erase = [&](NSUInteger from, NSUInteger len) {
    st.text.erase(from, len);
    sel = NSRange{from, 0};
  };
  switch (event->keyCode()) {
    case kVK_Delete:
      if (sel.length > 0) {
        erase(sel.location, sel.length);
      } else if (sel.location > 0) {
        erase(sel.location - 1, 1);
      }
      break;
    case kVK_ForwardDelete:
      if (sel.length > 0) {
        erase(sel.location, sel.length);
      } else if (sel.location < st.text.size()) {
        erase(sel.location, 1);
      }
      break;
    case kVK_LeftArrow:
      // Arrows first collapse a selection to its near end: from {2, 3}, Left puts the caret at 2
      // and Right at 5. A bare caret moves by one unit and stops at the ends of the text.
      sel = NSRange{sel.length > 0 ? sel.location : (sel.location > 0 ? sel.location - 1 : 0), 0};
      break;
    case kVK_RightArrow:
      sel = NSRange{sel.length > 0 ? sel.location + sel.length : std::min<NSUInteger>(sel.location + 1, st.text.size()), 0};
      break;
    case kVK_Home:
      sel = NSRange{0, 0};
      break;
    case kVK_End:
      sel = NSRange{st.text.size(), 0};
      break;
    default: {
      std::u16string typed = platform::cocoa::utf8_to_utf16(event->characters()->zw_text());
      // Control characters, such as those of Return, Tab or Escape, are dropped. If nothing is
      // left, the selection stays and no redraw is asked for.
      typed.erase(std::remove_if(typed.begin(), typed.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; }),
                  typed.end());
      if (typed.empty()) return;
      // With "abcd" and selection {1, 2}, typing "X" gives "aXd" and the caret at 2. A zero length
      // makes this a plain insertion.
      st.text.replace(sel.location, sel.length, typed);
      sel = NSRange{sel.location + typed.size(), 0};
      break;
    }
  }
  v->setNeedsDisplay(YES);
}

// A white field, the selection's ground, then the text: each glyph of the system's face blended
// pixel by pixel (the context fills opaquely) from its coverage, on a baseline that centres the
// face's height in the field.
void NSTextView::draw_rect_imp(id self, SEL, NSRect) {
  NSTextView* v = static_cast<NSTextView*>(self);
  NSGraphicsContext* gc = NSGraphicsContext::currentContext();
  CGContextRef c = gc != nullptr ? gc->graphicsPort() : nullptr;
  if (c == nullptr) return;
  const TextState& st = v->use_text_state();
  const NSRect b = v->bounds();
  CGContextSetRGBFillColor(c, 1, 1, 1, 1);
  CGContextFillRect(c, b);
  const double h = b.size.height;
  TextFace& face = TextFace::shared();
  const auto selected = [&st](std::size_t i) {
    return i >= st.selection.location && i < st.selection.location + st.selection.length;
  };
  if (!face.ok()) {
    for (std::size_t i = 0; i < st.text.size(); ++i) {
      // Cells follow a margin of 2 pixels: character 3 starts at 2 + 7 * 3 = 23. Its block is 5
      // pixels wide and covers the middle half of the height; a space draws none.
      const double x = 2 + CELL_WIDTH * double(i);
      if (selected(i)) {
        CGContextSetRGBFillColor(c, SEL_R, SEL_G, SEL_B, 1);
        CGContextFillRect(c, NSMakeRect(x, 0, CELL_WIDTH, h));
      }
      if (st.text[i] != u' ') {
        CGContextSetRGBFillColor(c, INK, INK, INK, 1);
        CGContextFillRect(c, NSMakeRect(x + 1, h * 0.25, CELL_WIDTH - 2, h * 0.5));
      }
    }
    return;
  }
  // A field 22 high gives 22 * 0.65 = 14.3, so 14 pixels; very low fields still get 6.
  const int px = std::max(6, int(std::lround(h * 0.65)));
  double pen = 2;
  for (std::size_t i = 0; i < st.text.size(); ++i) {
    const FT_GlyphSlot g = face.glyph(char32_t(st.text[i]), px);
    // The advance is in 1/64 pixel, so 576 means 9 pixels. A character without a usable glyph
    // still moves the pen, by half the text size.
    const double adv = g != nullptr ? double(g->advance.x) / 64.0 : px * 0.5;
    const bool sel = selected(i);
    if (sel) {
      CGContextSetRGBFillColor(c, SEL_R, SEL_G, SEL_B, 1);
      CGContextFillRect(c, NSMakeRect(std::floor(pen), 0, std::ceil(adv), h));
    }
    if (g != nullptr) {
      // For h = 22, px = 14 and an ascent of 13, the baseline is at 4 + 13 = 17. The view is
      // flipped, so y grows downwards and bitmap_top, counted up from the baseline, is subtracted.
      const int baseline = int(std::lround((h - px) / 2)) + face.ascent();
      const FT_Bitmap& bm = g->bitmap;
      const int x0 = int(std::floor(pen)) + g->bitmap_left, y0 = baseline - g->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row) {
        for (unsigned col = 0; col < bm.width; ++col) {
          // Rows are pitch bytes apart, which may be more than the width. Coverage 0 to 255
          // becomes 0 to 1.
          const double a = bm.buffer[long(row) * bm.pitch + long(col)] / 255.0;
          if (a <= 0) continue;
          const double gr = sel ? SEL_R : 1, gg = sel ? SEL_G : 1, gb = sel ? SEL_B : 1;
          // Mixes ground and ink by coverage: on white, half coverage gives 1 + (0.1 - 1) * 0.5 =
          // 0.55. The ground must match the colour filled above, or selected glyphs would get pale
          // edges.
          CGContextSetRGBFillColor(c, gr + (INK - gr) * a, gg + (INK - gg) * a, gb + (INK - gb) * a, 1);
          CGContextFillRect(c, NSMakeRect(x0 + int(col), y0 + int(row), 1, 1));
        }
      }
    }
    // The pen keeps its fraction and is rounded only for drawing, so rounding errors do not add up
    // along the line.
    pen += adv;
  }
}
