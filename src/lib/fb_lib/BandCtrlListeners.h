#pragma once
// Parameter listeners of the effect band's filter-type control, distortion-level knob and
// cutoff knobs: besides the usual listener work they grey the band's knobs that have no effect,
// or give a cutoff knob one notch per MIDI note while frequencies are shown as notes.

#include "rezi/FreqUnit.h"
#include "rezi/MainParamMgrBase.h"

#include <vector>

namespace fb_lib {

class FilterTypeCtrl;
class GuiBandCtrlMgr;

class FilterTypeListener : public rezi::MainParamCtrlListener {
public:
  // Types without resonance, and the notch types, which have no fatness.
  static bool is_res_off(int type) { return type == 3 || type == 10 || type == 29; }
  static bool is_fat_off(int type) { return type == 24 || type == 25; }

  void init(FilterTypeCtrl& filt_type_ctrl, GuiBandCtrlMgr& band_ctrl_mgr);

  double change_num_val(double val, int priority) override;
  double change_num_val_auto(double val, int priority) override;
  double change_num_val_user(double val, int priority) override;

  void update_pot(double val);
  void update_res_pot(int type);
  void update_fat_pot(int type);

private:
  FilterTypeCtrl* _filt_type_ctrl = nullptr;
  GuiBandCtrlMgr* _band_ctrl_mgr_ptr = nullptr;
  bool _res_off_flag = false;
  bool _fat_off_flag = false;
};

class DistoLvlListener : public rezi::MainParamCtrlListener {
public:
  // Off up to the single-precision 0.005 (0.004999999888...), compared in double precision.
  static constexpr double OFF_MAX = double(0.005f);

  void init(GuiBandCtrlMgr& band_ctrl_mgr) { _band_ctrl_mgr_ptr = &band_ctrl_mgr; }

  double change_num_val(double val, int priority) override;

private:
  GuiBandCtrlMgr* _band_ctrl_mgr_ptr = nullptr;
  bool _dist_off_flag = false;
};

class CutoffCtrlListener : public virtual rezi::MainParamCtrlListener {
public:
  double change_num_val(double val, int priority) override { return MainParamCtrlListener::change_num_val(val, priority); }

  // A change of unit kind stops a drag, puts the note notches on the knob (notes) or takes them
  // off (Hertz), shows the parameter again and rewrites the unit text.
  void set_freq_unit(const rezi::FreqUnit& unit);
  // The two ends of the knob's travel and a notch for every whole MIDI note between them.
  void build_notch_list();
  double freq_to_norm_pos(double freq) const;

  const rezi::FreqUnit& get_freq_unit() const { return _freq_unit; }
  const std::vector<double>& get_notch_list() const { return _notch_list; }

private:
  rezi::FreqUnit _freq_unit;
  std::vector<double> _notch_list;
};

}  // namespace fb_lib
