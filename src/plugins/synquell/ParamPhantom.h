#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "dsp/AdsrLin.h"
#include "dsp/FastExp2.h"
#include "dsp/LfoModule.h"
#include "dsp/ParamInertia.h"
#include "rezi/LfoParamBase.h"
#include "rezi/NormalizedParamInterface.h"

class FullFbtParamBase;

namespace dsp {
class AdsrRC;
}

namespace rezi {
class MidiModParam;
class TimeUnit;
}  // namespace rezi

// One voice's copy of a modulated parameter (its master): the base value comes from the
// master's main parameter through an inertia of its own, the LFO, envelope and MIDI settings
// are read from the master's setting parameters for the voice's note, and the voice runs its
// own LFO (unless it follows the master's) and its own envelope, started by its own note.
//
// Everything runs on the audio thread except construction and binding. The master, the time
// unit and the notifier target are bound before any other call.
class ParamPhantomBase : public rezi::TempoParamBase, public rezi::LfoParamBase, public rezi::NotifierInterface {
public:
  ParamPhantomBase() = default;
  ~ParamPhantomBase() override = default;
  ParamPhantomBase(const ParamPhantomBase&) = delete;
  ParamPhantomBase& operator=(const ParamPhantomBase&) = delete;

  // Throws when the master does not suit the kind (std::bad_cast), so that nothing is checked
  // on the audio thread.
  void set_master_param(FullFbtParamBase& master, rezi::TimeUnit& time_unit);
  void set_sample_freq(float fs);
  void set_inertia_time(float t) { _inertia.set_inertia_time(t); }
  // For an owner to which a notification of the value it has is no change: a refresh whose
  // base, LFO and envelope terms are, bit for bit, those of the last computation, with nothing
  // else pending, neither computes the value again nor notifies (a held envelope).
  void set_still_skip(bool skip_flag) { _still_skip = skip_flag; }

  // A note outside 0..127 (or -1, no particular key) is refused: nothing changes and the
  // answer is false.
  bool note_on(int note, float velo);
  void note_off() { _env.note_off(); }
  void tick(long nbr_spl) {
    if (is_idle()) return;
    tick_full(nbr_spl);
  }
  void kill_ramps();
  void clear_buffers();
  void update_lfo();
  virtual void update_adsr();

  void update_time() override;
  void set_phase(float phase) override;
  float get_cur_phase() const override { return float(_lfo.get_phase()); }

  double get_real_val() const { return _val; }
  int get_note() const { return _note; }
  bool is_lfo_following_master() const { return _lfo_follow_flag; }
  bool is_lfo_active() const { return _idle.lfo_active; }
  bool is_env_active() const { return _idle.env_active; }
  const dsp::LfoModule& use_lfo() const { return _lfo; }
  const dsp::AdsrLin& use_env() const { return _env; }

protected:
  virtual void set_master_param_post() = 0;
  // The value from the normalised base, the LFO term (before depth) and the envelope term
  // (before amount).
  virtual double compute_val(float base, float lfo, float env) = 0;

  // The sum of the modulation terms, each with its depth or amount, in normalised units.
  float mod_sum(float lfo, float env) const { return (lfo * _lfo_depth + env * _env_amount) + _midi_mod; }

