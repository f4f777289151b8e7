/*
 * Each sample feeds a running sum and moves the output one step. When the segment is full, the
 * mean of that sum becomes the next segment's target.
 */
#include "grindace/DistoDspRandWalk.h"

#include "dsp/FastExp2.h"

#include <cmath>

void DistoDspRandWalk::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  _spl_per_walk = fs / _walk_freq;
}

float DistoDspRandWalk::do_process_sample_tube(float x) {
  const float a = Table::eval(x);
  ++_count;
  _sum += a;
  _val += _step;
  if (_count < _seg_len) {
    return _val;
  }
  const float mean = _sum / float(_seg_len);
  const float g = _gauss.gen_val();
  // Rounding up keeps a positive length at 1 or more for the division below: 11.025 samples become
  // 12. A new walk frequency takes effect only here.
  const std::int64_t len = std::int64_t(std::ceil(double(_spl_per_walk * dsp::fast_exp2(g))));
  _count = 0;
  _sum = 0;
  _step = (mean - _val) / float(len);
  _seg_len = len;
  return _val;
}

void DistoDspRandWalk::do_clear_buffers() {
  _count = 0;
  _sum = 0;
  _val = 0;
  _step = 0;
  _seg_len = 1;
}

void DistoDspRandWalk::do_set_additional_parameter(float param) {
  _walk_freq = 1000 * dsp::fast_exp2(param * 8);
  _spl_per_walk = _sample_freq / _walk_freq;
}
