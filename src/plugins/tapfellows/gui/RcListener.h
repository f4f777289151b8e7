#pragma once
// Mirrored editing of the two delay lines: after a secondary-button click on a delay-line
// control, its edits while the button is held (and the control settles after the release) go
// to the same control of the other line too (Control: the complement;
// Shift: keeping the distance, or with Control the sum). The framework's mirror over the
// delay-line layout: 33 parameters from index 55, two lines.

#include "rezi/ListenerBase.h"
#include "rezi/RcMirror.h"

class RcListener : public rezi::RcMirrorBase<55, 33, 2> {
public:
  // The listener whose control is mirrored; the mirror watches that listener's messages.
  void init(rezi::ListenerBase& owner) {
    _owner_ptr = &owner;
    owner.set_misc_mgr(*this);
  }
  // The host index of the other line's parameter, 0 outside the delay lines.
  int find_ind_mirror() const {
    int ind = -1;
    find_ind_mirror_arr(&ind);
    return ind < 0 ? 0 : ind;
  }

  // Called by the owner for each user edit, before its control takes the new value.
  void rc_change_num_val_user(double val, int priority) { copy(val, priority); }

  // Only user edits are mirrored (rc_change_num_val_user); clicks arm the mirror.
  void misc_change_num_val(double, int) override {}
  void misc_spy_message_pre(const direzi::MessageInterface& msg) override { arm(msg); }
  void misc_spy_message_post(const direzi::MessageInterface& msg) override { note_release(msg); }

protected:
  rezi::ListenerBase* use_source() const override { return _owner_ptr; }

private:
  rezi::ListenerBase* _owner_ptr = nullptr;
};
