#include "gaspwell/CombStage.h"

#include "gaspwell/StageClamp.h"

namespace {

constexpr int LFO_INDEX_OFFSET = 100;

template <class P>
rezi::PluginInternal::ParamSPtr make_named(P*& ptr, double val, const char* name) {
  ptr = new P;
  rezi::PluginInternal::ParamSPtr sp(ptr);
  ptr->init(val, 0, name);
  return sp;
}

}  // namespace

int CombStage::init(rezi::PluginInternal& plugin) {
  _mode_ptr = new ParamCombMode;
  rezi::PluginInternal::ParamSPtr mode_sp(_mode_ptr);
  _mode_ptr->init(0, 0);
  _polar_ptr = new ParamCombPolarity;
  rezi::PluginInternal::ParamSPtr polar_sp(_polar_ptr);
  _polar_ptr->init(0, 0);
  ParamFreq* f = nullptr;
  ParamPercent* p = nullptr;
  plugin.register_param(mode_sp, -1);
  _freq.init(make_named(f, 440, "Comb"), plugin, LFO_INDEX_OFFSET);
  plugin.register_param(polar_sp, -1);
  _fdbk_amnt.init(make_named(p, 0.5, "Fdbk Amount"), plugin, LFO_INDEX_OFFSET);
  _filt_freq.init(make_named(f, 1000, "Fdbk Filt"), plugin, LFO_INDEX_OFFSET);
  _filt_reso.init(make_named(p, 0, "Fdbk Filt Reso"), plugin, LFO_INDEX_OFFSET);
  _filt_amnt.init(make_named(p, 1, "Fdbk Filt Amnt"), plugin, LFO_INDEX_OFFSET);
  _mode_ptr->set_notified(&_flag);
  _polar_ptr->set_notified(&_flag);
  for (rezi::NotifierInterface* n :
       {static_cast<rezi::NotifierInterface*>(&_freq), static_cast<rezi::NotifierInterface*>(&_fdbk_amnt),
        static_cast<rezi::NotifierInterface*>(&_filt_freq), static_cast<rezi::NotifierInterface*>(&_filt_reso),
        static_cast<rezi::NotifierInterface*>(&_filt_amnt)}) {
    n->set_notified(&_flag);
  }
  _freq.set_wake(&_flag);
  _fdbk_amnt.set_wake(&_flag);
  _filt_freq.set_wake(&_flag);
  _filt_reso.set_wake(&_flag);
  _filt_amnt.set_wake(&_flag);
  _freq.set_inertia_time(0.05f);
  return 0;
}

void CombStage::set_sample_freq(float fs) {
  _still = Still_NONE;
  _sample_freq = fs;
  _freq.set_sample_freq(fs);
  _fdbk_amnt.set_sample_freq(fs);
  _filt_freq.set_sample_freq(fs);
  _filt_reso.set_sample_freq(fs);
  _filt_amnt.set_sample_freq(fs);
}

void CombStage::clear_buffers() {
  _still = Still_NONE;
  _freq.clear_buffers();
  _fdbk_amnt.clear_buffers();
  _filt_freq.clear_buffers();
  _filt_reso.clear_buffers();
  _filt_amnt.clear_buffers();
}

void CombStage::set_default_state() {
  _mode_ptr->set_val(0);
  _freq.set_default_state(440);
  _polar_ptr->set_val(0);
  _fdbk_amnt.set_default_state(0.5);
  _filt_freq.set_default_state(1000);
  _filt_reso.set_default_state(0);
  _filt_amnt.set_default_state(1);
}

void CombStage::tick_swinging_filt(long nbr_spl, bool periodic) {
  // The quick tick where it runs (a running LFO's usual step), which tells of a change and
  // leaves the LFO running, as the usual tick would; else the general road, which the state
  // sends here again where it finds it so.
  if (!quick_tick(_filt_freq, nbr_spl, periodic, Still_SWING_FILT_PERIODIC)) {
    tick_moving(nbr_spl);
    return;
  }
  _core.set_fdbk_filt_freq(clamp_nan_hi(_filt_freq.get_val(), ParamFreq::MIN_FREQ, ParamFreq::MAX_FREQ));
}

