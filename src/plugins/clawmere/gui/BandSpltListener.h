#pragma once
// The listener of the three split-frequency knobs: keeps the splits in order while the user
// edits one (the splits on its wrong side are pushed to its value), and shows only the bands
// that the split frequencies leave in use.

#include "rezi/ListenerBase.h"

class GuiMaster;

class BandSpltListener : public rezi::NumValListenerInterface {
public:
  enum { NBR_SPLITS = 3 };

  void set_index(int index) { _index = index; }
  void set_list_ptr(int slot, BandSpltListener* listener_ptr);
  void set_gui_master_ptr(GuiMaster& master) { _master_ptr = &master; }
  void set_direct_set_val_flag(bool flag) { _direct_set_val_flag = flag; }
  bool is_direct_set_val() const { return _direct_set_val_flag; }

  double change_num_val(double val, int priority) override;
  double change_num_val_user(double val, int priority) override;

private:
  BandSpltListener* _list_ptr_arr[NBR_SPLITS] = {nullptr, nullptr, nullptr};
  int _index = -1;
  GuiMaster* _master_ptr = nullptr;
  bool _direct_set_val_flag = true;
};
