// What both editions' master sections do alike: the controls by parameter index, the binding of
// the global parameters and the split listeners, the bands' shown flags and the split values
// re-sent each time the editor opens.
#include <ClawmereGui.h>
#include <GuiMaster.h>

bool GuiMaster::is_shown(int band) const { return band >= 0 && band < NBR_BANDS && _band_shown[band]; }

void GuiMaster::open() {
  for (int s = 0; s < NBR_SPLITS; ++s) {
    const float v = float(_split[s].get_val());
    _split_listener[s]->change_num_val_user(v, 1);
  }
}

direzi::ControlInterface& GuiMaster::use_ctrl(int index) {
  switch (index) {
    case 0: return _stereo_boost;
    case 1: return _oversampling;
    case 2: return _tone_freq;
    case 3: return _tone_shape;
    case 4: return _stereo_phase;
    case 5: return _fdbk_amnt;
    case 6: return _fdbk_freq;
    case 7: return _master_vol;
    case 8: return _reserved;
    default: break;
  }
  if (index < BAND_BASE) return _split[index - SPLIT_BASE];
  const int b = (index - BAND_BASE) / BAND_STRIDE, k = (index - BAND_BASE) % BAND_STRIDE;
  switch (k) {
    case 0: return _character[b];
    case 1: return _intensity[b];
    case 2: return _dist_amnt[b];
    case 3: return _dist_type[b];
    case 4: return _volume[b];
    case 5: return _solo[b];
    default: return _band_reserved[b];
  }
}

void GuiMaster::bind(int index, direzi::ControlInterface& ctrl) {
  ctrl.set_listener(_listener[index].get());
  use_gui()->set_main_mgr(_mgr[index], _listener[index], index);
}

// Parameters 0 to 8 and the three splits, whose listeners know each other and this section.
void GuiMaster::bind_global() {
  for (int i = 0; i < SPLIT_BASE; ++i) bind(i, use_ctrl(i));
  for (int s = 0; s < NBR_SPLITS; ++s) {
    bind(SPLIT_BASE + s, _split[s]);
    BandSpltListener& l = *_split_listener[s];
    l.set_index(s);
    for (int j = 0; j < NBR_SPLITS; ++j) l.set_list_ptr(j, _split_listener[j]);
    l.set_gui_master_ptr(*this);
  }
}
