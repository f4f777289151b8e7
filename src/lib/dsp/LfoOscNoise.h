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

// Random draws every 256 samples through one low-pass stage with its cut-off at 1 / period.
class LfoOscNoiseBrown : public LfoOscPhaseBase {
public:
  LfoOscNoiseBrown();

protected:
  void do_set_sample_freq(float fs) override;
  void do_set_period(float per) override;
  void do_tick(long nbr_spl) override;
  float do_get_val() const override { return _val; }
  void do_clear_buffers() override;

private:
  std::int64_t _rnd_state;
  float _noise_scale = 0;
  float _val = 0;
  float _lpf_coef = 0;
  std::int64_t _spl_count = 0;
};

// As the brown noise, through two low-pass stages.
class LfoOscNoiseRed : public LfoOscPhaseBase {
public:
  LfoOscNoiseRed();

protected:
  void do_set_sample_freq(float fs) override;
  void do_set_period(float per) override;
  void do_tick(long nbr_spl) override;
  float do_get_val() const override { return _val; }
  void do_clear_buffers() override;

private:
  std::int64_t _rnd_state = 1;
  float _noise_scale = 0;
  float _val_1 = 0;
  float _val = 0;
  float _lpf_coef = 0;
  std::int64_t _spl_count = 0;
};

// A sine whose phase is pushed around by random events after calm spells of 2/3 period:
// a skip (the phase runs one whole cycle ahead or behind and lands where it was) or a bump
// (the phase bends out and back).
class LfoOscChaosin : public LfoOscInterface {
public:
  LfoOscChaosin();

protected:
  void do_set_sample_freq(float fs) override;
  void do_set_period(float per) override;
  void do_set_phase(double phase) override { _phase = phase; }
  void do_set_variation(int, float) override {}
  bool do_is_using_variation(int) const override { return false; }
  void do_tick(long nbr_spl) override;
  float do_get_val() const override;
  double do_get_phase() const override { return _phase; }
  void do_clear_buffers() override;

private:
  void update();
  void start_event();

  std::int64_t _wait_len = 256;
  std::int64_t _wait_pos = 0;
  float _evt_pos = 0;
  float _evt_step = 0;
  float _phase_ofs = 0;
  float _bump_amp = 1.0f;
  double _phase = 0;
  double _step = 1.0 / 44100;
  float _sample_freq = 44100;
  float _period = 1.0f;
  std::int64_t _rnd_state;
  std::int32_t _evt_kind = 0;
  std::int32_t _evt_neg = 0;
  bool _evt_active = false;
};

}  // namespace dsp
