#include "platform/cocoa/NSTextView.h"

#include <algorithm>

#include "platform/cocoa/CxxClass.h"

using platform::cocoa::as_imp;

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

constexpr double CELL_WIDTH = 7;  // pixels per character in the drawing

}  // namespace

Class NSTextView::zw_class() {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSView::zw_class(), "NSTextView", 0);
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

NSTextView* NSTextView::alloc() { return static_cast<NSTextView*>(class_createInstance(zw_class(), 0)); }

NSTextView::TextState& NSTextView::use_text_state() const {
  if (_zw_text_state == nullptr) _zw_text_state = new TextState;
  return *_zw_text_state;
}

id NSTextView::dealloc_imp(id self, SEL op) {
  NSTextView* v = static_cast<NSTextView*>(self);
  delete v->_zw_text_state;
  v->_zw_text_state = nullptr;
  return NSView::dealloc_imp(self, op);
}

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
  st.text = platform::cocoa::utf8_to_utf16(text != nullptr ? text->zw_text() : std::string());
  st.selection = NSRange{st.text.size(), 0};
  setNeedsDisplay(YES);
}

NSString* NSTextView::string() const { return NSString::zw_make(platform::cocoa::utf16_to_utf8(use_text_state().text)); }

void NSTextView::setSelectedRange(NSRange range) {
  TextState& st = use_text_state();
  const NSUInteger n = st.text.size();
  const NSUInteger loc = std::min(range.location, n);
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
      typed.erase(std::remove_if(typed.begin(), typed.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; }),
                  typed.end());
      if (typed.empty()) return;
      st.text.replace(sel.location, sel.length, typed);
      sel = NSRange{sel.location + typed.size(), 0};
      break;
    }
  }
  v->setNeedsDisplay(YES);
}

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
  for (std::size_t i = 0; i < st.text.size(); ++i) {
    const bool selected = i >= st.selection.location && i < st.selection.location + st.selection.length;
    const double x = 2 + CELL_WIDTH * double(i);
    if (selected) {
      CGContextSetRGBFillColor(c, 0.7, 0.84, 1, 1);
      CGContextFillRect(c, NSMakeRect(x, 0, CELL_WIDTH, h));
    }
    if (st.text[i] != u' ') {
      CGContextSetRGBFillColor(c, 0.1, 0.1, 0.1, 1);
      CGContextFillRect(c, NSMakeRect(x + 1, h * 0.25, CELL_WIDTH - 2, h * 0.5));
    }
  }
}
