// NSTextView: an editable line of text over a view. Its default "keyDown:" edits the text: the
// event's characters replace the selection; Delete (51) and Forward Delete (117) erase it or the
// character before or after the caret; Left (123), Right (124), Home (115) and End (119) move
// the caret. It draws a white field with one dark block per character (there are no fonts), the
// selection in light blue. Classes made at run time may derive from it (its state is made on
// first need, as NSView's).
#pragma once

#include "platform/cocoa/NSView.h"

#include <string>

typedef NSUInteger NSTextAlignment;
enum : NSTextAlignment { NSLeftTextAlignment = 0, NSRightTextAlignment = 1, NSCenterTextAlignment = 2 };

enum : unsigned short {
  kVK_Return = 36,
  kVK_Tab = 48,
  kVK_Delete = 51,
  kVK_Escape = 53,
  kVK_ANSI_KeypadEnter = 76,
  kVK_Home = 115,
  kVK_ForwardDelete = 117,
  kVK_End = 119,
  kVK_LeftArrow = 123,
  kVK_RightArrow = 124,
};

class NSTextView : public NSView {
public:
  static Class zw_class();
  static NSTextView* alloc();

  void setEditable(BOOL flag);
  BOOL isEditable() const;
  void setSelectable(BOOL flag);
  BOOL isSelectable() const;
  void setFieldEditor(BOOL flag);
  BOOL isFieldEditor() const;
  void setRichText(BOOL flag);
  BOOL isRichText() const;
  void setImportsGraphics(BOOL flag);
  BOOL importsGraphics() const;
  void setUsesFontPanel(BOOL flag);
  BOOL usesFontPanel() const;
  void setAlignment(NSTextAlignment alignment);
  NSTextAlignment alignment() const;
  void setVerticallyResizable(BOOL flag);
  BOOL isVerticallyResizable() const;
  void setHorizontallyResizable(BOOL flag);
  BOOL isHorizontallyResizable() const;
  void setMinSize(NSSize size);
  NSSize minSize() const;
  void setMaxSize(NSSize size);
  NSSize maxSize() const;

  // Copies the text; the selection goes to its end.
  void setString(NSString* text);
  // A new autoreleased string of the text.
  NSString* string() const;
  // In UTF-16 units; cut to the text.
  void setSelectedRange(NSRange range);
  NSRange selectedRange() const;

  struct TextState;

private:
  NSTextView() = default;
  ~NSTextView() = default;
  TextState& use_text_state() const;
  static id dealloc_imp(id self, SEL op);
  static void key_down_imp(id self, SEL op, id event);
  static void draw_rect_imp(id self, SEL op, NSRect rect);

  mutable TextState* _zw_text_state;  // null until needed
};
