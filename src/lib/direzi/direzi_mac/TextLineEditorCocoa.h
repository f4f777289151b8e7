#pragma once

#include "direzi/TextLineEditorInterface.h"
#include "platform/coregraphics/CoreGraphics.h"
#include "zolt/util/SingletonBase.h"

class NSTextView;
typedef struct objc_class* Class;

namespace direzi {

class WindowInterface;

// The line editor of the Cocoa window: a single-line text view of a class made at run time,
// placed over the request's zone of the plug-in view. Return, Tab and keypad Enter validate the
// edit, Escape cancels it.
class TextLineEditorCocoa : public TextLineEditorInterface {
public:
  explicit TextLineEditorCocoa(WindowInterface& window);
  ~TextLineEditorCocoa() override;
  TextLineEditorCocoa(const TextLineEditorCocoa&) = delete;
  TextLineEditorCocoa& operator=(const TextLineEditorCocoa&) = delete;

  int do_begin(const TextInputRequest& request) override;
  int do_stop() override;

  // Ends the edit from the Cocoa side. A validated text that cannot be read back in Mac OS Roman
  // within 255 bytes ends the edit not validated (logged): the target keeps its text.
  int cocoa_end_editing(bool validated);
  // Ends a running edit without keeping it; nothing otherwise.
  void opt_cancel_editing();
  NSTextView* use_text_view() const { return _text_view; }
  bool is_editing() const { return _editing_flag; }

private:
  NSTextView* _text_view = nullptr;
  bool _editing_flag = false;
};

// The class of the editor's text views ("TextView_" and a GUID).
class DynObjcTextView : public zolt::util::SingletonBase<DynObjcTextView> {
public:
  static const char PREFIX[];

  DynObjcTextView() { generate_class(); }
  ~DynObjcTextView() override = default;

  void generate_class();
  Class get_class() const { return _class; }
  // initWithFrame:editor:, autoreleased.
  NSTextView* create_instance(CGRect frame, TextLineEditorCocoa* editor_ptr) const;
  NSTextView* create_instance() const;

private:
  Class _class = nullptr;
};

}  // namespace direzi
