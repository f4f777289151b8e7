#include "rezi/TessDspPart.h"

namespace rezi {

void TessDspPart::init_tess(TessAlgoMgrMultiInterface& mgr, int default_octave, bool loop_flag) {
  try {
    _param_mgr = std::make_unique<TessParamMgr>(mgr);
    _led_mgr = std::make_unique<LedMgr>();
    _led_mgr->init();
    _param_mgr->init(*this, use_hp_dsp_mgr(), default_octave, loop_flag);
  } catch (...) {
    _led_mgr.reset();
    _param_mgr.reset();
    throw;
  }
}

void TessDspPart::restore_tess() {
  if (_param_mgr) _param_mgr->restore();
  if (_led_mgr) _led_mgr->restore();
  _led_mgr.reset();
  _param_mgr.reset();
}

void TessDspPart::update_tempo_tess() {
  if (_param_mgr) _param_mgr->update_time();
}

void TessDspPart::set_sample_freq_tess(float fs) {
  if (_led_mgr) _led_mgr->set_sample_freq(fs);
}

}  // namespace rezi
