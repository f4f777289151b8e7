#pragma once
// Copy and paste buttons driving a product's clipboard.

#include "direzi/DefaultEventListener.h"

namespace rezi {

class CopyPasteInterface {
public:
  virtual ~CopyPasteInterface() = default;
  virtual void copy() = 0;
  virtual void paste() = 0;
};

// Calls the clipboard on a push button's click (custom event 0); without a clipboard a click
// does nothing.
template <bool COPY_FLAG>
class CopyPasteCtrlListener : public direzi::DefaultEventListener {
public:
  void send_custom_event(long type, void*) override {
    if (type != 0 || _cp_ptr == nullptr) return;
    if (COPY_FLAG) {
      _cp_ptr->copy();
    } else {
      _cp_ptr->paste();
    }
  }
  void set_copy_paste(CopyPasteInterface& cp) { _cp_ptr = &cp; }
  CopyPasteInterface* use_copy_paste() const { return _cp_ptr; }

private:
  CopyPasteInterface* _cp_ptr = nullptr;
};

class CopyCtrlListener : public CopyPasteCtrlListener<true> {};
class PasteCtrlListener : public CopyPasteCtrlListener<false> {};

}  // namespace rezi
