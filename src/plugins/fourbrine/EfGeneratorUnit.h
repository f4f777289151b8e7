#pragma once
// The envelope-follower generator of a modulation block: it publishes the RMS envelope of the
// watched signal, or, when the block watches MIDI, the pitch or velocity of the current note
// glided over the attack time. Its attack, hold and release are block parameters in beats,
// converted with the plug-in's time unit, so they follow the tempo.
//
// Audio thread only, except notify and update_time (any thread: raise a flag).

#include <atomic>

#include "dsp/EnvFollowerRms.h"
#include "dsp/ParamInertia.h"
#include "fourbrine/ModGeneratorBase.h"
#include "fourbrine/ParamBlock.h"
#include "rezi/ModChannel.h"
#include "rezi/ModDest.h"
#include "rezi/NotificationFlag.h"

namespace rezi {
class PluginInternal;
class TimeUnit;
}  // namespace rezi

namespace fourbrine {

class EfGeneratorUnit : public rezi::NotifiedInterface, public ModGeneratorBase {
public:
  using TimeParamAtk = ParamBlockEfAtk<rezi::TimeUnit::UnitType_BEAT>;
  using TimeParamHold = ParamBlockEfHold<rezi::TimeUnit::UnitType_BEAT>;
  using TimeParamRls = ParamBlockEfDcy<rezi::TimeUnit::UnitType_BEAT>;
  static constexpr double DEF_ATK = 0;
  static constexpr double DEF_HOLD = 0.0625;
  static constexpr double DEF_RLS = 0.25;

  EfGeneratorUnit();
  ~EfGeneratorUnit() override = default;
  EfGeneratorUnit(const EfGeneratorUnit&) = delete;
  EfGeneratorUnit& operator=(const EfGeneratorUnit&) = delete;

  int init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr, int block);
  void notify(rezi::NotifierInterface& source) override;
  void update_time() {
    _param_changed_flag.store(true, std::memory_order_release);
    raise_stage();
  }
  void restore() {}
  void set_sample_freq(float fs);

  rezi::ModDest& use_midi_pitch_dest() { return _midi_pitch_dest; }
  const rezi::ModDest& use_midi_pitch_dest() const { return _midi_pitch_dest; }
  rezi::ModDest& use_midi_velocity_dest() { return _midi_velo_dest; }
  const rezi::ModDest& use_midi_velocity_dest() const { return _midi_velo_dest; }

  void set_cur_input(int input);
  void tick(long nbr_spl);
  void process_block(long nbr_spl);
  void process_block_audio(long nbr_spl);
  void process_block_midi(long nbr_spl);
  void clear_buffers();
  void set_default_state();
  void init_data();

  const dsp::EnvFollowerRms& use_follower() const { return _follower; }

private:
  void apply_times();
  void reset_glide();

  rezi::TimeUnit* _time_unit_ptr = nullptr;
  rezi::ModDest _midi_pitch_dest;
  rezi::ModDest _midi_velo_dest;
  std::atomic<bool> _param_changed_flag{false};
  TimeParamAtk* _atk_ptr = nullptr;
  TimeParamHold* _hold_ptr = nullptr;
  TimeParamRls* _rls_ptr = nullptr;
  rezi::ModDest* _midi_dest_ptr = nullptr;
  dsp::EnvFollowerRms _follower;
  dsp::ParamInertia _glide;
};

// The two calls of each sub-block, here so that the modulation stage's loop inlines them.
inline void EfGeneratorUnit::tick(long /*nbr_spl*/) {
  _pos = 0;
  if (rezi::take_raised(_param_changed_flag)) apply_times();
}

inline void EfGeneratorUnit::process_block(long nbr_spl) {
  if (_input < 0) {
    _rest = false;
    process_block_midi(nbr_spl);
    return;
  }
  // A channel nobody listens to takes the 0 of process_block_audio without the call.
  if (rezi::ModChannel* chn = _src.get_channel()) {
    if (!chn->get_status()) {
      // _pos stays at 0, where a tick would put it back.
      step_unheard([] {});
      return;
    }
    update_activity();
  }
  _rest = false;
  process_block_audio(nbr_spl);
}

}  // namespace fourbrine
