#pragma once

#include <atomic>
#include <memory>

#include "rezi/HPMgr.h"
#include "rezi/PluginInternal.h"
#include "rezi/TessLedMgr.h"
#include "rezi/TessParamMgr.h"

namespace rezi {

class TessAlgoMgrMultiInterface;

// The mixin through which a product DSP carries the keyboard morph toolkit's parameter manager
// and key LEDs, and forwards its initialisation, ticks, tempo and sample-rate changes to them.
class TessDspPart : public virtual DspInterface, public virtual PluginInternal, public virtual HPDspPart {
public:
  using LedMgr = TessLedMgr<12>;

  ~TessDspPart() override = default;

  void init_tess(TessAlgoMgrMultiInterface& mgr, int default_octave, bool loop_flag);
  void restore_tess();
  // Every change the managers' tick must take (a parameter or the tempo, the LEDs' activation,
  // a post, a morph's start) raises one flag, and a tick that leaves the LEDs with work raises it
  // again: with the flag down, a tick is one test.
  void tick_tess(int nbr_spl) {
    if (_tess_due.load(std::memory_order_relaxed)) {
      tick_due(_tess_due, _param_mgr.get(), _led_mgr.get(), nbr_spl);
    }
  }
  // The managers' tick once due is found raised: lowers it, ticks the managers there are and
  // raises it again while the LEDs have work left.
  static void tick_due(std::atomic<bool>& due, TessParamMgr* param_mgr, LedMgr* led_mgr, int nbr_spl);
  void update_tempo_tess();
  void set_sample_freq_tess(float fs);

  TessLedMgrInterface* use_led_mgr() { return _led_mgr.get(); }
  const TessLedMgrInterface* use_led_mgr() const { return _led_mgr.get(); }
  TessLedMgrDspInterface* use_led_mgr_dsp() { return _led_mgr.get(); }
  TessParamMgr* use_tess_param_mgr() { return _param_mgr.get(); }

private:
  std::atomic<bool> _tess_due{false};
  std::unique_ptr<TessParamMgr> _param_mgr;
  std::unique_ptr<LedMgr> _led_mgr;
};

}  // namespace rezi
