#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "dsp/AdsrLin.h"
#include "rezi/ModDest.h"
#include "rezi/ModDestContainerInterface.h"
#include "rezi/ModWrapperBase.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/ParamAdsr.h"

namespace rezi {

class PluginInternal;

// A note-triggered, tempo-based linear envelope as a modulation source. It creates and
// registers its user parameters, listens to note triggers on its trigger destination
// (a value above 0 starts the envelope with that velocity, one below -0.5 releases it) and
// gives, once per sub-block, the envelope value, the amount and their product.
class AdsrModWrapper : public TempoParamBase,
                       public NotifierInterface,
                       public NotifiedInterface,
                       public ModWrapperBase,
                       public ModDestContainerInterface {
public:
  using TimeParamAtk = ParamAdsrAtk<TimeUnit::UnitType_BEAT>;
  using TimeParamDcy = ParamAdsrDcy<TimeUnit::UnitType_BEAT>;
  using TimeParamSusTime = ParamAdsrSusTime<TimeUnit::UnitType_BEAT>;
  using TimeParamRls = ParamAdsrRls<TimeUnit::UnitType_BEAT>;

  AdsrModWrapper();
  ~AdsrModWrapper() override = default;

  void init(const std::string& base_name, PluginInternal& plugin, int index, bool velo_flag);
  void set_name(const std::string& base_name);
  void set_default_state();
  void set_poly_mode(bool poly_flag);

  void update_time() override;
  int get_nbr_dest() const override { return 1; }
  const ModDest& use_dest(int /*index*/) const override { return _trig_dest; }
  ModDest& use_dest(int /*index*/) override { return _trig_dest; }
  void notify(NotifierInterface& source) override;
  void mod_value_changed(ModDest* dest_ptr) override;
  void dest_connection_changed(ModDest* /*dest_ptr*/) override {}

  dsp::AdsrLin& use_env() { return _env; }
  bool is_active() const { return _active_flag; }
  // A tick would change nothing: no change or trigger pending, the envelope off and its
  // output and destination at rest, no probe.
  bool is_idle() const { return get_pending_word() == 0 && is_state_quiet(); }
  // The part of is_idle() that other threads and the trigger's channel change, in one word
  // that is 0 when nothing is pending (read without a branch per term).
  std::uintptr_t get_pending_word() const {
    return std::uintptr_t(_param_changed_flag.load(std::memory_order_relaxed))
           | std::uintptr_t(_trig_changed_flag.load(std::memory_order_relaxed)) | std::uintptr_t(_trig_dest.is_active())
           | reinterpret_cast<std::uintptr_t>(use_probe());
  }
  // The part that only a tick raises.
  bool is_state_quiet() const { return !_active_flag && _val == 0.0f && _mod_val == 0.0f; }

  ParamAdsrAmt* _amt_ptr = nullptr;
  TimeParamAtk* _atk_ptr = nullptr;
  TimeParamDcy* _dcy_ptr = nullptr;
  TimeParamSusTime* _sus_time_ptr = nullptr;
  ParamAdsrSusLvl* _sus_lvl_ptr = nullptr;
  TimeParamRls* _rls_ptr = nullptr;
  ParamAdsrVelo* _velo_ptr = nullptr;

protected:
  void do_tick(int nbr_spl, float& val, float& amount) override;

private:

  ModDest _trig_dest;
  TimeUnit* _time_unit_ptr = nullptr;
  dsp::AdsrLin _env;
  bool _active_flag = false;
  float _velo = 0.0f;
  float _velo_sens = 1.0f;
  // Raised by parameter changes (any thread) and by triggers, taken by do_tick.
  std::atomic<bool> _param_changed_flag{true};
  std::atomic<bool> _trig_changed_flag{true};
};

}  // namespace rezi
