#pragma once
// Base of the algorithms whose block forms run in two steps: the block-mixing kernel turns every
// sample x into x g + g b, then the transfer of the derived class D (its non-virtual transfer(),
// which do_process_sample_tube also uses) replaces each sample. The sample form computes the
// same x g + g b, so both forms give the same signal. D keeps its own rate and clearing, and may
// hide end_block() to tidy its state (denormals) after each block.

#include "grindace/DistoDspInterface.h"
#include "zolt/dsp/BasicMixing.h"

template <class D>
class DistoDspLinStageBase : public DistoDspInterface {
public:
  DistoDspLinStageBase() { zolt::dsp::BasicMixing::setup(); }

  void end_block() {}

  // The second step alone: the transfer applied to every sample in place.
  void process_block_tube_inplace(float* data_ptr, long nbr_spl) {
    for (long i = 0; i < nbr_spl; ++i) {
      data_ptr[i] = self().transfer(data_ptr[i]);
    }
  }

protected:
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    if (nbr_spl <= 0) {
      return;
    }
    zolt::dsp::BasicMixing::linop_cst_1_1(out_ptr, in_ptr, nbr_spl, _pre_gain, _pre_gain * _bias);
    process_block_tube_inplace(out_ptr, nbr_spl);
    self().end_block();
  }
  void do_process_block(float* data_ptr, long nbr_spl) override {
    if (nbr_spl <= 0) {
      return;
    }
    zolt::dsp::BasicMixing::linop_cst_ip_1(data_ptr, nbr_spl, _pre_gain, _pre_gain * _bias);
    process_block_tube_inplace(data_ptr, nbr_spl);
    self().end_block();
  }
  float do_process_sample(float x) override { return self().transfer(x * _pre_gain + _pre_gain * _bias); }
  float do_process_sample_tube(float x) override { return self().transfer(x); }
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }
  bool do_has_additional_parameter() const override { return true; }

  float _pre_gain = 1;
  float _bias = 0;

private:
  D& self() { return static_cast<D&>(*this); }
};
