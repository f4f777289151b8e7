// The band pictogram's and the type spin's listeners.

#include <ClawmereGui.h>
#include <PicListener.h>
#include <SpinListener.h>

#include "clawmere/ClawmereDsp.h"
#include "direzi/PicLayer.h"
#include "direzi/Spin.h"

#include <cmath>

double PicListener::change_num_val_user(double val, int priority) {
  rezi::ListenerBase::change_num_val_user(val, priority);
  // GuiMaster::init() links this listener before build() adds the pictures, so the layer index is
  // checked against the layers the pictogram holds.
  if (_picto_ptr != nullptr && _index_image >= 0 && _index_image < _picto_ptr->get_nbr_pic()) {
    _picto_ptr->set_alpha(_index_image, float(val));
    _picto_ptr->set_val_user(val, 0);
  }
  return val;
}

double PicListener::change_num_val_auto(double val, int priority) {
  direzi::DefaultEventListener::change_num_val_auto(val, priority);
  if (_picto_ptr != nullptr && _index_image >= 0 && _index_image < _picto_ptr->get_nbr_pic()) {
    // The knob's value becomes its layer's opacity, so 0.25 draws the layer at a quarter strength.
    _picto_ptr->set_alpha(_index_image, float(val));
    _picto_ptr->set_val_auto(val, 0);
  }
  return val;
}

// Rounds to thirteen positions but yields only hands 0 to 11: 0.25 gives 3, while 1.0 gives 12,
// which folds back to 6, the same hand as 0.5.
int SpinListener::hand_of(double val) {
  const int n = int(std::floor(12.0 * val + 0.5));
  return n < 12 ? n : n - 6;
}

double SpinListener::change_num_val(double val, int priority) {
  rezi::NumValListenerInterface::change_num_val(val, priority);
  auto* spin = dynamic_cast<direzi::Spin*>(use_ci());
  if (_gui_ptr == nullptr || spin == nullptr) return val;
  const int first = _gui_ptr->get_pic_index("sp_04_hnd_00");
  // The table's lookup logs and answers an empty picture outside the hands' run.
  _shown_pic_index = first + hand_of(val);
  const direzi::Picture& pic = _gui_ptr->get_pic(long(_shown_pic_index));
  // Both states take the same picture, so pressing the centre does not change the hand shown.
  spin->set_button_center_pic_up(pic);
  spin->set_button_center_pic_down(pic);
  return val;
}
