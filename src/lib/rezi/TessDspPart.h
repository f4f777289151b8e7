#pragma once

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
  void tick_tess(int nbr_spl) {
    if (_param_mgr) _param_mgr->tick();
    if (_led_mgr) _led_mgr->tick(nbr_spl);
  }
  void update_tempo_tess();
  void set_sample_freq_tess(float fs);

  TessLedMgrInterface* use_led_mgr() { return _led_mgr.get(); }
  const TessLedMgrInterface* use_led_mgr() const { return _led_mgr.get(); }
  TessLedMgrDspInterface* use_led_mgr_dsp() { return _led_mgr.get(); }
  TessParamMgr* use_tess_param_mgr() { return _param_mgr.get(); }

private:
  std::unique_ptr<TessParamMgr> _param_mgr;
  std::unique_ptr<LedMgr> _led_mgr;
};

}  // namespace rezi
