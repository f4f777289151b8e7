#pragma once
// Peak follower with attack, hold and release applied once per block to a block level.

#include <cstdint>

namespace dsp {

class EnvFollowerPeakBlock {
public:
  EnvFollowerPeakBlock() = default;

  void set_sample_freq(float fs);
  void set_hold_time(float t);
  void set_attack_time(float t) { _attack_time = t; }
  void set_release_time(float t) { _release_time = t; }
  void update_param();

  // Block level over a block of nbr_spl samples; returns the new level.
  float process_block(float blk_level, long nbr_spl);
  // Takes the block peak of buf first. nbr_spl >= 1.
  float process_block(const float* buf, long nbr_spl);

  void clear_buffers();

  float get_level() const { return _level; }
  std::int64_t get_hold_len() const { return _hold_len; }
  std::int64_t get_hold_cnt() const { return _hold_cnt; }

private:
  float _sample_freq = 44100.0f;
  float _attack_time = 0.0f;
  float _hold_time = 0.0f;
  float _release_time = 0.0f;
  float _sample_period = 1.0f / 44100.0f;
  float _level = 0.0f;
  std::int64_t _hold_len = 0;
  std::int64_t _hold_cnt = 0;
};

}  // namespace dsp
