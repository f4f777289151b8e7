/*
 * Builds the parameter and LED managers, gives both one shared due flag and ticks them when it is
 * raised. They exist between init_tess and restore_tess; outside that span the forwarding calls do
 * nothing.
 */
#include "rezi/TessDspPart.h"

namespace rezi {

void TessDspPart::init_tess(TessAlgoMgrMultiInterface& mgr, int default_octave, bool loop_flag) {
  try {
    _param_mgr = std::make_unique<TessParamMgr>(mgr);
    _led_mgr = std::make_unique<LedMgr>();
    _led_mgr->set_due_flag(&_tess_due);
    _param_mgr->set_due_flag(&_tess_due);
    _led_mgr->init();
    _param_mgr->init(*this, use_hp_dsp_mgr(), default_octave, loop_flag);
    // The LED manager's init posts key 0 without raising the flag, so it is raised here.
    _tess_due.store(true, std::memory_order_release);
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

void TessDspPart::tick_due(std::atomic<bool>& due, TessParamMgr* param_mgr, LedMgr* led_mgr, int nbr_spl) {
  // Taken before the managers look: a change made meanwhile raises it again for the next tick.
  due.exchange(false, std::memory_order_acquire);
  // Parameters go first, so an LED reset posted by a mode change is taken in this same tick.
  if (param_mgr != nullptr) param_mgr->tick();
  if (led_mgr != nullptr) {
    led_mgr->tick(nbr_spl);
    if (led_mgr->has_tick_work()) due.store(true, std::memory_order_relaxed);
  }
}

void TessDspPart::update_tempo_tess() {
  if (_param_mgr) _param_mgr->update_time();
}

void TessDspPart::set_sample_freq_tess(float fs) {
  if (_led_mgr) _led_mgr->set_sample_freq(fs);
}

}  // namespace rezi
