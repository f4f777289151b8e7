// What both editions' master sections do alike: the bands' shown flags and the split values
// re-sent each time the editor opens.
#include <GuiMaster.h>

bool GuiMaster::is_shown(int band) const { return band >= 0 && band < NBR_BANDS && _band_shown[band]; }

void GuiMaster::open() {
  for (int s = 0; s < NBR_SPLITS; ++s) {
    const float v = float(_split[s].get_val());
    _split_listener[s]->change_num_val_user(v, 1);
  }
}
