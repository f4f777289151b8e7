#pragma once
// The listener of a band's "Character", "Intensity" and "Dist Amnt" knobs: one layer of the
// band's pictogram is as opaque as the knob's value.

#include "rezi/ListenerBase.h"

namespace direzi {
class PicLayer;
}

class PicListener : public rezi::NumValListenerInterface {
public:
  void set_picto(direzi::PicLayer& picto) { _picto_ptr = &picto; }
  void set_index_image(int index) { _index_image = index; }

  double change_num_val_user(double val, int priority) override;
  double change_num_val_auto(double val, int priority) override;

private:
  direzi::PicLayer* _picto_ptr = nullptr;
  int _index_image = 0;
};
