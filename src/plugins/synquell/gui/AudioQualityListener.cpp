/*
 * Reads the current factor back from the DSP at each click, so the check mark follows the DSP and
 * not a state kept here.
 */
#include <AudioQualityListener.h>

#include "direzi/MenuItem.h"
#include "synquell/FBTessalyDsp.h"

int AudioQualityListener::do_act() {
  if (_dsp_ptr == nullptr) return 0;
  const bool high = _dsp_ptr->get_ovrspl() <= 1;
  _dsp_ptr->set_ovrspl(high ? 2 : 1);
  if (direzi::MenuItem* item = use_item()) item->set_check(high);
  return 0;
}
