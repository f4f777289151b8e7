/*
 * Advances a held peak level by one block per call, using the exponential that many single-sample
 * steps would compound to. A rise attacks over the whole block and re-arms the hold; otherwise the
 * hold is spent first and just the samples beyond it release.
 */
#include "dsp/EnvFollowerPeakBlock.h"

#include "dsp/FloatBits.h"

#include <cmath>

namespace dsp {

void EnvFollowerPeakBlock::set_sample_freq(float fs) {
  _sample_freq = fs;
  _sample_period = 1.0f / fs;
  update_param();
}

void EnvFollowerPeakBlock::set_hold_time(float t) {
  _hold_time = t;
  update_param();
}

void EnvFollowerPeakBlock::update_param() {
  _hold_len = round_half_up(double(_hold_time) * double(_sample_freq));
}

float EnvFollowerPeakBlock::process_block(float blk_level, long nbr_spl) {
  const float d = blk_level - _level;
  if (d > 0.0f) {
    // A time shorter than one sample, zero included, jumps to the block level, which keeps zero
    // out of the division below.
    if (_sample_period > _attack_time) {
      _level = blk_level;
    } else {
      _level = _level + (1.0f - std::exp(-float(nbr_spl) / (_attack_time * _sample_freq))) * d;
    }
    _hold_cnt = _hold_len;
    return _level;
  }

  std::int64_t rel_len = nbr_spl;
  if (_hold_cnt > 0) {
    if (_hold_cnt >= nbr_spl) {
      _hold_cnt -= nbr_spl;
      if (_hold_cnt > 0) {
        return _level;
      }
      rel_len = 0;
    } else {
      // The hold ends inside the block: with 100 samples left and a block of 256, the release
      // covers 156.
      rel_len = nbr_spl - _hold_cnt;
      _hold_cnt = 0;
    }
  }

  if (_sample_period > _release_time) {
    _level = blk_level;
  } else {
    _level = _level + (1.0f - std::exp(-float(rel_len) / (_release_time * _sample_freq))) * d;
  }
  return _level;
}

float EnvFollowerPeakBlock::process_block(const float* buf, long nbr_spl) {
  float peak = 0.0f;
  for (long i = 0; i < nbr_spl; ++i) {
    const float a = std::fabs(buf[i]);
    if (a > peak) {
      peak = a;
    }
  }
  return process_block(peak, nbr_spl);
}

void EnvFollowerPeakBlock::clear_buffers() {
  _level = 0.0f;
  _hold_cnt = _hold_len;
}

}  // namespace dsp