void CombStage::tick_moving(long nbr_spl) {
  const bool raised = _flag();
  if (raised) _flag.reset();
  // Each tick tells whether it moved its value (an LFO or smoother step), without raising the
  // flag for it. Each parameter's notices and phases asked for raise the flag: without it,
  // nothing is pending and the ticks do not look (a moving comb's usual sub-block).
  const bool moved_freq = _freq.tick_quiet_heard(nbr_spl, raised);
  const bool moved_amnt = _fdbk_amnt.tick_quiet_heard(nbr_spl, raised);
  const bool moved_filt_freq = _filt_freq.tick_quiet_heard(nbr_spl, raised);
  const bool moved_filt_reso = _filt_reso.tick_quiet_heard(nbr_spl, raised);
  const bool moved_filt_amnt = _filt_amnt.tick_quiet_heard(nbr_spl, raised);
  const bool moved = moved_freq || moved_amnt || moved_filt_freq || moved_filt_reso || moved_filt_amnt;
  // Pushed or pushed below.
  if (!(_fdbk_amnt.is_resting() && _filt_reso.is_resting() && _filt_amnt.is_resting())) {
    _still = Still_NONE;
  } else if (_filt_freq.is_resting()) {
    _still = _freq.is_resting() ? Still_ALL : Still_SWING;
  } else {
    _still = _freq.is_resting() ? Still_SWING_FILT : Still_NONE;
  }
  // Every change of a value handed on from outside (a parameter set) raises the flag, and the
  // ticks tell of their own steps: the core already holds the values of a sub-block that finds
  // the flag clear before and after the ticks and no tick moved. A flag raised while the ticks
  // ran stays up: the next sub-block hands the values on again (the core's setters leave what
  // stands) and looks for anything that came meanwhile.
  const bool told = raised || _flag();
  if (_pushed && !told && !moved) return;
  // Beside the ticks' steps, the values change by notices alone, which raise the flag: a
  // sub-block whose ticks moved with the flag down before and after them finds the core holding
  // the mode, the polarity and every value whose tick did not move. Any other hands on all.
  const bool every = told || !_pushed;
  _pushed = true;
  if (every) {
    // The choices' values mostly stand while another moves: their rounding is kept.
    const double mode_val = _mode_ptr->get_val();
    if (!(mode_val == _mode_val)) {
      _mode_val = mode_val;
      const int mode = round_index(mode_val);
      _mode = CombMode(mode < 0 ? 0 : (mode > 2 ? 2 : mode));
    }
    const double polar_val = _polar_ptr->get_val();
    if (!(polar_val == _polar_val)) {
      _polar_val = polar_val;
      _polar = (round_index(polar_val) == 1);
    }
    _core.set_comb_mode(_mode);
  }
  if (every || moved_freq) _core.set_comb_freq(float(_freq.use_main().get_val()), float(_freq.get_offset()));
  if (every) _core.set_fdbk_polar(_polar);
  if (every || moved_amnt) _core.set_fdbk_amnt(clamp_nan_hi(_fdbk_amnt.get_val(), 0, 1));
  if (every || moved_filt_freq) {
    _core.set_fdbk_filt_freq(clamp_nan_hi(_filt_freq.get_val(), ParamFreq::MIN_FREQ, ParamFreq::MAX_FREQ));
  }
  if (every || moved_filt_reso) _core.set_fdbk_filt_reso(clamp_nan_hi(_filt_reso.get_val(), 0, 1));
  if (every || moved_filt_amnt) _core.set_fdbk_filt_amnt(clamp_nan_hi(_filt_amnt.get_val(), 0, 1));
}
