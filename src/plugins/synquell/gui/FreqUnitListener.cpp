#include <FreqUnitListener.h>

#include <FBTessalyGui.h>
#include "direzi/ControlInterface.h"
#include "rezi/FreqUnit.h"

void FreqUnitListener::update_value() {
  if (_gui_ptr == nullptr || use_ci() == nullptr) {
    return;
  }
  const bool notes = _gui_ptr->get_freq_unit().get_unit() != rezi::FreqUnit::Unit_HZ;
  use_ci()->set_val_auto(notes ? 1.0 : 0.0, 255);
}

double FreqUnitListener::change_num_val_user(double val, int) {
  if (_gui_ptr != nullptr) {
    rezi::FreqUnit unit = _gui_ptr->get_freq_unit();
    unit.set_unit(val < 0.5 ? rezi::FreqUnit::Unit_HZ : rezi::FreqUnit::Unit_NOTE);
    _gui_ptr->change_freq_unit(unit);
  }
  return val;
}
