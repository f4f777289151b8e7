/*
 * Edits text in one retained text view whose run-time class carries a pointer back to its editor
 * in an instance variable. do_begin fills the view, places it over the requested zone and gives it
 * the keyboard; do_stop takes it away but keeps it for the next edit. Key presses arrive in
 * text_view_key_down, which finds the editor through the variable and either ends the edit with
 * cocoa_end_editing or hands the key to the superclass.
 */
#include "direzi/direzi_mac/TextLineEditorCocoa.h"

#include "direzi/TextInput.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/NSTextView.h"
#include "sys/sys_cocoa/DynObjcClass.h"
#include "zolt/zdbg/Log.h"

namespace direzi {

namespace {

const char TLE_IVAR[] = "_tle_ptr";

// The superclass is looked up from the generated class, not from self's own class, which would
// call this method again without end if self belonged to a further subclass.
id text_view_init(id self, SEL, CGRect frame, TextLineEditorCocoa* editor_ptr) {
  objc_super sup{self, class_getSuperclass(DynObjcTextView::use_instance().get_class())};
  id obj = reinterpret_cast<id (*)(objc_super*, SEL, CGRect)>(&objc_msgSendSuper)(&sup, sel_registerName("initWithFrame:"),
                                                                                 frame);
  // An initialiser may return another object than self, so the pointer is stored in the one
  // returned.
  if (obj != nullptr) sys::use_dyn_objc_ivar<TextLineEditorCocoa*>(obj, TLE_IVAR) = editor_ptr;
  return obj;
}

void text_view_key_down(id self, SEL op, id event) {
  TextLineEditorCocoa* editor_ptr = sys::use_dyn_objc_ivar<TextLineEditorCocoa*>(self, TLE_IVAR);
  // A null event counts as code 0, which matches none of the keys tested below and so goes to the
  // superclass.
  const unsigned short code = event != nullptr ? static_cast<NSEvent*>(event)->keyCode() : 0;
  if (editor_ptr != nullptr && (code == kVK_Return || code == kVK_Tab || code == kVK_ANSI_KeypadEnter)) {
    editor_ptr->cocoa_end_editing(true);
  } else if (editor_ptr != nullptr && code == kVK_Escape) {
    editor_ptr->cocoa_end_editing(false);
  } else {
    objc_super sup{self, class_getSuperclass(DynObjcTextView::use_instance().get_class())};
    platform::cocoa::msg_send_super<void>(&sup, sel_getName(op), event);
  }
}

}  // namespace

// ---- DynObjcTextView

const char DynObjcTextView::PREFIX[] = "TextView_";

void DynObjcTextView::generate_class() {
  // The type strings must agree with the C signatures: the frame takes 32 bytes from offset 16, so
  // the editor pointer follows at 48.
  _class = sys::generate_dyn_objc_class(
      NSTextView::zw_class(), PREFIX, {{TLE_IVAR, "^{TextLineEditorCocoa=}"}},
      {{"initWithFrame:editor:", sys::as_dyn_objc_imp(text_view_init),
        "@56@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16^{TextLineEditorCocoa=}48"},
       {"keyDown:", sys::as_dyn_objc_imp(text_view_key_down), "v24@0:8@16"}},
      "DynObjcTextView");
}

// Only allocates; the object still needs its initialiser.
NSTextView* DynObjcTextView::create_instance() const {
  return static_cast<NSTextView*>(class_createInstance(_class, 0));
}

NSTextView* DynObjcTextView::create_instance(CGRect frame, TextLineEditorCocoa* editor_ptr) const {
  id obj = platform::cocoa::msg_send<id>(create_instance(), "initWithFrame:editor:", frame, editor_ptr);
  return static_cast<NSTextView*>(platform::cocoa::msg_send<id>(obj, "autorelease"));
}

// ---- TextLineEditorCocoa

TextLineEditorCocoa::TextLineEditorCocoa(WindowInterface& window) {
  set_window(window);
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  // The view comes back autoreleased, so it must be retained before the pool drains or it would be
  // freed there. The 1 x 1 frame holds until do_begin sets the real one.
  _text_view = static_cast<NSTextView*>(DynObjcTextView::use_instance().create_instance(CGRectMake(0, 0, 1, 1), this)->retain());
  pool->drain();
  _text_view->setEditable(YES);
  _text_view->setSelectable(YES);
  _text_view->setFieldEditor(YES);
  _text_view->setRichText(NO);
  _text_view->setImportsGraphics(NO);
  _text_view->setUsesFontPanel(NO);
  _text_view->setAlignment(NSLeftTextAlignment);
  _text_view->setVerticallyResizable(NO);
  _text_view->setHorizontallyResizable(NO);
}

TextLineEditorCocoa::~TextLineEditorCocoa() {
  // Something else may still hold the view after the release; with the pointer cleared, its key
  // handler no longer reaches this editor.
  sys::use_dyn_objc_ivar<TextLineEditorCocoa*>(_text_view, TLE_IVAR) = nullptr;
  _text_view->removeFromSuperview();
  _text_view->release();
}

int TextLineEditorCocoa::do_begin(const TextInputRequest& request) {
  NSString* text = NSString::stringWithCString_encoding(request.get_text().c_str(), NSMacOSRomanStringEncoding);
  WindowCocoa* win = dynamic_cast<WindowCocoa*>(use_window());
  NSView* view = win != nullptr ? win->ns_view() : nullptr;
  const Rect& z = request.get_zone();
  // Widening to double before subtracting avoids integer overflow; a zone from 10 to 110 is 100
  // wide.
  const double w = double(z._x2) - z._x1;
  const double h = double(z._y2) - z._y1;
  _text_view->setFrame(CGRectMake(z._x1, z._y1, w, h));
  // Equal minimum and maximum sizes pin the view to the zone.
  _text_view->setMinSize(CGSizeMake(w, h));
  _text_view->setMaxSize(CGSizeMake(w, h));
  _text_view->setString(text);
  // Everything is selected, so the first character typed replaces the old text.
  _text_view->setSelectedRange(NSMakeRange(0, text != nullptr ? text->length() : 0));
  if (view != nullptr) {
    view->addSubview(_text_view);
    // The view must already be in the window to become its first responder; without a window this
    // step is skipped.
    if (NSWindow* ns_win = view->window()) ns_win->makeFirstResponder(_text_view);
  }
  _editing_flag = true;
  run(true);
  return 0;
}

int TextLineEditorCocoa::cocoa_end_editing(bool validated) {
  if (validated) {
    char buf[256];
    NSString* typed = _text_view->string();
    // Mac OS Roman takes one byte per character and the terminator needs one too, so 255
    // characters fit and 256 fail.
    if (typed != nullptr && typed->getCString_maxLength_encoding(buf, sizeof(buf), NSMacOSRomanStringEncoding)) {
      set_text(buf);
    } else {
      // Ending it validated would hand the target the text it started from as a new edit.
      ZOLT_LOG_ERROR("TextLineEditorCocoa::cocoa_end_editing : the text cannot be read in Mac OS Roman within 255 bytes; "
                     "edit not validated.");
      validated = false;
    }
  }
  // The text is set first, then the verdict, and the edit is stopped last.
  validate(validated);
  return stop();
}

int TextLineEditorCocoa::do_stop() {
  _text_view->removeFromSuperview();
  _editing_flag = false;
  run(false);
  return 0;
}

void TextLineEditorCocoa::opt_cancel_editing() {
  if (_editing_flag) cocoa_end_editing(false);
}

}  // namespace direzi
