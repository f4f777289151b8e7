#pragma once
// "Hip" (false) and "Hop" (true): a phono equaliser, a grey-scale dilation by a half-circle
// kernel (a ball rolling over the top of the waveform, its radius set by the additional
// parameter), the drive, a DC blocker, an asymmetric waveshaper, the opposite equaliser and the
// waveshaper again. "Hip" lowers the treble before the dilation and restores it at the end, "Hop"
// the reverse, with the DC blocker after the last equaliser.

#include "dsp/DcKiller1.h"
#include "dsp/RiaaEq.h"
#include "grindace/DistoDspInterface.h"

template <bool HOP_FLAG>
class DistoDspHip : public DistoDspInterface {
public:
  static constexpr int KER_LEN = 127;
  static constexpr int HIST_LEN = 128;
  static constexpr int HIST_MASK = HIST_LEN - 1;

  DistoDspHip();

  // The kernel taps in use, [get_ker_beg(), get_ker_end()).
  int get_ker_beg() const { return _ker_beg; }
  int get_ker_end() const { return _ker_end; }
  float get_ker(int i) const { return _ker[i]; }

  // The dilation alone on one sample of its input, as the chain runs it after the equaliser.
  float dilate(float y);

protected:
  void do_set_sample_freq(float fs) override;
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override;
  void do_process_block(float* data_ptr, long nbr_spl) override;
  float do_process_sample(float x) override { return finish((dilate(_riaa_pre.process_sample(x)) + _bias_val) * _pre_gain); }
  float do_process_sample_tube(float x) override { return finish(dilate(_riaa_pre.process_sample(x))); }
  void do_clear_buffers() override;
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias_val = bias; }
  bool do_has_bias() const override { return HOP_FLAG; }
  void do_set_additional_parameter(float param) override;
  bool do_has_additional_parameter() const override { return true; }

private:
  float finish(float u);
  void update_internal_var();

  float _sample_freq = 44100;
  float _pre_gain = 1;
  float _bias_val = 0;
  float _add_param = 0;
  float _len_scale = 31;
  int _ker_beg = 63;
  int _ker_end = 63;
  float _ker[KER_LEN] = {};
  float _hist[HIST_LEN] = {};
  int _hist_pos = 0;
  dsp::RiaaEq _riaa_pre;
  dsp::RiaaEq _riaa_post;
  dsp::DcKiller1 _dc_killer;
};

extern template class DistoDspHip<false>;
extern template class DistoDspHip<true>;