  FullFbtParamBase* _master_ptr = nullptr;
  rezi::TimeUnit* _time_unit_ptr = nullptr;
  dsp::AdsrLin _env;
  dsp::LfoModule _lfo;
  dsp::ParamInertia _inertia;
  float _lfo_polarity = 1;
  float _lfo_depth = 0;
  float _env_amount = 0;
  float _midi_mod = 0;
  float _velo = 1;
  float _velo_sens = 0;
  int _note = -1;
  double _val = 0;
  // The flags is_idle() asks about, side by side so that it reads them as one word.
  struct IdleFlags {
    bool seen_valid = false;  // _seen_change holds the master's change count at the last full tick
    bool update = true;       // a recomputation pending
    bool lfo_active = false;
    bool env_active = false;
    bool gliding = false;     // _inertia._step != 0, set wherever the inertia may start or stop
    bool lfo_depth = false;   // _lfo_depth > 0, set where the depth is
    bool pad_1 = false;
    bool pad_2 = false;
  };
  static_assert(sizeof(IdleFlags) == 8);
  alignas(8) IdleFlags _idle;
  // The master's change count at the last full tick; a tick with the same count and nothing
  // of the copy's own moving (inertia, envelope, LFO, a pending recomputation) changes nothing.
  const std::atomic<std::uint32_t>* _master_change_ptr = nullptr;
  std::uint32_t _seen_change = 0;
  bool _lfo_follow_flag = true;
  float _lfo_restart_phase = 0;
  // The terms of the last computation of _val (_last_valid: there was one since the binding).
  bool _still_skip = false;
  bool _last_valid = false;
  std::uint32_t _last_base = 0;
  std::uint32_t _last_lfo = 0;
  std::uint32_t _last_env = 0;

  double to_seconds(double beats) const;

private:
  bool is_idle() const {
    // Seen, nothing pending, no LFO, no envelope, no glide, no LFO depth: one comparison of the
    // flags.
    constexpr IdleFlags QUIET = {true, false, false, false, false, false, false, false};
    std::uint64_t flags;
    std::uint64_t quiet;
    std::memcpy(&flags, &_idle, sizeof(flags));
    std::memcpy(&quiet, &QUIET, sizeof(quiet));
    return flags == quiet && _master_change_ptr->load(std::memory_order_acquire) == _seen_change;
  }
  void tick_full(long nbr_spl);
  void refresh();
};

// Ticks the copies in the order given, each call written out, so that each reaches its copy
// without a load through an array of pointers (the voices tick twenty-eight copies a block).
template <class... P>
inline void tick_phantoms(long nbr_spl, P&... p) {
  (p.tick(nbr_spl), ...);
}

// A copy whose value stays within the main parameter's real range.
class ParamPhantomRanged : public ParamPhantomBase {
protected:
  void set_master_param_post() override;
  double clamp_to_range(double v) const { return v < _min_val ? _min_val : (v > _max_val ? _max_val : v); }

private:
  double _min_val = 0;
  double _max_val = 0;
};

// Base + (A/B) x modulation, in real units.
template <int A, int B>
class ParamPhantomAdditive : public ParamPhantomRanged {
protected:
  double compute_val(float base, float lfo, float env) override;
};

// Base x 2^((A/B) x modulation).
template <int A, int B>
class ParamPhantomMulExp : public ParamPhantomRanged {
protected:
  double compute_val(float base, float lfo, float env) override;
};

// The voice amplifier's gain: modulated exponentially by LFO and MIDI only; its envelope
// settings drive the voice's amplitude envelope.
class ParamPhantomVca : public ParamPhantomBase {
public:
  void set_env(dsp::AdsrRC& env) { _amp_env_ptr = &env; }
  double get_amount() const { return _velo_amount; }
  void update_adsr() override;

protected:
  void set_master_param_post() override {}
  double compute_val(float base, float lfo, float env) override;

private:
  double _velo_amount = 0;
  dsp::AdsrRC* _amp_env_ptr = nullptr;
};

// The oscillators' sync speed, with depths on the sync speed's own curve.
class ParamPhantomSyncSpd : public ParamPhantomBase {
protected:
  // Needs a MIDI-modulated main parameter.
  void set_master_param_post() override;
  double compute_val(float base, float lfo, float env) override;

private:
  rezi::MidiModParam* _midi_param_ptr = nullptr;
};

extern template class ParamPhantomAdditive<1, 1>;
extern template class ParamPhantomAdditive<50, 1>;
extern template class ParamPhantomMulExp<2, 1>;
extern template class ParamPhantomMulExp<100, 12>;
