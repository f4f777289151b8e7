#pragma once
// Phono equaliser on one second-order section referenced to 500 Hz. The playback curve has its
// poles at 50 Hz and 2122 Hz and its zeros at 500 Hz and at a high bound (0.49 of the sample
// rate, at most 50 kHz), with 20 dB of gain; the recording curve is its inverse. The curve is
// computed by the first set_type or set_sample_freq.

#include "dsp/BiquadS.h"

namespace dsp {

class RiaaEq {
public:
  enum Type { Type_PLAYBACK = 0, Type_RECORDING = 1 };

  RiaaEq();
  virtual ~RiaaEq() = default;

  void set_sample_freq(float fs);
  void set_type(Type type);
  Type get_type() const { return _type; }
  void update_filter();

  // Destination may be the source.
  void process_block(float* dst, const float* src, long nbr_spl) {
    _filter.process_block(dst, src, nbr_spl);
  }
  float process_sample(float x) { return _filter.process_sample(x); }
  void clear_buffers() { _filter.clear_buffers(); }

private:
  BiquadS _filter;
  Type _type = Type_PLAYBACK;
};

}  // namespace dsp
