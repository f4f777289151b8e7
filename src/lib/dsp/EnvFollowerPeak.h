/*
 * Declares a follower whose times are in seconds and whose hold runs in whole samples; the
 * constructor derives the coefficients and hold length from the defaults below.
 */
#pragma once
// Per-sample peak follower with attack, hold and release.

#include <cstdint>

namespace dsp {

class EnvFollowerPeak {
public:
  EnvFollowerPeak();

  void set_sample_freq(float fs);
  void set_attack_time(float t);
  void set_hold_time(float t);
  void set_release_time(float t);
  void update_param();

  // nbr_spl >= 1 for the three block operations.
  void process_block(float* dst, const float* src, long nbr_spl);
  float analyse_block(const float* src, long nbr_spl);
  void constant_block(float val, long nbr_spl);

  void clear_buffers();
  bool check_denormal() const;
  void clear_denormal();

  float get_level() const { return _level; }
  std::int64_t get_hold_len() const { return _hold_len; }
  std::int64_t get_hold_cnt() const { return _hold_cnt; }

private:
  // Defined inline in the .cpp, so only code there can call it.
  inline void step(float x);

  float _sample_freq = 44100.0f;
  float _attack_time = 0.005f;
  float _hold_time = 0.02f;
  float _release_time = 0.25f;
  float _level = 0.0f;
  float _attack_coef = 0.0f;
  float _release_coef = 0.0f;
  // In samples: 0.02 s at 44100 Hz gives 882. The count runs down from this length on falls.
  std::int64_t _hold_len = 0;
  std::int64_t _hold_cnt = 0;
};

}  // namespace dsp
