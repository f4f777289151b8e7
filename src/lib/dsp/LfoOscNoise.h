#pragma once

#include <cstdint>

#include "dsp/LfoOscPeriodic.h"

namespace dsp {

// White noise: one new value in [-1, 1) per tick, whatever its length.
class LfoOscNoiseWhite : public LfoOscPhaseBase {
public:
  LfoOscNoiseWhite();

protected:
  void do_tick(long nbr_spl) override;
  float do_get_val() const override { return _val; }
  void do_clear_buffers() override;

private:
  std::int64_t _rnd_state;
  float _val = 0;
};

// Random draws every 256 samples, low-passed at 1 / period: the state shared by the brown
// and the red noise.
class LfoOscNoiseLowPass : public LfoOscPhaseBase {
protected:
  LfoOscNoiseLowPass();

  void do_set_sample_freq(float fs) override;
  void do_set_period(float per) override;

  // Advances the phase and the sub-rate counter; step(x) takes each new scaled draw.
  template <class S>
  void tick_draws(long nbr_spl, S step);
  void restart_draws();

  std::int64_t _rnd_state;
  float _noise_scale = 0;
  float _lpf_coef = 0;
  std::int64_t _spl_count = 0;
};

// Random draws every 256 samples through one low-pass stage with its cut-off at 1 / period.
class LfoOscNoiseBrown : public LfoOscNoiseLowPass {
protected:
  void do_tick(long nbr_spl) override;
  float do_get_val() const override { return _val; }
  void do_clear_buffers() override;

private:
  float _val = 0;
};

// As the brown noise, through two low-pass stages.
class LfoOscNoiseRed : public LfoOscNoiseLowPass {
public:
  LfoOscNoiseRed();

protected:
  void do_tick(long nbr_spl) override;
  float do_get_val() const override { return _val; }
  void do_clear_buffers() override;

private:
  float _val_1 = 0;
  float _val = 0;
};

// A sine whose phase is pushed around by random events after calm spells of 2/3 period:
// a skip (the phase runs one whole cycle ahead or behind and lands where it was) or a bump
// (the phase bends out and back).
class LfoOscChaosin : public LfoOscPhaseBase {
public:
  LfoOscChaosin();

protected:
  void do_set_sample_freq(float fs) override;
  void do_set_period(float per) override;
  void do_tick(long nbr_spl) override;
  float do_get_val() const override;
  void do_clear_buffers() override;

private:
  void update_wait();
  void start_event();

  std::int64_t _wait_len = 256;
  std::int64_t _wait_pos = 0;
  float _evt_pos = 0;
  float _evt_step = 0;
  float _phase_ofs = 0;
  float _bump_amp = 1.0f;
  std::int64_t _rnd_state;
  std::int32_t _evt_kind = 0;
  std::int32_t _evt_neg = 0;
  bool _evt_active = false;
};

}  // namespace dsp
