#pragma once
// The listener of a band's "Dist Type" spin: the selected type's hand picture becomes the spin's
// centre picture (types 0 to 11 show "sp_04_hnd_00" to "sp_04_hnd_11", type 12 the seventh).

#include "rezi/ListenerBase.h"

class ClawmereGui;

class SpinListener : public rezi::NumValListenerInterface {
public:
  void set_gui(ClawmereGui& gui) { _gui_ptr = &gui; }

  double change_num_val(double val, int priority) override;

  // The hand picture's number for a normalised type value.
  static int hand_of(double val);
  // The editor's index of the centre picture last set, -1 before the first change.
  int get_shown_pic_index() const { return _shown_pic_index; }

private:
  ClawmereGui* _gui_ptr = nullptr;
  int _shown_pic_index = -1;
};
